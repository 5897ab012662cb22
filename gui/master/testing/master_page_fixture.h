#pragma once
// Test-only: the master-data pages on a fresh set "S" with user "admin"
// logged in and "日常账本" open. A page opens as the user opens it: a
// navigation request makes its tab in the group "nav_accounting" of a view
// that shows the page groups, and the page factory makes the page by its
// kind. The navigation requests of the pages (a double click on a row) go
// the same way, through the system's window hooks.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/text/fixed_field.h"
#include "base/time/local_now.h"
#include "base/time/time_format.h"
#include "biz_fa_src/runtime/zel_system_hooks.h"
#include "gui/controls/helpers/ctrl_helper.h"
#include "gui/controls/palette/color_palette_button.h"
#include "gui/data/testing/dispatcher_fixture.h"
#include "gui/kit/dialog_factory.h"
#include "gui/kit/dlg_base.h"
#include "gui/kit/gui_resources.h"
#include "gui/zel_gui_dis_func/pages/panel_groups.h"
#include "md/accounting_gui.h"
#include "metadata/accounting_gui_nav_tabs.h"
#include "tables/master/tb_acc_person.h"
#include "tables/master/tb_accounting_account.h"
#include "ui/layout/ui_frame.h"
#include "ui/lists/ui_list_view.h"
#include "ui/testing/ui_form_lint.h"
#include "ui/testing/ui_test_driver.h"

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
  void DropPanelWindowsExcept(const std::vector<ui::CUiWindow*>& in_use) override { DropWindowsExcept(&kept, in_use); }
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

  // A double click on row `row` of list `list` opens a tab captioned `caption`.
  void ExpectADoubleClickOpensTab(int list, int row, const char* caption) {
    ASSERT_TRUE(driver_.DoubleClickRow(list, row));
    ASSERT_TRUE(driver_.Flush());
    const Strings tabs = TabCaptions();
    EXPECT_NE(std::find(tabs.begin(), tabs.end(), caption), tabs.end()) << testing::PrintToString(tabs);
  }

  // How a control of a page moves and grows when the page grows by 100 x 100.
  struct Move {
    int id, dx, dw, dh;
  };
  // Enter and Esc in control `focus` keep `page` shown; grown by 100 x 100
  // its controls move as `moves` says; the points `background` show the
  // page's colour; the page's form `form` and the live page at its size and
  // at the minimum page area pass the form lint.
  void ExpectThePageKeepsItsLayout(ui::CUiDialog& page, int focus, const std::vector<Move>& moves,
                                   const std::vector<QPoint>& background, int form) {
    driver_.KeyClick(focus, ui::VK_RETURN);
    driver_.KeyClick(focus, ui::VK_ESCAPE);
    EXPECT_TRUE(page.IsWindowVisible());
    const ui::UiRect at = page.GetWindowRect();
    std::vector<ui::UiRect> before;
    for (const Move& move : moves) before.push_back(driver_.Rect(move.id));
    page.MoveWindow({0, 0, at.Width() + 100, at.Height() + 100});
    ASSERT_TRUE(driver_.Flush());
    for (size_t i = 0; i < moves.size(); ++i) {
      SCOPED_TRACE(moves[i].id);
      const ui::UiRect after = driver_.Rect(moves[i].id);
      EXPECT_EQ(after.left - before[i].left, moves[i].dx);
      EXPECT_EQ(after.Width() - before[i].Width(), moves[i].dw);
      EXPECT_EQ(after.Height() - before[i].Height(), moves[i].dh);
    }
    const QImage shot = ui::CUiTestDriver::Grab(page);
    for (const QPoint p : background) EXPECT_EQ(shot.pixelColor(p), QColor(195, 218, 249)) << p.x() << "," << p.y();
    EXPECT_EQ(ui::UiFormLint::Check(form), Strings{});
    EXPECT_EQ(ui::UiFormLint::CheckLive(page, 480, 392), Strings{});
    EXPECT_EQ(ui::UiFormLint::CheckLive(page, 370, 390), Strings{});  // the minimum page area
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
  // The row of list `list` whose cell in `column` reads `text`, -1 when none.
  int RowShowing(int list, int column, const char* text) {
    const auto* view = dynamic_cast<ui::CUiListView*>(driver_.Find(list));
    const int rows = view != nullptr ? view->GetItemCount() : 0;
    for (int row = 0; row < rows; ++row)
      if (driver_.ListCell(list, row, column) == text) return row;
    return -1;
  }
  bool SelectRowShowing(int list, int column, const char* text) {
    const int row = RowShowing(list, column, text);
    return row >= 0 && driver_.SelectRows(list, {row});
  }
  // Opens the page of navigation key `key` and selects the row of its list
  // `list` whose column of `field` reads `name`; false when there is none.
  template <class Page>
  bool SelectRow(int32_t key, int list, int field, const char* name) {
    Page* page = OpenByKey<Page>(key);
    return page != nullptr && SelectRowShowing(list, page->List().FindColumnByField(field), name);
  }
  // Opens the page of navigation key `key` and clicks the item `name` of its
  // tree `tree`; false when there is none.
  template <class Page>
  bool SelectTreeItem(int32_t key, int tree, const char* name) {
    Page* page = OpenByKey<Page>(key);
    if (page == nullptr) return false;
    const ui::HTREEITEM item = CCtrlHelper::FindTreeItemByText(page->tree(), name, ui::TVI_ROOT);
    return item != 0 && driver_.ClickTreeItem(tree, item, ui::TVHT_ONITEMLABEL);
  }
  // Record `id` of the list the pool keeps under `name` (its records in
  // `records`); a failure when there is none.
  template <class Vec, class Record>
  Record PublishedRecord(const char* name, std::vector<Record> Vec::*records, int32_t id) {
    const auto* published = static_cast<Vec*>(pool().GetData(MdClassOf<Vec>(), name));
    if (published != nullptr)
      for (const Record& record : published->*records)
        if (record.id == id) return record;
    ADD_FAILURE() << name << " has no record " << id;
    return {};
  }
  CColorPaletteButton& ColorButtonOf(int id) { return *static_cast<CColorPaletteButton*>(driver_.Find(id)); }

  // The controls of a page's form that a fresh page leaves empty.
  struct EmptyForm {
    int name, color, modify, remove;
    std::vector<int> stamps;  // the labels that show a time
  };
  // Makes a second page of dialog `dialog_id` between two clock reads and
  // checks its form: no name, no colour, neither 修改 nor 删除, and each
  // stamp read between the two; `more` checks the rest before the page goes.
  template <class Page>
  void ExpectAFreshEmptyPage(int dialog_id, const EmptyForm& form, const std::function<void()>& more = {}) {
    const std::string before = base::FormatDateTime(base::LocalNow(), false);
    std::unique_ptr<CDlgBase> fresh(CreateDialogById(dialog_id, &view_));
    const std::string after = base::FormatDateTime(base::LocalNow(), false);
    ASSERT_NE(dynamic_cast<Page*>(fresh.get()), nullptr);
    driver_.SetTarget(fresh.get());
    EXPECT_EQ(driver_.Text(form.name), "");
    EXPECT_EQ(ColorButtonOf(form.color).GetColor(), -1);
    EXPECT_FALSE(driver_.Enabled(form.modify));
    EXPECT_FALSE(driver_.Enabled(form.remove));
    for (int label : form.stamps) {
      const std::string shown = driver_.Text(label);
      EXPECT_EQ(shown.size(), 19u) << shown;
      EXPECT_GE(shown, before);
      EXPECT_LE(shown, after);
    }
    if (more) more();
    fresh->DestroyWindow();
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
