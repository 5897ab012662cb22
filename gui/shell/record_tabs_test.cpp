// The client view with the navigation panel beside it: the tab of an open
// record page (an account, a person, a category, a project, a rule) reads
// its record's name after a rename, and closes when the record is deleted.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "biz_fa_src/pool/gui_data_pool.h"
#include "biz_fa_src/testing/user_bills.h"
#include "gui/controls/buttons/skin_tab_ctrl.h"
#include "gui/controls/helpers/ctrl_helper.h"
#include "gui/kit/tree_item_key_map.h"
#include "gui/master/dlg_single_entity.h"
#include "gui/nav/dlg_nav_accounting.h"
#include "gui/shell/child_view.h"
#include "gui/shell/testing/form_pages_fixture.h"
#include "gui/zel_gui_dis_func/pages/panel_groups.h"
#include "gui/zel_gui_dis_func/trees/nav_tree_display.h"
#include "md/accounting_gui.h"
#include "tables/master/tb_acc_person.h"
#include "tables/master/tb_accounting_account.h"
#include "tables/master/tb_bill_type.h"
#include "tables/master/tb_project.h"
#include "tables/rules/br_automation.h"
#include "ui/lists/ui_list_view.h"
#include "ui/lists/ui_tree_view.h"

namespace {

using Strings = std::vector<std::string>;

// The four management pages driven by RenameOnPage and DeleteOnPage share these control ids, so
// one helper serves accounts, persons, categories and projects; only the list or tree id differs
// by page.
constexpr int kName = 1004, kModify = 1012, kDelete = 1011;
constexpr int kAccountList = 1020, kPersonList = 1192, kCategoryTree = 1021, kProjectTree = 1030;
// kRuleModify has the same number as kModify but is clicked inside the kRuleForm dialog, after the
// driver has been pointed at it. Rules are renamed in that dialog and not on the page with the
// list.
constexpr int kRuleList = 1206, kRuleForm = 506, kRuleName = 1224, kRuleModify = 1012;
constexpr int kRuleDeleteCommand = 32771;

// One kind of record page: its navigation key, how the person renames and
// deletes a record on its management page, and its tab's title.
struct RecordKind {
  const char* what;
  // Passed to Open together with the id that add returns; the pair picks the record's page in the
  // navigation.
  int32_t nav_kind;
  std::function<int32_t(const char*)> add;  // stores a record of the name; its id
  // Takes the old name, then the new one. The old name is how the record is found on its
  // management page, so it must be the name shown there at that moment.
  std::function<void(const char*, const char*)> rename;
  std::function<void(const char*)> remove;
  // The caption is this prefix, a hyphen and the record's name, as in 账户-旧名. It can differ from
  // `what`: the category made here is an expense, so its tab starts with 支出, and a rule's starts
  // with 自动记账.
  const char* prefix;
};

// Builds the client view and the navigation panel under one parent, then works them through the
// driver. A test opens a page with Open, changes the record through a RecordKind or through user_,
// and reads the result from the pool's panel group (TabOf, Captions) and from the tab control
// itself (StripTexts). Opening a page also moves the driver's target, so controls are looked up on
// the page opened last.
class RecordTabsTest : public shell_test::FormPagesTest {
 protected:
  void SetUp() override {
    FormPagesTest::SetUp();
    // Registered before the view and the panel exist and cleared after both are gone, so it is in
    // place for their whole life.
    SetPanelGroupDisplayFunction(&ShowPanelGroups);
    view_ = std::make_unique<CChildView>(CZELUser::GetDataPool());
    ASSERT_TRUE(view_->CreateView(&parent_));
    view_->MoveWindow(ui::UiRect{0, 0, 700, 560});
    // The global only borrows keys_, so it is set before the panel is made and reset after the
    // panel is destroyed.
    g_NavAccountingTreeKeys = &keys_;
    nav_ = std::make_unique<CDlgNavAccounting>(&parent_);
    ASSERT_TRUE(nav_->Create(&parent_));
    driver_.Flush();
  }
  // Undoes SetUp in reverse: the panel goes before the key map it uses is withdrawn, then the
  // view, then the display function, and the base fixture last.
  void TearDown() override {
    if (nav_) nav_->DestroyWindow();
    nav_.reset();
    g_NavAccountingTreeKeys = nullptr;
    view_.reset();
    SetPanelGroupDisplayFunction(nullptr);
    FormPagesTest::TearDown();
  }

