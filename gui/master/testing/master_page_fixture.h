#pragma once
// Test-only: the master-data pages on a fresh set "S" with user "admin"
// logged in and "日常账本" open. A page opens as the user opens it: a
// navigation request makes its tab in the group "nav_accounting" of a view
// that shows the page groups, and the page factory makes the page by its
// kind. The navigation requests of the pages (a double click on a row) go
// the same way, through the system's window hooks.

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/text/fixed_field.h"
#include "biz_fa_src/runtime/zel_system_hooks.h"
#include "gui/data/testing/dispatcher_fixture.h"
#include "gui/kit/dlg_base.h"
#include "gui/kit/gui_resources.h"
#include "gui/zel_gui_dis_func/panel_groups.h"
#include "md/accounting_gui.h"
#include "metadata/accounting_gui_nav_tabs.h"
#include "tables/tb_acc_person.h"
#include "tables/tb_accounting_account.h"
#include "ui/testing/ui_test_driver.h"
#include "ui/ui_frame.h"

namespace master_test {

using Strings = std::vector<std::string>;

template <size_t N>
void Put(char (&field)[N], const char* text) {
  base::CopyToField(field, text);
}

// Records the caption of every box.
class CBoxDriver : public ui::CUiTestDriver {
 public:
  int MessageBox(ui::CUiWindow* owner, const char* text, const char* caption, uint32_t flags) override {
    captions.push_back(caption);
    return CUiTestDriver::MessageBox(owner, text, caption, flags);
  }
  Strings captions;
};

// The main view's part that shows the page groups.
class CTestPanelView : public ui::CUiWindow, public IPanelView {
 public:
  ~CTestPanelView() override { Release(); }
  // Frees the kept windows, the newest first.
  void Release() {
    while (!kept.empty()) kept.pop_back();
  }
  ui::CUiWindow* PanelParent() override { return this; }
  void ShowFacePage(bool) override {}
  void KeepPanelWindow(ui::CUiWindow* window) override { kept.emplace_back(window); }
  std::vector<std::unique_ptr<ui::CUiWindow>> kept;
};

// The navigation as the window hooks reach it: each request opens its tab
// in the accounting group, as the accounting navigation does.
class CTestNavWindows final : public CZELSystemWindows {
 public:
  explicit CTestNavWindows(CZELUser* user) : user_(user) {}
  bool RunLoginWindow() override { return false; }
  void RunDemoWindow() override {}
  void HideMainWindow() override {}
  void ShowLiveUpdateWindow() override {}
  void PostNavAction(int32_t code, int32_t argument) override {
    PanelTab tab;
    if (code < 0) {
      if (!metadata::NavCodeTab(code, &tab)) return;
    } else if (!EntityTab(code, argument, &tab)) {
      return;
    }
    CGuiDataPool* pool = CZELUser::GetDataPool();
    const int32_t batch = pool->BeginUpdate();
    if (auto* groups = static_cast<VEC_PanelGroup*>(
            pool->ModifyData(batch, MdClassOf<VEC_PanelGroup>(), "VEC_PanelGroup", nullptr)))
      metadata::OpenPanelTab(groups, metadata::kNavAccountingGroup, tab);
    pool->EndUpdate(batch);
  }

