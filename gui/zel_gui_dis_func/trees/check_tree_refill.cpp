/*
 * Rebuilds a combo box's tree while carrying its button text over. The constructor notes the text
 * and the id of the item showing it, then deletes the items; AddFixed and AddRecords set matched_
 * when they meet that text or id, and Finish decides the final text from it. Parents must come
 * before their children, because items_ knows just the items inserted so far.
 */
#include "gui/zel_gui_dis_func/trees/check_tree_refill.h"

#include "base/text/fixed_field.h"
#include "gui/controls/helpers/ctrl_helper.h"
#include "gui/zel_gui_dis_func/trees/first_notification.h"
#include "gui/zel_gui_dis_func/trees/hierarchy_order.h"
#include "md/accounting_db_def.h"

namespace dis_func {

namespace {

constexpr size_t kMaxSavedText = 255;  // the 256-byte buffer of the button text
constexpr size_t kMaxItemText = 127;   // the 128-byte buffer of a node's name

}  // namespace

CCheckTreeRefill::CCheckTreeRefill(CCheckComboBox* combo)
    : combo_(combo), tree_(combo->GetTreeCtrl()), saved_(base::CutGbk(combo->GetWindowText(), kMaxSavedText)) {
  // Has to be read before DeleteAllItems; Finish needs the state from before the refill to decide
  // on the default.
  had_items_ = tree_->GetCount() > 0;
  if (!saved_.empty()) {
    const ui::HTREEITEM shown = CCtrlHelper::FindTreeItemByText(*tree_, saved_.c_str(), ui::TVI_ROOT);
    if (shown != 0) saved_id_ = static_cast<int32_t>(tree_->GetItemData(shown));
  }
  tree_->DeleteAllItems();
}

void CCheckTreeRefill::Follow(const TreeRecord& renamed) {
  // From here on the new name is the one compared, so a later record that bears the old name no
  // longer counts as a match.
  saved_ = base::CutGbk(renamed.name, kMaxSavedText);
  matched_ = true;
}

ui::HTREEITEM CCheckTreeRefill::AddFixed(const char* text, ui::HTREEITEM parent) {
  if (saved_ == text) matched_ = true;
  return tree_->InsertItem(text, parent);
}

bool CCheckTreeRefill::Takes(const TreeRecord& record, bool skip_none_child) {
  if (!HasHierarchyLevel(record)) return false;
  return !(skip_none_child && (record.entity_flag & FLAG_NONE_CHILD) != 0);
}

void CCheckTreeRefill::AddRecord(const TreeRecord& record, ui::HTREEITEM default_parent) {
  auto parent = items_.find(record.parent_id);
  const ui::HTREEITEM under = parent != items_.end() ? parent->second : default_parent;
  const std::string text = base::CutGbk(record.name, kMaxItemText);
  const ui::HTREEITEM item = tree_->InsertItem(text.c_str(), under);
  tree_->SetItemData(item, record.id);
  items_[record.id] = item;
}

void CCheckTreeRefill::Finish(const GuiDataListener* listener, bool first_default) {
  CCtrlHelper::ExpandTree(*tree_, ui::TVI_ROOT, true, true);
  std::string text = matched_ ? saved_ : std::string();
  // The default replaces even a matched text; an empty tree has no root item and leaves the text
  // as decided above.
  if (first_default && TakesDefault(listener, had_items_, !saved_.empty()) && tree_->GetRootItem() != 0)
    text = tree_->GetItemText(tree_->GetRootItem());
  combo_->SetWindowText(text.c_str());
}

}  // namespace dis_func
