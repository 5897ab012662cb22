/*
 * Draws a tree whose items may have their own font, colors and cursor, looked up by tree and item
 * in the shared resources. Painting goes to a memory buffer first: the standard tree, then the
 * labels of visible items with an entry drawn over it, then one copy to the screen. Mouse moves
 * use the same lookup to choose the cursor, which is kept in cursor_ for OnSetCursor to apply.
 */
#include "gui/controls/lists/styled_tree_ctrl.h"

#include <string>

#include "ui/drawing/ui_dc.h"
#include "ui/drawing/ui_mem_dc.h"

namespace {

// The tree's own font (the dialog font) as a cache object, so the context
// can be put back after an entry's font.
constexpr const char* kTreeFace = "宋体";
constexpr int kTreeFontHeight = -12;

}  // namespace

CStyledTreeCtrl::CStyledTreeCtrl(CGuiResources* resources) : resources_(resources) { SetBkColor(kBackground); }

// Null without resources or an attribute table, so DrawAttributed, called only with an entry found
// here, can rely on resources_ being set.
const TreeItemAttr* CStyledTreeCtrl::EntryOf(ui::HTREEITEM item) {
  if (resources_ == nullptr || resources_->attrs == nullptr) return nullptr;
  return resources_->attrs->Find(this, static_cast<int32_t>(item));
}

bool CStyledTreeCtrl::OnEraseBkgnd(ui::CUiDC& dc) {
  dc.FillSolidRect(GetClientRect(), kBackground);
  return true;
}

void CStyledTreeCtrl::OnPaint(ui::CUiDC& dc) {
  const ui::UiRect client = GetClientRect();
  ui::CUiMemDC buffer(client.Width(), client.Height());
  buffer.SetTextColor(dc.GetTextColor());
  buffer.SetBkColor(GetBkColor());
  buffer.SetBkMode(ui::OPAQUE);
  if (resources_ != nullptr && resources_->fonts != nullptr) {
    buffer.SelectObject(resources_->fonts->GetFont(kTreeFace, kTreeFontHeight));
  }
  DefaultPaint(buffer);

  const bool focused = HasFocus();
  ui::HTREEITEM item = GetFirstVisibleItem();
  // Goes one item past the visible count, so with a count of 10 up to eleven items are looked at.
  for (int n = 0; item != 0 && n <= GetVisibleCount(); ++n, item = GetNextVisibleItem(item)) {
    const bool marked = GetItemState(item, ui::TVIS_SELECTED | ui::TVIS_DROPHILITED) != 0;
    if (marked && focused) continue;  // keeps the standard highlight
    if (const TreeItemAttr* entry = EntryOf(item)) DrawAttributed(buffer, item, *entry);
  }
  dc.BitBlt(0, 0, client.Width(), client.Height(), buffer, 0, 0);
}

// Text goes out in the buffer's opaque mode, so its background covers the standard label beneath.
// Font and colors are put back afterwards, or the next entry without its own would inherit them.
void CStyledTreeCtrl::DrawAttributed(ui::CUiDC& dc, ui::HTREEITEM item, const TreeItemAttr& entry) {
  ui::UiPoint label;
  if (!GetItemTextOrigin(item, &label)) return;
  ui::CUiFont* font = nullptr;
  if ((entry.flags & ATTR_FONT) && resources_->fonts != nullptr) {
    font = resources_->fonts->GetFont(entry.face_name, entry.font_size);
  }
  ui::CUiFont* old_font = font != nullptr ? dc.SelectObject(font) : nullptr;
  const ui::COLORREF old_text = dc.GetTextColor();
  const ui::COLORREF old_bk = dc.GetBkColor();
  if (entry.flags & ATTR_TEXT_COLOR) dc.SetTextColor(entry.text_color);
  if (entry.flags & ATTR_BK_COLOR) dc.SetBkColor(entry.bk_color);
  dc.TextOut(label.x + 2, label.y + 1, GetItemText(item).c_str());
  if (old_font != nullptr) dc.SelectObject(old_font);
  dc.SetTextColor(old_text);
  dc.SetBkColor(old_bk);
}

void CStyledTreeCtrl::OnMouseMove(uint32_t flags, ui::UiPoint p) {
  uint32_t hit = 0;
  const ui::HTREEITEM item = HitTest(p, &hit);
  int cursor = ui::IDC_ARROW;
  if (item != 0 && (hit & ui::TVHT_ONITEMLABEL)) {
    const TreeItemAttr* entry = EntryOf(item);
    if (entry != nullptr && (entry->flags & ATTR_CURSOR)) cursor = entry->cursor;
  }
  // Only a change sets the cursor again; moves within one label leave it alone.
  if (cursor != cursor_) {
    cursor_ = cursor;
    OnSetCursor();  // the cursor of this move, not of the next one
  }
  ui::CUiTreeView::OnMouseMove(flags, p);
}

bool CStyledTreeCtrl::OnSetCursor() {
  SetCursor(cursor_);
  return true;
}
