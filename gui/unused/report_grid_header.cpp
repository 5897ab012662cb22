/*
 * Keeps an ordered list of column items and paints it as a row of raised buttons. Each edit
 * changes the list first and asks for a repaint only once the window exists, so items can be
 * filled in before it is created. Painting walks the list from the left and adds up the widths, so
 * an item's position is derived on each paint and not stored.
 */
#include "gui/unused/report_grid_header.h"

#include <algorithm>

#include "ui/ui_dc.h"
#include "ui/ui_sys.h"

void CReportGridHeader::InsertItem(size_t index, const ReportGridHeaderItem& item) {
  // An index past the end is clamped to the size and so appends: index 9 with 3 items inserts at
  // 3.
  items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(std::min(index, items_.size())), item);
  if (IsWindow()) Invalidate();
}

void CReportGridHeader::DeleteItem(size_t index) {
  if (index >= items_.size()) return;
  items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
  if (IsWindow()) Invalidate();
}

void CReportGridHeader::SetItem(size_t index, const ReportGridHeaderItem& item) {
  if (index >= items_.size()) return;
  items_[index] = item;
  if (IsWindow()) Invalidate();
}

void CReportGridHeader::OnPaint(ui::CUiDC& dc) {
  const ui::UiRect client = GetClientRect();
  dc.FillSolidRect(client, ui::UiSys::GetSysColor(ui::COLOR_BTNFACE));
  ui::CUiFont* old = font_ ? dc.SelectObject(font_) : nullptr;
  dc.SetBkMode(ui::TRANSPARENT);
  dc.SetTextColor(ui::UiSys::GetSysColor(ui::COLOR_BTNTEXT));
  int x = client.left;
  for (const ReportGridHeaderItem& item : items_) {
    if (item.width <= 0) continue;
    ui::UiRect r{x, client.top, x + item.width, client.bottom};
    // BF_ADJUST shrinks r to the inside of the edge, so the caption is placed within the bevel
    // while x still advances by the full item width.
    dc.DrawEdge(&r, ui::EDGE_RAISED, ui::BF_RECT | ui::BF_ADJUST);
    const uint32_t align = (item.format & HDF_CENTER)  ? ui::DT_CENTER
                           : (item.format & HDF_RIGHT) ? ui::DT_RIGHT
                                                       : ui::DT_LEFT;
    dc.DrawText(item.caption.c_str(), {r.left + 4, r.top, r.right - 4, r.bottom},
                align | ui::DT_SINGLELINE | ui::DT_VCENTER | ui::DT_END_ELLIPSIS);
    x += item.width;
  }
  if (font_) dc.SelectObject(old);
}
