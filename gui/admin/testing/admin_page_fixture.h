#pragma once
// Test-only: the administration pages over a fresh set "S" whose user
// "admin" (password "pw") is logged in, as an administrator or, with
// AsAdministrator false, with the administrator flag taken off its data
// profile. The pool is the data dispatcher's.

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "base/text/fixed_field.h"
#include "biz_fa_src/admin/zel_admin.h"
#include "gui/data/testing/dispatcher_fixture.h"
#include "gui/kit/dlg_base.h"
#include "gui/kit/gui_resources.h"
#include "ui/lists/ui_tree_view.h"
#include "ui/testing/ui_test_driver.h"
#include "ui/windows/ui_form.h"

namespace admin_test {

template <size_t N>
void Put(char (&field)[N], const char* text) {
  base::CopyToField(field, text);
}

// The test driver that also notes the caption and buttons of every box.
class CBoxNotingDriver : public ui::CUiTestDriver {
 public:
  int MessageBox(ui::CUiWindow* owner, const char* text, const char* caption, uint32_t flags) override {
    captions.push_back(caption);
    styles.push_back(flags);
    return CUiTestDriver::MessageBox(owner, text, caption, flags);
  }
  std::vector<std::string> captions;
  std::vector<uint32_t> styles;
};

class AdminPageTest : public gui_data_test::DispatcherTest {
 protected:
  void SetUp() override {
    DispatcherTest::SetUp();
    InitGuiResources();
    if (!AsAdministrator()) ChangeProfile([](TB_DataProfile* profile) { profile->b_is_admin = false; });
    ASSERT_EQ(user_->login(nullptr, "admin", "pw"), 0);
    admin_ = user_->get_admin();
  }
  void TearDown() override {
    if (page_ != nullptr) page_->DestroyWindow();
    page_.reset();
    DispatcherTest::TearDown();
  }
  virtual bool AsAdministrator() const { return true; }

  // Makes the page and points the driver at it.
  template <class Page>
  Page& Open() {
    auto* page = new Page(nullptr);
    page_.reset(page);
    EXPECT_TRUE(page->Create(nullptr));
    driver_.SetTarget(page);
    driver_.Flush();
    return *page;
  }
  void SetText(int id, const char* text) {
    ASSERT_NE(page_->GetDlgItem(id), nullptr) << id;
    page_->GetDlgItem(id)->SetWindowText(text);
  }
  // Makes the page `dw` x `dh` larger than its form.
  void Resize(int dw, int dh) {
    const ui::UiForm* form = ui::UiFormCatalog::Find(page_->GetFormId());
    const ui::UiRect at = page_->GetWindowRect();
    page_->MoveWindow({at.left, at.top, at.left + form->width + dw, at.top + form->height + dh});
    driver_.Flush();
  }
  // The tree item whose data is `data`, 0 when none.
  static ui::HTREEITEM ItemOfData(const ui::CUiTreeView& tree, intptr_t data, ui::HTREEITEM from = ui::TVI_ROOT) {
    for (ui::HTREEITEM item = from == ui::TVI_ROOT ? tree.GetRootItem() : tree.GetChildItem(from); item != 0;
         item = tree.GetNextSiblingItem(item)) {
      if (tree.GetItemData(item) == data) return item;
      if (const ui::HTREEITEM below = ItemOfData(tree, data, item); below != 0) return below;
    }
    return 0;
  }
  // Adds role `name` under `parent` through the administration object; its id.
  int32_t AddRole(const char* name, const char* parent) {
    RoleInfo role;
    Put(role.name, name);
    Put(role.parent_role, parent);
    EXPECT_EQ(admin_->add_role(&role), 0);
    return role.id;
  }

  CZELAdmin* admin_ = nullptr;
  std::unique_ptr<CDlgBase> page_;
  CBoxNotingDriver driver_;
};

// The same pages for a user who is not an administrator.
class NonAdminPageTest : public AdminPageTest {
 protected:
  bool AsAdministrator() const override { return false; }
};

}  // namespace admin_test
