#pragma once
// Test-only (the category, project and per-entity pages): the logged-in user of a fresh set with the default bill book
// open, publishing into a dispatched pool; a parent window for the pages,
// the tree refill flags, and the navigation requests the pages post.

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "biz_fa_src/runtime/zel_system_hooks.h"
#include "gui/controls/helpers/ctrl_helper.h"
#include "gui/data/testing/dispatcher_fixture.h"
#include "gui/kit/gui_resources.h"
#include "gui/zel_gui_dis_func/lists/cell_callbacks.h"
#include "gui/zel_gui_dis_func/pages/panel_groups.h"
#include "gui/zel_gui_dis_func/trees/tree_refill_flags.h"
#include "md/accounting_gui.h"
#include "ui/lists/ui_tree_view.h"
#include "ui/testing/ui_test_driver.h"
#include "ui/windows/ui_window.h"

namespace tree_page_test {

// Records the navigation requests as "kind id".
class CNavRecorder final : public CZELSystemWindows {
 public:
  bool RunLoginWindow() override { return false; }
  void RunDemoWindow() override {}
  void PostNavAction(int32_t code, int32_t argument) override {
    posted.push_back(std::to_string(code) + " " + std::to_string(argument));
  }
  void HideMainWindow() override {}
  void ShowLiveUpdateWindow() override {}
  std::vector<std::string> posted;
};

class TreePageTest : public gui_data_test::DispatcherTest {
 protected:
  void SetUp() override {
    DispatcherTest::SetUp();
    InitGuiResources();
    RegisterListCellCallbacks();
    TreeRefillFlags = flags_;
    saved_hooks_ = GetZelSystemHooks();
    ZelSystemHooks hooks = saved_hooks_;
    hooks.windows = &nav_;
    SetZelSystemHooks(hooks);
    // The main window's panels listen to the master lists, so opening the
    // book publishes them.
    for (const auto& [type, name] : {std::pair{MdClassOf<VEC_AccountingAccount>(), "VEC_AccountingAccount"},
                                     std::pair{MdClassOf<VEC_AccPerson>(), "VEC_AccPerson"},
                                     std::pair{MdClassOf<VEC_ProjectInfo>(), "VEC_ProjectInfo"},
                                     std::pair{MdClassOf<VEC_BillType>(), "VEC_BillType"}}) {
      pool().Subscribe(keeper_.owner(), &gui_data_test::CountCall, type, name, 0, 0);
    }
    OpenBookWith({});
    ASSERT_TRUE(parent_.Create(nullptr, 0, "", ui::UiRect{0, 0, 800, 600}, ui::WS_VISIBLE));
  }
  void TearDown() override {
    page_.reset();
    parent_.DestroyWindow();
    pool().UnsubscribeAll(keeper_.owner());
    SetZelSystemHooks(saved_hooks_);
    TreeRefillFlags = nullptr;
    DispatcherTest::TearDown();
  }

  // The page of panel tab (kind, entity) as the panel makes it.
  template <class Page>
  Page* OpenPage(int32_t kind, int32_t entity = 0) {
    PanelTab tab{};
    tab.dlg_type = kind;
    tab.assign_et_id = entity;
    page_.reset(MakePanelPage(tab, &parent_));
    auto* page = dynamic_cast<Page*>(page_.get());
    EXPECT_NE(page, nullptr);
    if (page != nullptr) driver_.SetTarget(page);
    return page;
  }

  // The first tree item of `text`, depth first; 0 when none.
  static ui::HTREEITEM ItemOf(const ui::CUiTreeView& tree, const char* text) {
    return CCtrlHelper::FindTreeItemByText(tree, text, ui::TVI_ROOT);
  }
  // The tree as "name(child,child)", depth first.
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

  // One batch that writes item (Type, name) with `fill`.
  template <class Type, class Fill>
  void Publish(const char* name, Fill fill) {
    const int32_t batch = pool().BeginUpdate();
    auto* data = static_cast<Type*>(pool().ModifyData(batch, MdClassOf<Type>(), name, nullptr));
    ASSERT_NE(data, nullptr);
    fill(data);
    pool().EndUpdate(batch);
  }

  int32_t AddCategory(const char* name, const char* parent, int32_t type, int32_t color = -1) {
    BillType category{};
    std::snprintf(category.name, sizeof(category.name), "%s", name);
    std::snprintf(category.parent_bill_type, sizeof(category.parent_bill_type), "%s", parent);
    category.type = type;
    category.color = color;
    EXPECT_EQ(user_->add_bill_type(&category), 0);
    return category.id;
  }

  ui::CUiTestDriver driver_;
  ui::CUiWindow parent_;
  gui_data_test::TestList keeper_;
  CNavRecorder nav_;
  std::unique_ptr<CDlgBase> page_;

 private:
  uint8_t flags_[2] = {0, 0};
  ZelSystemHooks saved_hooks_;
};

}  // namespace tree_page_test