  // Looks only at the first group. Null stands both for no group list in the pool and for an empty
  // one, so callers need a single check.
  const PanelGroup* Group() {
    const auto* groups =
        static_cast<const VEC_PanelGroup*>(pool().GetData(MdClassOf<VEC_PanelGroup>(), "VEC_PanelGroup"));
    return groups != nullptr && !groups->vec_pane_group.empty() ? &groups->vec_pane_group.front() : nullptr;
  }
  // The tab of record `id` of page kind `dlg_type`; null when none.
  const PanelTab* TabOf(int32_t dlg_type, int32_t id) {
    const PanelGroup* group = Group();
    if (group == nullptr) return nullptr;
    for (const PanelTab& tab : group->vec_tab)
      if (tab.dlg_type == dlg_type && tab.assign_et_id == id) return &tab;
    return nullptr;
  }
  // The captions as the pool's data has them, in tab order. Tests compare them with StripTexts to
  // prove that data and control agree; without a group both are empty.
  Strings Captions() {
    Strings captions;
    if (const PanelGroup* group = Group())
      for (const PanelTab& tab : group->vec_tab) captions.push_back(tab.caption);
    return captions;
  }
  Strings StripTexts() {
    Strings texts;
    const PanelGroup* group = Group();
    for (int i = 0; group != nullptr && i < group->tab_ctrl->GetItemCount(); ++i)
      texts.push_back(group->tab_ctrl->GetItemText(i));
    return texts;
  }
  // The tree's command of navigation key (kind, id), as a click on its item.
  CDlgBase* Open(int32_t kind, int32_t id = 0) {
    nav_->OpenNavPage(kind, id);
    // The group is read only after the pending work has run, since hot_tab decides which page is
    // returned.
    driver_.Flush();
    const PanelGroup* group = Group();
    if (group == nullptr) return nullptr;
    for (const PanelTab& tab : group->vec_tab)
      if (std::string(tab.name) == group->hot_tab) {
        if (tab.page != nullptr) driver_.SetTarget(tab.page);
        return tab.page;
      }
    return nullptr;
  }

  // The management pages as the person works them.
  void MarkRow(int32_t key, int list, const char* name) {
    ASSERT_NE(Open(key), nullptr);
    auto* view = dynamic_cast<ui::CUiListView*>(driver_.Find(list));
    ASSERT_NE(view, nullptr);
    for (int row = 0; row < view->GetItemCount(); ++row) {
      for (int column = 0; column < 3; ++column) {
        if (driver_.ListCell(list, row, column) != name) continue;
        ASSERT_TRUE(driver_.SelectRows(list, {row}));
        return;
      }
    }
    FAIL() << "no row " << name;
  }
  void MarkItem(int32_t key, int tree, const char* name) {
    ASSERT_NE(Open(key), nullptr);
    auto* view = dynamic_cast<ui::CUiTreeView*>(driver_.Find(tree));
    ASSERT_NE(view, nullptr);
    // The search starts at the root, and a result of 0 means no item has that text. The click then
    // lands on the label, as a person would choose the item.
    const ui::HTREEITEM item = CCtrlHelper::FindTreeItemByText(*view, name, ui::TVI_ROOT);
    ASSERT_NE(item, 0u) << name;
    ASSERT_TRUE(driver_.ClickTreeItem(tree, item, ui::TVHT_ONITEMLABEL));
  }
  void RenameOnPage(const std::function<void()>& mark, const char* to) {
    // Marking comes first because it opens the management page and retargets the driver; kName and
    // kModify are then found on that page and act on the marked record.
    mark();
    driver_.Find(kName)->SetWindowText(to);
    ASSERT_TRUE(driver_.Click(kModify));
    driver_.Flush();
  }
  void DeleteOnPage(const std::function<void()>& mark) {
    mark();
    // The answer is queued before the click, because the question comes up while the click is
    // being handled.
    driver_.ExpectMessageBox("你是否确定要删除选定的 1 条记录?", ui::IDOK);
    ASSERT_TRUE(driver_.Click(kDelete));
    driver_.Flush();
  }
  void MarkRule(const char* name) {
    ASSERT_NE(Open(kNavManageRules), nullptr);
    // Tries rows 0 to 19 and not the list's own count, so a rule further down ends in the failure
    // below.
    for (int row = 0; row < 20; ++row) {
      if (driver_.ListCell(kRuleList, row, 0) != name) continue;
      ASSERT_TRUE(driver_.SelectRows(kRuleList, {row}));
      return;
    }
    FAIL() << "no rule " << name;
  }
  // Searches the open bill book only and gives 0 when it has no project of that name.
  int32_t ProjectId(const char* name) {
    const TB_Project* project = user_->get_ptr_project()->FindByName(user_->get_openned_bill_book()->id, name);
    return project != nullptr ? project->id : 0;
  }

