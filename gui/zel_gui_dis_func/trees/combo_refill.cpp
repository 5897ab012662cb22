/*
 * Rebuilds a combo box from nothing while carrying its selection over. RefillCombo must read the
 * selected text, its item data and the item count before ResetContent wipes them. It then adds the
 * items and selects by the first rule that applies: the default item, the item of the saved id, or
 * the item of the saved text. Item data 0 means no record, which is what sends a pick to the text
 * rule.
 */
#include "gui/zel_gui_dis_func/trees/combo_refill.h"

#include "base/text/fixed_field.h"
#include "gui/kit/tree_item_attr_table.h"
#include "gui/zel_gui_dis_func/trees/first_notification.h"

namespace dis_func {

namespace {

constexpr size_t kMaxSavedText = 255;  // the 256-byte buffer of the selected text
constexpr ui::COLORREF kCommandText = ui::RGB(0, 0, 255);
constexpr ui::COLORREF kCommandBack = ui::RGB(255, 255, 255);

std::string SelectedText(const ui::CUiComboBox& combo) {
  const int selected = combo.GetCurSel();
  if (selected == ui::CB_ERR) return std::string();
  return base::CutGbk(combo.GetLBText(selected), kMaxSavedText);
}

void MarkCommandItem(ui::CUiComboBox* combo, int index, bool on_white) {
  CTreeItemAttrTable& attrs = CTreeItemAttrTable::Instance();
  // Entries are kept by index, and a refill moves the items: when the books grow from none to two,
  // the command goes from index 0 to 2, and a leftover entry would colour the first book.
  attrs.RemoveAll(combo);
  attrs.SetTextColor(combo, index, kCommandText);
  if (on_white) attrs.SetBkColor(combo, index, kCommandBack);
}

}  // namespace

int FindComboItem(const ui::CUiComboBox& combo, std::string_view wanted) {
  if (wanted.empty()) return ui::CB_ERR;
  const int count = combo.GetCount();
  for (int i = 0; i < count; ++i)
    if (combo.GetLBText(i) == wanted) return i;
  return ui::CB_ERR;
}

void RefillCombo(ui::CUiComboBox* combo, const GuiDataListener* listener, const std::vector<std::string>& texts,
                 const ComboFixedItems& fixed, const std::vector<int32_t>* ids) {
  const std::string saved = SelectedText(*combo);
  const int selected = combo->GetCurSel();
  const uintptr_t saved_id = selected != ui::CB_ERR ? combo->GetItemData(selected) : 0;
  const bool had_items = combo->GetCount() > 0;
  combo->ResetContent();
  if (fixed.first != nullptr) combo->AddString(fixed.first);
  int of_saved_id = ui::CB_ERR;
  for (size_t i = 0; i < texts.size(); ++i) {
    const int item = combo->AddString(texts[i].c_str());
    if (ids == nullptr || i >= ids->size()) continue;
    // Going through uint32_t avoids sign extension where uintptr_t has 64 bits: -1 is stored as
    // 0xFFFFFFFF.
    const auto id = static_cast<uintptr_t>(static_cast<uint32_t>((*ids)[i]));
    combo->SetItemData(item, id);
    // Should an id occur twice, its first item is taken.
    if (id != 0 && id == saved_id && of_saved_id == ui::CB_ERR) of_saved_id = item;
  }
  if (fixed.last != nullptr) MarkCommandItem(combo, combo->AddString(fixed.last), fixed.last_on_white);

  if (TakesDefault(listener, had_items, !saved.empty())) {
    combo->SetCurSel(combo->GetCount() > 0 ? 0 : -1);
  } else if (saved_id != 0) {
    // A record renamed since stays the pick under its new name; one deleted
    // since leaves no pick, whatever the other records are named.
    combo->SetCurSel(of_saved_id);
  } else {
    combo->SetCurSel(FindComboItem(*combo, saved));
  }
}

}  // namespace dis_func