 private:
  bool EntityTab(int32_t code, int32_t id, PanelTab* tab) {
    if (code == 5) {
      const auto* account = user_->get_ptr_accounting_ac()->FindById(id);
      if (account == nullptr) return false;
      metadata::EntityPageTab(metadata::NavEntityKind::kAccount, account->name, id, 0, tab);
      return true;
    }
    if (code == 4) {
      const auto* person = user_->get_ptr_acc_person()->FindById(id);
      if (person == nullptr) return false;
      metadata::EntityPageTab(metadata::NavEntityKind::kPerson, person->name, id, 0, tab);
      return true;
    }
    return false;
  }
  CZELUser* user_;
};

class MasterPageTest : public gui_data_test::DispatcherTest {
 protected:
  void SetUp() override {
    DispatcherTest::SetUp();
    InitGuiResources();
    OpenBookWith({});
    saved_hooks_ = GetZelSystemHooks();
    nav_ = std::make_unique<CTestNavWindows>(user_);
    ZelSystemHooks hooks = saved_hooks_;
    hooks.windows = nav_.get();
    SetZelSystemHooks(hooks);
    ASSERT_TRUE(frame_.CreateFrame("", 900, 700));
    frame_.ShowWindow(ui::SW_SHOW);
    ASSERT_TRUE(view_.Create(&frame_, 59648, "", ui::UiRect{0, 0, 700, 600}, ui::WS_VISIBLE));
    pool().Subscribe(static_cast<IPanelView*>(&view_), &ShowPanelGroups, MdClassOf<VEC_PanelGroup>(), "VEC_PanelGroup",
                     1, 0);
  }
  void TearDown() override {
    pool().UnsubscribeAll(static_cast<IPanelView*>(&view_));
    view_.Release();  // the pages leave the pool while it lives
    frame_.DestroyWindow();
    SetZelSystemHooks(saved_hooks_);
    DispatcherTest::TearDown();
  }

  // Posts navigation key `code` and answers the page of the tab it opened
  // (the hot tab of the hot group), with the driver pointed at it.
  template <class Page>
  Page* OpenByKey(int32_t code) {
    GetZelSystemHooks().windows->PostNavAction(code, 0);
    driver_.Flush();
    const PanelTab* tab = HotTab();
    Page* page = tab != nullptr ? dynamic_cast<Page*>(tab->page) : nullptr;
    if (page != nullptr) driver_.SetTarget(page);
    return page;
  }
  const PanelTab* HotTab() {
    auto* groups = static_cast<VEC_PanelGroup*>(pool().GetData(MdClassOf<VEC_PanelGroup>(), "VEC_PanelGroup"));
    if (groups == nullptr) return nullptr;
    for (const PanelGroup& group : groups->vec_pane_group) {
      if (std::string(group.name) != groups->hot_pane) continue;
      for (const PanelTab& tab : group.vec_tab)
        if (std::string(tab.name) == group.hot_tab) return &tab;
    }
    return nullptr;
  }
  // The captions of the accounting group's tabs.
  Strings TabCaptions() {
    Strings captions;
    auto* groups = static_cast<VEC_PanelGroup*>(pool().GetData(MdClassOf<VEC_PanelGroup>(), "VEC_PanelGroup"));
    if (groups == nullptr) return captions;
    for (const PanelGroup& group : groups->vec_pane_group)
      if (std::string(group.name) == metadata::kNavAccountingGroup)
        for (const PanelTab& tab : group.vec_tab) captions.push_back(tab.caption);
    return captions;
  }

  // Logs out and in again: this login's journal goes into the bill file.
  void Relogin() {
    if (user_->is_bill_book_openned()) {
      ASSERT_EQ(user_->close_bill_book(), 0);
    }
    ASSERT_EQ(user_->log_out(), 0);
    ASSERT_EQ(user_->login(nullptr, "admin", "pw"), 0);
  }
  int32_t AddPerson(const char* name, const char* comment = "") {
    AccPerson person{};
    Put(person.name, name);
    Put(person.comment, comment);
    EXPECT_EQ(user_->add_acc_person(&person), 0) << name;
    return static_cast<int32_t>(person.id);
  }
  int32_t AddAccount(const char* name, const char* person, const char* type, double money = 0, int32_t color = -1,
                     const char* comment = "") {
    AccountingAccount account{};
    Put(account.name, name);
    Put(account.person, person);
    Put(account.type, type);
    Put(account.comment, comment);
    account.initial_money = money;
    account.color = color;
    EXPECT_EQ(user_->add_accounting_ac(&account), 0) << name;
    return account.id;
  }
  void SetText(int id, const char* text) {
    ASSERT_NE(driver_.Find(id), nullptr) << id;
    driver_.Find(id)->SetWindowText(text);
  }

  CBoxDriver driver_;
  ui::CUiFrame frame_;
  CTestPanelView view_;
  std::unique_ptr<CTestNavWindows> nav_;
  ZelSystemHooks saved_hooks_;
};

}  // namespace master_test
