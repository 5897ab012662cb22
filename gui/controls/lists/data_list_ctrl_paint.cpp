// Painting: row colours with colour entries, the erased bands below and
// between rows, and owner-drawn rows.

#include <cstring>

#include "base/text/gbk.h"
#include "gui/controls/lists/data_list_ctrl.h"
#include "ui/drawing/ui_dc.h"
#include "ui/windows/ui_sys.h"

namespace {

constexpr ui::COLORREF kCellBorder = ui::RGB(192, 192, 192);
// Where a cell's text starts, from the cell's left edge.
constexpr int kTextInset = 3;
constexpr char kEllipsis[] = "...";

// Fills the whole cell with the border colour, then all but a one-pixel edge with the fill. A cell
// 2 pixels wide or high has no inside and stays all border.
void FrameCell(ui::CUiDC& dc, const ui::UiRect& r, ui::COLORREF border, ui::COLORREF fill) {
  dc.FillSolidRect(r, border);
  if (r.Width() > 2 && r.Height() > 2) dc.FillSolidRect({r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}, fill);
}

}  // namespace

// True keeps the notification from the parent, false lets it through.
bool CDataListCtrl::OnReflect(ui::UiNotify& notify) {
  switch (notify.code) {
    case ui::NM_CUSTOMDRAW: CustomDraw(static_cast<ui::UiNmLvCustomDraw&>(notify)); return true;
    case ui::LVN_GETDISPINFO: {
      if (disp_fn_ == nullptr) return false;
      auto& info = static_cast<ui::UiNmLvDispInfo&>(notify);
      disp_fn_(this, info.item.item, info.item.sub_item, &info);
      return true;
    }
    case ui::LVN_COLUMNCLICK: return OnColumnClick(static_cast<ui::UiNmListView&>(notify));
    // A refill tells the parent once, at its end (EndRefill); a quiet
    // selection never.
    case ui::LVN_ITEMCHANGED: NoteSelectionChange(static_cast<ui::UiNmListView&>(notify)); return refilling_ || quiet_;
    case ui::HDN_BEGINTRACK:
    case ui::HDN_DIVIDERDBLCLICK:
    case ui::HDN_ENDTRACK: return OnHeaderNotify(static_cast<ui::UiNmHeader&>(notify));
    default: return false;
  }
}

// Each stage's result asks for the next one: the list asks for rows, a row asks for its cells, and
// only the cell stage picks colours. Without either request the colour entries would never be
// looked up.
void CDataListCtrl::CustomDraw(ui::UiNmLvCustomDraw& draw) {
  if (draw.draw_stage == ui::CDDS_PREPAINT) {
    draw.result = ui::CDRF_NOTIFYITEMDRAW;
  } else if (draw.draw_stage == ui::CDDS_ITEMPREPAINT) {
    draw.text_color = 0;
    draw.result = ui::CDRF_NOTIFYSUBITEMDRAW;
  } else if (draw.draw_stage == (ui::CDDS_ITEMPREPAINT | ui::CDDS_SUBITEM)) {
    draw.text_color = 0;
    draw.text_bk = draw.item % 2 == 0 ? even_color_ : odd_color_;
    const ColorEntry* entry = FindColorEntry(kListColorCell, draw.item, draw.sub_item);
    // The callback is asked only when the cell has no entry of its own. When it answers true, the
    // early return keeps the row and column entries from overriding its colours.
    if (entry == nullptr && color_fn_ != nullptr) {
      ui::COLORREF text = 0, background = 0;
      if (color_fn_(this, draw.item, draw.sub_item, &text, &background)) {
        draw.text_color = text;
        draw.text_bk = background;
        draw.result = ui::CDRF_DODEFAULT;
        return;
      }
    }
    // The coordinate an entry does not use is looked up as 0, so row entries must be stored with
    // column 0 and column entries with row 0.
    if (entry == nullptr) entry = FindColorEntry(kListColorRow, draw.item, 0);
    if (entry == nullptr) entry = FindColorEntry(kListColorColumn, 0, draw.sub_item);
    if (entry != nullptr) {
      draw.text_color = entry->text;
      draw.text_bk = entry->background;
    }
    draw.result = ui::CDRF_DODEFAULT;
  }
}