  // The functions capture the fixture, so the list must not outlive the test. The inner lambdas
  // hold `from`, `to` and `name` by reference, which works because RenameOnPage and DeleteOnPage
  // call them before returning.
  std::vector<RecordKind> Kinds() {
    return {
        {"账户", kNavAccount,
         [&](const char* name) {
           AccountingAccount account{};
           zel_test::SetText(account.name, name);
           zel_test::SetText(account.person, "张三");
           EXPECT_EQ(user_->add_accounting_ac(&account), 0);
           // The struct starts zeroed and is passed by address; the id is read back from it after
           // the add.
           return account.id;
         },
         [&](const char* from, const char* to) {
           RenameOnPage([&] { MarkRow(kNavManageAccounts, kAccountList, from); }, to);
         },
         [&](const char* name) { DeleteOnPage([&] { MarkRow(kNavManageAccounts, kAccountList, name); }); }, "账户"},
        {"人员", kNavPerson,
         [&](const char* name) {
           AccPerson person{};
           zel_test::SetText(person.name, name);
           EXPECT_EQ(user_->add_acc_person(&person), 0);
           return static_cast<int32_t>(person.id);
         },
         [&](const char* from, const char* to) {
           RenameOnPage([&] { MarkRow(kNavManagePersons, kPersonList, from); }, to);
         },
         [&](const char* name) { DeleteOnPage([&] { MarkRow(kNavManagePersons, kPersonList, name); }); }, "人员"},
        {"类别", kNavBillType,
         [&](const char* name) {
           BillType category{};
           zel_test::SetText(category.name, name);
           // Must be an expense, since rename and remove look for the category in the tree of
           // kNavExpenseTypes.
           category.type = BT_TYPE_EXPENSE;
           EXPECT_EQ(user_->add_bill_type(&category), 0);
           return category.id;
         },
         [&](const char* from, const char* to) {
           RenameOnPage([&] { MarkItem(kNavExpenseTypes, kCategoryTree, from); }, to);
         },
         [&](const char* name) { DeleteOnPage([&] { MarkItem(kNavExpenseTypes, kCategoryTree, name); }); }, "支出"},
        {"项目", kNavProject,
         [&](const char* name) {
           ProjectInfo project{};
           zel_test::SetText(project.name, name);
           zel_test::SetText(project.bill_book, user_->get_openned_bill_book()->name);
           EXPECT_EQ(user_->add_project(&project), 0);
           // Unlike the other kinds, the id is looked up by name in the open book and not read
           // back from the struct.
           return ProjectId(name);
         },
         [&](const char* from, const char* to) {
           RenameOnPage([&] { MarkItem(kNavManageProjects, kProjectTree, from); }, to);
         },
         [&](const char* name) { DeleteOnPage([&] { MarkItem(kNavManageProjects, kProjectTree, name); }); }, "项目"},
        {"规则", kNavRule,
         [&](const char* name) {
           BRAutomation rule = gui_data_test::FutureRule(name, -10, 1700000000);
           EXPECT_EQ(user_->add_br_automation(&rule), 0);
           return rule.id;
         },
         [&](const char* from, const char* to) {
           MarkRule(from);
           // The handler is queued before the double click that raises the editor. It retargets
           // the driver first, as the name edit and the button belong to the dialog.
           driver_.ExpectDialog(kRuleForm, [&](ui::CUiDialog& editor) {
             driver_.SetTarget(&editor);
             driver_.Find(kRuleName)->SetWindowText(to);
             driver_.Click(kRuleModify);
           });
           ASSERT_TRUE(driver_.DoubleClickRow(kRuleList, driver_.SelectedRows(kRuleList).front()));
           driver_.Flush();
         },
         [&](const char* name) {
           MarkRule(name);
           // The menu choice is queued before the right click. No message box is expected here:
           // deleting a rule asks no question.
           driver_.ExpectMenu(kRuleDeleteCommand);
           ASSERT_TRUE(driver_.RightClickRow(kRuleList, driver_.SelectedRows(kRuleList).front()));
           driver_.Flush();
         },
         "自动记账"},
    };
  }

