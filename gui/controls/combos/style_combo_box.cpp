/*
 * Draws combo box items in the look their attribute entries give, and keeps two small values for
 * the owner. A reflected draw request goes to DrawItem, which looks up the entry by combo box and
 * index, fills the background, picks text colour and font, and draws the text. Selection overrides
 * an entry's colours but not its font.
 */
#include "gui/controls/combos/style_combo_box.h"

#include "base/text/fixed_field.h"
#include "ui/drawing/ui_dc.h"
#include "ui/windows/ui_sys.h"

namespace {

constexpr size_t kMaxItemText = 255;  // the item buffer holds 256 bytes

void Fill(CGuiResources* resources, ui::CUiDC& dc, const ui::UiRect& rect, ui::COLORREF color) {
  if (resources != nullptr && resources->brushes != nullptr) {
    dc.FillRect(rect, resources->brushes->GetBrush(color));
  } else {
    dc.FillSolidRect(rect, color);
  }
}

}  // namespace

void CStyleComboBox::DrawItem(ui::UiDrawItem& item) {
  if (item.item < 0 || item.dc == nullptr) return;
  ui::CUiDC& dc = *item.dc;
  const TreeItemAttr* entry =
      resources_ != nullptr && resources_->attrs != nullptr ? resources_->attrs->Find(this, item.item) : nullptr;
  // Zero flags stand for a missing entry. Each read through `entry` below follows a flag test,
  // which therefore fails when `entry` is null.
  const uint32_t flags = entry != nullptr ? entry->flags : 0;
  const bool selected = (item.state & ui::ODS_SELECTED) != 0;

  const int old_mode = dc.SetBkMode(ui::TRANSPARENT);
  ui::COLORREF background = ui::RGB(255, 255, 255);
  if (selected) {
    background = ui::UiSys::GetSysColor(ui::COLOR_HIGHLIGHT);
  } else if (flags & ATTR_BK_COLOR) {
    background = entry->bk_color;
  }
  Fill(resources_, dc, item.rect, background);

  ui::COLORREF old_text = dc.GetTextColor();
  if (selected) {
    dc.SetTextColor(ui::RGB(255, 255, 255));
  } else if (flags & ATTR_TEXT_COLOR) {
    dc.SetTextColor(entry->text_color);
  }
  ui::CUiFont* font = nullptr;
  if ((flags & ATTR_FONT) && resources_ != nullptr && resources_->fonts != nullptr) {
    font = resources_->fonts->GetFont(entry->face_name, entry->font_size);
  }
  // `old_font` means something only when a font was selected, so the restore below tests `font`,
  // not `old_font`.
  ui::CUiFont* old_font = font != nullptr ? dc.SelectObject(font) : nullptr;

  // The cut keeps two-byte characters whole: 150 of them are 300 bytes and come out as 254, not
  // 255.
  const std::string text = base::CutGbk(GetLBText(item.item), kMaxItemText);
  dc.DrawText(text.c_str(), item.rect, ui::DT_LEFT | ui::DT_SINGLELINE | ui::DT_VCENTER | ui::DT_END_ELLIPSIS);

  if (font != nullptr) dc.SelectObject(old_font);
  dc.SetTextColor(old_text);
  dc.SetBkMode(old_mode);
}

bool CStyleComboBox::SetValue(int slot, int32_t value) {
  if (slot < 0 || slot > 1) return false;
  values_[slot] = value;
  return true;
}

int32_t CStyleComboBox::GetValue(int slot) const { return slot < 0 || slot > 1 ? 0 : values_[slot]; }

bool CStyleComboBox::OnReflectDrawItem(ui::UiDrawItem& item) {
  DrawItem(item);
  return true;
}
