/*
 * Paints the tree into a memory context, lays red labels with cyan text over the selected and
 * drop-highlighted items and copies the result out at once, and turns a mouse release into a pick
 * for the owner.
 */
#include "gui/controls/combos/check_combo_tree.h"

#include "gui/controls/combos/check_combo_box.h"
#include "ui/drawing/ui_dc.h"
#include "ui/drawing/ui_mem_dc.h"

void CCheckComboTree::OnPaint(ui::CUiDC& dc) {
  const ui::UiRect client = GetClientRect();
  ui::CUiMemDC buffer(client.Width(), client.Height());
  buffer.SetTextColor(dc.GetTextColor());
  buffer.SetBkColor(GetBkColor());
  DefaultPaint(buffer);
  buffer.SetBkMode(ui::TRANSPARENT);
  ui::HTREEITEM item = GetFirstVisibleItem();
  // The loop takes one row more than GetVisibleCount, so a row partly cut off at the bottom is
  // marked too.
  for (int n = 0; item != 0 && n <= GetVisibleCount(); ++n, item = GetNextVisibleItem(item)) {
    ui::UiRect label;
    if (GetItemState(item, ui::TVIS_SELECTED | ui::TVIS_DROPHILITED) == 0 || !GetItemRect(item, &label, true)) continue;
    buffer.FillSolidRect(label, ui::RGB(255, 0, 0));
    const ui::COLORREF old_text = buffer.SetTextColor(ui::RGB(0, 255, 255));
    buffer.TextOut(label.left + 2, label.top + 1, GetItemText(item).c_str());
    buffer.SetTextColor(old_text);
  }
  dc.BitBlt(0, 0, client.Width(), client.Height(), buffer, 0, 0);
}

void CCheckComboTree::OnLButtonUp(uint32_t flags, ui::UiPoint p) {
  // The base class goes first, so the caret read next is the one this release leaves behind.
  ui::CUiTreeView::OnLButtonUp(flags, p);
  const ui::HTREEITEM caret = GetSelectedItem();
  if (caret == 0 || owner_ == nullptr) return;
  owner_->SelectText(GetItemText(caret).c_str());
  CCheckComboBox::HideActiveDropDown();
}