  CTreeItemKeyMap keys_;
  std::unique_ptr<CChildView> view_;
  std::unique_ptr<CDlgNavAccounting> nav_;
};

// Regression: the tab of an open record page kept the name the record had
// when it was opened ("账户-现金账户" after the account became 钱包), while
// its head showed the new one.
TEST_F(RecordTabsTest, ARenamedRecordsTabReadsItsNewName) {
  // The kinds run in one fixture without closing tabs in between, so each check finds its tab by
  // page kind and id and not by position.
  for (const RecordKind& kind : Kinds()) {
    SCOPED_TRACE(kind.what);
    const int32_t id = kind.add("旧名");
    CDlgBase* opened = Open(kind.nav_kind, id);
    ASSERT_NE(dynamic_cast<CDlgSingleEntity*>(opened), nullptr);
    const int32_t dlg_type = opened->GetDlgId();
    // Kind and title are copied now because the rename replaces the page, after which `opened`
    // must not be used.
    const std::string old_title = static_cast<CDlgSingleEntity*>(opened)->title();
    ASSERT_EQ(TabOf(dlg_type, id)->caption, std::string(kind.prefix) + "-旧名");

    kind.rename("旧名", "新名");
    const PanelTab* tab = TabOf(dlg_type, id);
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(tab->caption, std::string(kind.prefix) + "-新名");
    EXPECT_EQ(StripTexts(), Captions());
    // The page is made under its new name: its list follows the record
    // under that title, and the old title's items are gone with the old page.
    auto* page = dynamic_cast<CDlgSingleEntity*>(tab->page);
    ASSERT_NE(page, nullptr);
    // Keeps what stands before the first hyphen and swaps the name: a title X-旧名 must become X-新名.
    EXPECT_EQ(page->title(), old_title.substr(0, old_title.find('-')) + "-新名");
    EXPECT_FALSE(pool().HasData(MdClassOf<VEC_BillRecord>(), old_title.c_str()));
    // Opened again from the tree, the renamed record keeps its one tab.
    const size_t tabs = Captions().size();
    EXPECT_EQ(Open(kind.nav_kind, id), tab->page);
    EXPECT_EQ(Captions().size(), tabs);
  }
  // Checked after the loop, so a box raised while working on one of the kinds fails the test.
  EXPECT_EQ(driver_.BoxTexts(), Strings{});
}

// Regression: the tab of a deleted record stayed open over a page with an
// empty head (a deleted rule's tab, say).
TEST_F(RecordTabsTest, ADeletedRecordsTabCloses) {
  for (const RecordKind& kind : Kinds()) {
    SCOPED_TRACE(kind.what);
    const int32_t id = kind.add("待删除");
    CDlgBase* opened = Open(kind.nav_kind, id);
    ASSERT_NE(opened, nullptr);
    const int32_t dlg_type = opened->GetDlgId();
    const std::string title = dynamic_cast<CDlgSingleEntity*>(opened)->title();

    // Removing first opens the management page, so the record's tab is not the shown one when it
    // closes. The next test covers the shown one.
    kind.remove("待删除");
    EXPECT_EQ(TabOf(dlg_type, id), nullptr);
    EXPECT_EQ(StripTexts(), Captions());
    EXPECT_FALSE(pool().HasData(MdClassOf<VEC_BillRecord>(), title.c_str()));  // the page went
  }
}

// The tab shown closes with its record, deleted elsewhere: its neighbour
// shows.
TEST_F(RecordTabsTest, TheShownTabsNeighbourShowsWhenItsRecordGoes) {
  AccPerson person{};
  zel_test::SetText(person.name, "王五");
  ASSERT_EQ(user_->add_acc_person(&person), 0);
  const int32_t cash = user_->get_ptr_accounting_ac()->GetIdByName("现金账户");
  // The order matters: the account opens first and the person after it, which makes the person's
  // tab the shown one and the account's its neighbour.
  ASSERT_NE(Open(kNavAccount, cash), nullptr);
  CDlgBase* shown = Open(kNavPerson, static_cast<int32_t>(person.id));
  ASSERT_NE(shown, nullptr);
  // Deletes through the user object, so no management page opens and the person's tab is still
  // shown when its record goes.
  ASSERT_EQ(user_->delete_acc_person(static_cast<int32_t>(person.id)), 0);
  driver_.Flush();
  const PanelGroup* group = Group();
  ASSERT_NE(group, nullptr);
  // 35 is the account page's dialog id, the value GetDlgId gives in the tests above, and not its
  // navigation key.
  const PanelTab* account = TabOf(35, cash);
  ASSERT_NE(account, nullptr);
  EXPECT_STREQ(group->hot_tab, account->name);
  ASSERT_NE(account->page, nullptr);
  EXPECT_TRUE(account->page->IsWindowVisible());
  // The person's tab was last, so the account's is last now: with two tabs left the selected index
  // would be 1.
  EXPECT_EQ(group->tab_ctrl->GetCurSel(), static_cast<int>(group->vec_tab.size()) - 1);
}

}  // namespace
