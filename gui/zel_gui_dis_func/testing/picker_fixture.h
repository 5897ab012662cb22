#pragma once
// Test-only: a page with the pickers of the bill dialogs (combo boxes,
// check combo boxes, a management tree and a text) whose controls subscribe
// to the pool of a fresh set (user "admin" logged in, "日常账本" open), fed
// by the user object's batches or by batches a test writes itself.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gui/controls/combos/check_combo_box.h"
#include "gui/controls/combos/style_combo_box.h"
#include "gui/controls/lists/styled_tree_ctrl.h"
#include "gui/data/testing/dispatcher_fixture.h"
#include "gui/kit/gui_resources.h"
#include "gui/zel_gui_dis_func/trees/tree_refill_flags.h"
#include "md/accounting_db_def.h"
#include "md/accounting_dto.h"
#include "ui/dialogs/ui_ddx.h"
#include "ui/dialogs/ui_dialog.h"
#include "ui/lists/ui_tree_view.h"
#include "ui/windows/ui_form.h"

namespace dis_func_test {

constexpr int kPickerForm = 9440;
constexpr int kCombo = 1034, kBookCombo = 1032, kBookText = 1071;
constexpr int kCheckCombo = 1035, kParentPicker = 1024, kMgrTree = 1021;

class CPickerPage : public ui::CUiDialog {
 public:
  explicit CPickerPage(CGuiResources* resources)
      : ui::CUiDialog(kPickerForm, nullptr), combo(resources), book_combo(resources), mgr_tree(resources) {
    ui::UiForm form{kPickerForm, "pickers", 440, 400};
    const uint32_t shown = ui::WS_VISIBLE | ui::WS_TABSTOP;
    const uint32_t picker = shown | ui::CBS_DROPDOWNLIST | ui::CBS_OWNERDRAWFIXED | ui::CBS_HASSTRINGS;
    const uint32_t tree_style = shown | ui::TVS_HASBUTTONS | ui::TVS_HASLINES | ui::TVS_LINESATROOT;
    form.items = {{kCombo, ui::UiItemKind::kComboBox, "", {8, 8, 208, 32}, picker},
                  {kBookCombo, ui::UiItemKind::kComboBox, "", {8, 36, 208, 60}, picker},
                  {kBookText, ui::UiItemKind::kStatic, "", {216, 40, 432, 56}, ui::WS_VISIBLE},
                  {kCheckCombo, ui::UiItemKind::kButton, "", {8, 64, 208, 88}, shown},
                  {kParentPicker, ui::UiItemKind::kButton, "", {8, 92, 208, 116}, shown},
                  {kMgrTree, ui::UiItemKind::kTreeView, "", {8, 120, 208, 392}, tree_style}};
    ui::UiFormCatalog::Add(form);
  }

  CStyleComboBox combo;
  CStyleComboBox book_combo;
  CCheckComboBox check_combo;
  CCheckComboBox parent_picker;
  CStyledTreeCtrl mgr_tree;

  int sel_changes = 0;               // CBN_SELCHANGE of either combo box
  int ignored_tree_changes = 0;      // tree selections seen while the refill byte was 1
  std::vector<intptr_t> picked_ids;  // item data of the tree selections handled

 protected:
  void DoDataExchange(ui::CUiDdx& dx) override {
    dx.Bind(kCombo, combo);
    dx.Bind(kBookCombo, book_combo);
    dx.Bind(kCheckCombo, check_combo);
    dx.Bind(kParentPicker, parent_picker);
    dx.Bind(kMgrTree, mgr_tree);
  }
  bool OnCommand(int, int code) override {
    if (code == ui::CBN_SELCHANGE) ++sel_changes;
    return false;
  }
  // As the category page's handler: nothing while its tree is refilled.
  bool OnNotify(int id, ui::UiNotify& notify) override {
    if (id != kMgrTree || notify.code != ui::TVN_SELCHANGED) return false;
    if (TreeRefillFlags[kRefillCategoryTree] == 1) {
      ++ignored_tree_changes;
      return false;
    }
    const auto& change = static_cast<ui::UiNmTreeView&>(notify);
    picked_ids.push_back(change.item_new == 0 ? 0 : mgr_tree.GetItemData(change.item_new));
    return false;
  }
};

class PickerTest : public gui_data_test::DispatcherTest {
 protected:
  void SetUp() override {
    DispatcherTest::SetUp();
    InitGuiResources();
    TreeRefillFlags = flags_;
    ASSERT_EQ(user_->login(nullptr, "admin", "pw"), 0);
    ASSERT_EQ(user_->open_bill_book("日常账本"), 0);
    page_ = std::make_unique<CPickerPage>(g_GuiResourcesPtr);
    ASSERT_TRUE(page_->Create(nullptr));
  }
  void TearDown() override {
    pool().UnsubscribeAll(&page_->combo);
    pool().UnsubscribeAll(&page_->book_combo);
    pool().UnsubscribeAll(&page_->check_combo);
    pool().UnsubscribeAll(&page_->parent_picker);
    pool().UnsubscribeAll(&page_->mgr_tree);
    page_->DestroyWindow();
    page_.reset();
    TreeRefillFlags = nullptr;
    DispatcherTest::TearDown();
  }

