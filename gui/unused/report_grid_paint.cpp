// The report grid's drawing: rows, cells with their pictures, texts and
// borders, and the frame.

#include <algorithm>

#include "gui/unused/hover_fill.h"
#include "gui/unused/report_grid.h"
#include "ui/drawing/ui_dc.h"
#include "ui/drawing/ui_graphics.h"
#include "ui/drawing/ui_image.h"
#include "ui/windows/ui_sys.h"

namespace {

// The text background covers the text's own extent only, as GDI's opaque
// text does, so a row's fill shows around it.
void FillTextBackground(ui::CUiDC& dc, const ReportGridCell& cell, const ui::UiRect& box) {
  if (!cell.text[0]) return;
  const ui::UiPoint size = dc.GetTextExtent(cell.text);
  // Starts at the top left and lets each format bit move the origin. A 30-pixel text in a box from
  // 53 to 100 starts at 61 when centred and at 70 when right-aligned.
  int x = box.left, y = box.top;
  if (cell.format & ui::DT_CENTER) x = (box.left + box.right - size.x) / 2;
  if (cell.format & ui::DT_RIGHT) x = box.right - size.x;
  if (cell.format & ui::DT_VCENTER) y = (box.top + box.bottom - size.y) / 2;
  if (cell.format & ui::DT_BOTTOM) y = box.bottom - size.y;
  // Clamped to the box, so the background of a text wider than its cell does not run into the
  // neighbours.
  const ui::UiRect extent{std::max(x, box.left), std::max(y, box.top), std::min(x + size.x, box.right),
                          std::min(y + size.y, box.bottom)};
  if (extent.right > extent.left && extent.bottom > extent.top) dc.FillSolidRect(extent, cell.text_bk_color);
}

}  // namespace

// Draws from back to front: background, rows, the hover wash over the finished cell, and the frame
// last so that no cell covers it.
void CReportGrid::OnPaint(ui::CUiDC& dc) {
  const ui::UiRect client = GetClientRect();
  dc.FillSolidRect(client, bk_color_);
  for (int i = 0; i < GetRowCount(); ++i) DrawRow(dc, i);
  if (const ReportGridCell* cell = GetCell(hot_row_, hot_column_); cell && hover_fill_)
    PaintHover(dc, ViewRect(*cell), hover_color_);
  if (!frame_pen_) return;
  ui::CUiPen* old = dc.SelectObject(frame_pen_);
  // The right and bottom of the client rectangle lie just outside it, so the last visible pixel is
  // one less: 299 for a width of 300.
  const int r = client.right - 1, b = client.bottom - 1;
  dc.MoveTo(client.left, client.top);
  dc.LineTo(r, client.top);
  dc.LineTo(r, b);
  dc.LineTo(client.left, b);
  dc.LineTo(client.left, client.top);
  dc.SelectObject(old);
}

// Cells store content coordinates, so the scroll position is taken off for drawing: a left of 100
// scrolled by 30 is drawn at 70.
ui::UiRect CReportGrid::ViewRect(const ReportGridCell& cell) const {
  const int dx = GetScrollX(), dy = GetScrollY();
  return {cell.left - dx, cell.top - dy, cell.right - dx, cell.bottom - dy};
}

void CReportGrid::DrawRow(ui::CUiDC& dc, int index) {
  ReportGridRow& row = rows_[index];
  if (row.cells.empty()) return;
  const int dx = GetScrollX(), dy = GetScrollY();
  // The row's fill runs from the first cell's top left to the last cell's bottom right, which
  // works for kind-1 rows as well as for rows that follow the columns.
  const ui::UiRect r{row.cells.front().left - dx, row.cells.front().top - dy, row.cells.back().right - dx,
                     row.cells.back().bottom - dy};
  // The highlight takes the place of the row's own colour. A colour of 0xFFFFFFFF means no fill,
  // here and for cells.
  if ((flags_ & RGF_HIGHLIGHT_SELECTION) && (row.flags & ROW_SELECTED))
    dc.FillSolidRect(r, ui::UiSys::GetSysColor(ui::COLOR_HIGHLIGHT));
  else if (row.bk_color != 0xFFFFFFFF)
    dc.FillSolidRect(r, row.bk_color);
  for (int k = 0; k < static_cast<int>(row.cells.size()); ++k) DrawCell(dc, index, k);
}

void CReportGrid::DrawCell(ui::CUiDC& dc, int row_index, int column) {
  const ReportGridRow& row = rows_[row_index];
  const ReportGridCell& cell = row.cells[column];
  const ui::UiRect r = ViewRect(cell);
  // Drawn after the row's fill, so a cell with its own colour hides the selection highlight under
  // it.
  if (cell.fill != 0xFFFFFFFF) dc.FillSolidRect(r, cell.fill);
  int w = 0;
  // A picture of height 0 has no width to scale: it is not drawn.
  if (cell.image && cell.image->IsValid() && cell.image->GetHeight() > 0) {
    const int full_h = cell.image->GetHeight();
    // The picture takes at most half the row's height and is never enlarged. In a 20-pixel row a
    // 20 by 20 picture is drawn 10 by 10, 5 pixels below the top.
    const int h = std::min(full_h, static_cast<int>(row.height * 0.5));
    // The ratio is computed in double because integer division would lose it: 30 by 20 scaled to
    // height 10 must give 15, not 10.
    w = static_cast<int>(static_cast<double>(cell.image->GetWidth()) / full_h * h);
    ui::CUiGraphics graphics(dc);
    graphics.DrawImage(*cell.image, {static_cast<float>(r.left), static_cast<float>(r.top + (row.height - h) / 2),
                                     static_cast<float>(w), static_cast<float>(h)});
  }
  ui::CUiFont* old_font = cell.font ? dc.SelectObject(cell.font) : nullptr;
  // The text starts 3 pixels after the picture, or 3 pixels inside the cell when w is 0.
  const ui::UiRect text_box{r.left + w + 3, r.top, r.right, r.bottom};
  FillTextBackground(dc, cell, text_box);
  dc.SetTextColor(cell.text_color);
  // The background is already painted by FillTextBackground, so the text itself must not fill its
  // box again.
  const int old_mode = dc.SetBkMode(ui::TRANSPARENT);
  // A cell's line that does not fit ends in "...", as the lists cut it.
  dc.DrawText(cell.text, text_box, cell.format | ui::DT_END_ELLIPSIS);
  dc.SetBkMode(old_mode);
  if (cell.font) dc.SelectObject(old_font);
  if (!border_pen_ || !cell.borders) return;
  ui::CUiPen* old_pen = dc.SelectObject(border_pen_);
  if (cell.borders & CELL_BORDER_TOP) {
    dc.MoveTo(r.left, r.top);
    dc.LineTo(r.right, r.top);
  }
  if (cell.borders & CELL_BORDER_RIGHT) {
    dc.MoveTo(r.right, r.top);
    dc.LineTo(r.right, r.bottom);
  }
  if (cell.borders & CELL_BORDER_BOTTOM) {
    dc.MoveTo(r.right, r.bottom);
    dc.LineTo(r.left, r.bottom);
  }
  if (cell.borders & CELL_BORDER_LEFT) {
    dc.MoveTo(r.left, r.bottom);
    dc.LineTo(r.left, r.top);
  }
  dc.SelectObject(old_pen);
}

// The row number is ignored and the whole window is repainted; RedrawCell does the same.
void CReportGrid::RedrawRow(int /*row*/) {
  if (IsWindow()) Invalidate();
}

void CReportGrid::RedrawCell(int /*row*/, int /*column*/) {
  if (IsWindow()) Invalidate();
}