bool CDataListCtrl::OnEraseBkgnd(ui::CUiDC& dc) {
  // Bands of the rows' parity colours, also below the last row.
  const int width = GetClientRect().Width();
  const int height = GetRowHeight();
  const int top = GetTopIndex();
  // The bound is inclusive to cover a row cut off at the bottom: with top row 10 and 5 rows per
  // page, bands 10 to 15 are filled.
  for (int row = top; row <= top + GetCountPerPage(); ++row) {
    const int y = HeaderHeight() + (row - top) * height;
    dc.FillSolidRect({0, y, width, y + height}, row % 2 == 0 ? even_color_ : odd_color_);
  }
  return false;  // reported as not erased, as the list's own handling does
}

// Draws a whole row of an LVS_OWNERDRAWFIXED list, one framed cell per column. Colours depend on
// the focus alone; row parity and colour entries play no part here.
bool CDataListCtrl::OnReflectDrawItem(ui::UiDrawItem& item) {
  auto& row_item = static_cast<ui::UiLvDrawItem&>(item);
  ui::CUiDC& dc = *item.dc;
  const bool focused = (row_item.state & ui::LVIS_FOCUSED) != 0;
  const ui::COLORREF back = ui::UiSys::GetSysColor(focused ? ui::COLOR_HIGHLIGHT : ui::COLOR_WINDOW);
  const ui::COLORREF text = ui::UiSys::GetSysColor(focused ? ui::COLOR_HIGHLIGHTTEXT : ui::COLOR_WINDOWTEXT);
  const ui::COLORREF old_text = dc.SetTextColor(text);
  const int old_mode = dc.SetBkMode(ui::TRANSPARENT);
  int left = item.rect.left;
  for (int column = 0; column < GetColumnCount(); ++column) {
    const int width = GetColumnWidth(column);
    const ui::UiRect cell{left, item.rect.top, left + width, item.rect.bottom};
    left += width;
    // A hidden column is 0 wide and gets no frame or text.
    if (width <= 0) continue;
    FrameCell(dc, cell, kCellBorder, back);
    const std::string cell_text = GetItemText(row_item.row, column);
    // The text starts 3 pixels into the cell: cut it to what is left, so
    // its last character is never half painted at the cell's edge.
    const char* shown = EllipsizeText(dc, cell_text.c_str(), width, kTextInset);
    dc.DrawText(shown, ui::UiRect{cell.left + kTextInset, cell.top, cell.right, cell.bottom - 2},
                ui::DT_LEFT | ui::DT_SINGLELINE | ui::DT_VCENTER);
  }
  dc.SetBkMode(old_mode);
  dc.SetTextColor(old_text);
  return true;
}

// Answers `text` itself when it fits or is null or empty, otherwise text_buffer_, which the next
// cut overwrites.
const char* CDataListCtrl::EllipsizeText(ui::CUiDC& dc, const char* text, int width, int margin) {
  if (text == nullptr || text[0] == '\0' || dc.GetTextExtent(text).x + margin <= width) return text;
  // Character boundaries of the first 255 bytes.
  std::vector<size_t> ends;
  size_t at = 0;
  while (text[at] != '\0') {
    const size_t step = base::GbkCharLength(text + at);
    // Leaves 4 of the 256 bytes for the dots and their terminator, so at most 252 bytes of text
    // are kept.
    if (at + step > sizeof text_buffer_ - sizeof kEllipsis) break;
    at += step;
    ends.push_back(at);
  }
  const int dots = dc.GetTextExtent(kEllipsis).x;
  size_t keep = ends.empty() ? 0 : ends.back();
  // Drops one character at a time from the end until text, dots and margin fit. The first
  // character stays even when it does not fit: with boundaries 2, 4 and 6, the lengths 6 and 4 are
  // measured and 2 is kept unmeasured.
  for (size_t i = ends.size(); i > 1; --i) {
    keep = ends[i - 1];
    std::memcpy(text_buffer_, text, keep);
    text_buffer_[keep] = '\0';
    if (dc.GetTextExtent(text_buffer_).x + dots + margin <= width) break;
    keep = ends[i - 2];
  }
  // Copied again because the length kept may differ from the one measured last, whose terminator
  // would cut the text.
  std::memcpy(text_buffer_, text, keep);
  std::memcpy(text_buffer_ + keep, kEllipsis, sizeof kEllipsis);
  return text_buffer_;
}