  CPickerPage& page() { return *page_; }

  template <class Type>
  void Subscribe(void* owner, GuiDisplayFn fn, const char* name, int fetch = 1) {
    pool().Subscribe(owner, fn, MdClassOf<Type>(), name, fetch, 0);
  }
  // One batch that writes item (Type, name) with `fill`.
  template <class Type, class Fill>
  void Publish(const char* name, Fill fill) {
    const int32_t batch = pool().BeginUpdate();
    auto* data = static_cast<Type*>(pool().ModifyData(batch, MdClassOf<Type>(), name, nullptr));
    ASSERT_NE(data, nullptr);
    fill(data);
    pool().EndUpdate(batch);
  }

  static std::vector<std::string> Texts(const ui::CUiComboBox& combo) {
    std::vector<std::string> texts;
    for (int i = 0; i < combo.GetCount(); ++i) texts.push_back(combo.GetLBText(i));
    return texts;
  }
  static std::string Selected(const ui::CUiComboBox& combo) {
    return combo.GetCurSel() < 0 ? std::string() : combo.GetLBText(combo.GetCurSel());
  }
  // The tree as "name(child,child)" lines, depth first.
  static std::string Shape(const ui::CUiTreeView& tree, ui::HTREEITEM first) {
    std::string shape;
    for (ui::HTREEITEM item = first; item != 0; item = tree.GetNextSiblingItem(item)) {
      if (!shape.empty()) shape += ",";
      shape += tree.GetItemText(item);
      const ui::HTREEITEM child = tree.GetChildItem(item);
      if (child != 0) shape += "(" + Shape(tree, child) + ")";
    }
    return shape;
  }
  static std::string Shape(const ui::CUiTreeView& tree) { return Shape(tree, tree.GetRootItem()); }

  // Closes and opens the bill book again: the user object publishes the
  // book's lists into the items that exist (those a control listens to).
  void Reopen() {
    ASSERT_EQ(user_->close_bill_book(), 0);
    ASSERT_EQ(user_->open_bill_book("日常账本"), 0);
  }
  // An added category or account; its id.
  int32_t AddCategory(const char* name, const char* parent, int32_t type) {
    BillType category{};
    std::snprintf(category.name, sizeof(category.name), "%s", name);
    std::snprintf(category.parent_bill_type, sizeof(category.parent_bill_type), "%s", parent);
    category.type = type;
    EXPECT_EQ(user_->add_bill_type(&category), 0);
    return category.id;
  }
  int32_t AddAccount(const char* name) {
    AccountingAccount account{};
    std::snprintf(account.name, sizeof(account.name), "%s", name);
    EXPECT_EQ(user_->add_accounting_ac(&account), 0);
    return account.id;
  }

  uint8_t flags_[2] = {0, 0};
  std::unique_ptr<CPickerPage> page_;
};

// A category or project record for a batch a test writes itself.
template <class Record>
Record Node(int32_t id, int32_t parent_id, const char* name, int position = 0) {
  Record record{};
  record.id = id;
  record.parent_id = parent_id;
  record.position = static_cast<int16_t>(static_cast<uint16_t>(position));
  record.color = -1;
  std::snprintf(record.name, sizeof(record.name), "%s", name);
  return record;
}
inline BillType Category(int32_t id, int32_t parent_id, const char* name, int32_t type, int32_t flags = 0) {
  BillType category = Node<BillType>(id, parent_id, name);
  category.type = type;
  category.entity_flag = flags;
  return category;
}

}  // namespace dis_func_test
