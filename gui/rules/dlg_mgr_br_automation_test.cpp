// The rule page: its list, its menu and its commands on a fresh set.

#include "gui/rules/dlg_mgr_br_automation.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gui/kit/dialog_factory.h"
#include "gui/rules/bra_editor_launch.h"
#include "gui/rules/testing/rules_fixture.h"
#include "gui/zel_gui_dis_func/lists/field_sel_dialog.h"
#include "platform/testing/fault_injection.h"
#include "ui/testing/ui_form_lint.h"

namespace {

using Strings = std::vector<std::string>;
constexpr int kList = 1206;

// Stands in for the editor under id 27: records the rule it was run for.
struct EditorCall {
  int runs = 0;
  bool had_rule = false;
  std::string name;
  std::function<int()> act;  // what the person does in it; none: cancels
};
// The editor object is made by the factory and is out of the tests' reach, so it reports through
// this global. SetUp resets it to keep one test's calls out of the next.
EditorCall g_editor;

// Derives from the dialog base so that the factory can make it, and from IRuleEditor so that it
// can be run for a rule.
class CRecordingEditor : public CDlgBase, public IRuleEditor {
 public:
  CRecordingEditor() : CDlgBase(0, nullptr) {}
  const char* GetDlgClassName() const override { return "CRecordingEditor"; }
  int GetDlgId() const override { return kDlgPopBRAutomation; }
  int RunForRule(const BRAutomation* rule) override {
    ++g_editor.runs;
    g_editor.had_rule = rule != nullptr;
    // The name is copied, because the rule belongs to the caller and may be gone when a test looks
    // at it.
    g_editor.name = rule != nullptr ? rule->name : "";
    return g_editor.act ? g_editor.act() : ui::IDCANCEL;
  }
};

// Stands in for the field selector under id 30: chooses 名字 and 金额.
class CChoosingFieldSel : public CDlgBase, public IFieldSelDialog {
 public:
  CChoosingFieldSel() : CDlgBase(0, nullptr) {}
  const char* GetDlgClassName() const override { return "CChoosingFieldSel"; }
  int GetDlgId() const override { return kDlgFieldSel; }
  int RunFieldSel(FieldSelLists* lists, ui::CUiWindow*) override {
    lists->chosen = {"名字", "金额"};
    // Any result but IDCANCEL lets OnFieldSelector apply the chosen columns.
    return ui::IDOK;
  }
};

class RulePageTest : public rules_test::RulesTest {
 protected:
  void SetUp() override {
    RulesTest::SetUp();
    AddDlgMgrBRAutomation();
    g_editor = {};
    RegisterDialogFactory(kDlgPopBRAutomation, [] { return new CRecordingEditor(); });
    RegisterDialogFactory(kDlgFieldSel, [] { return new CChoosingFieldSel(); });
    // The rules exist before the page is created, so its first fill already shows them.
    AddRule("房租");
    AddRule("工资");
    AddRule("水费");
    page_.reset(static_cast<CDlgMgrBRAutomation*>(CreateDialogById(3, &parent_)));
    ASSERT_TRUE(page_->IsWindow());
    driver_.SetTarget(page_.get());
  }
  void TearDown() override {
    // The page goes first, as its destructor still asks for the data pool to unsubscribe from.
    page_.reset();
    RulesTest::TearDown();
  }
  CDataListCtrl& list() { return page_->List(); }
  void Select(const std::vector<int>& rows) {
    // Row -1 addresses all rows, so the old selection is cleared before the wanted rows are set;
    // an empty `rows` leaves nothing selected.
    list().SetItemState(-1, 0, ui::LVIS_SELECTED);
    for (int row : rows) list().SetItemState(row, ui::LVIS_SELECTED, ui::LVIS_SELECTED);
  }
  // Reads the displayed cells through the driver, so the tests compare what the list shows and not
  // what the pool holds.
  Strings Names() {
    Strings names;
    for (int row = 0; row < list().GetItemCount(); ++row) names.push_back(driver_.ListCell(kList, row, 0));
    return names;
  }

  std::unique_ptr<CDlgMgrBRAutomation> page_;
};

TEST_F(RulePageTest, ListsTheRulesOfTheOpenBook) {
  EXPECT_EQ(Names(), (Strings{"房租", "工资", "水费"}));
  // The amount is shown with its sign, negative for an expense.
  EXPECT_EQ(driver_.ListCell(kList, 0, 6), "-10.00");
  EXPECT_EQ(driver_.ListCell(kList, 0, 2), "张三");
}

TEST_F(RulePageTest, MenuGreysEditAndDeleteWithoutASelection) {
  for (const bool select : {false, true}) {
    SCOPED_TRACE(select);
    Select(select ? std::vector<int>{1} : std::vector<int>{});
    // Answering the menu with 0 chooses no command, so the test inspects the entries without
    // running one.
    driver_.ExpectMenu(0);
    page_->OnListRClick();
    const auto shown = driver_.LastMenu();
    Strings texts;
    std::vector<bool> greyed;
    for (const auto& item : shown) {
      // Entries with id 0 are no commands and are left out of the comparison.
      if (item.id == 0) continue;
      texts.push_back(item.text);
      greyed.push_back(item.grayed);
    }
    EXPECT_EQ(texts, (Strings{"新增", "修改", "删除     ", "字段选择器"}));
    EXPECT_EQ(greyed, (std::vector<bool>{false, !select, !select, false}));
  }
}

// Covers the whole route: the right click enters OnNotify, the menu is answered with New, and
// OnCommand starts the editor. The editor gets no rule although a row was clicked.
TEST_F(RulePageTest, RightClickReachesTheMenuCommands) {
  driver_.ExpectMenu(kCmdRuleNew);
  ASSERT_TRUE(driver_.RightClickRow(kList, 1));
  driver_.Flush();
  EXPECT_EQ(g_editor.runs, 1);
  EXPECT_FALSE(g_editor.had_rule);
}

TEST_F(RulePageTest, DoubleClickEditsTheRuleOfTheRow) {
  // The double click's first click selects the row it edits.
  ASSERT_TRUE(driver_.DoubleClickRow(kList, 2));
  driver_.Flush();
  EXPECT_EQ(g_editor.runs, 1);
  EXPECT_TRUE(g_editor.had_rule);
  EXPECT_EQ(g_editor.name, "水费");
}

// Regression: after 新增 the row marked before stayed marked, so the next
// 修改 or 删除 took that rule, not the one just made.
TEST_F(RulePageTest, TheRuleANewStoredIsMarkedAndTakenByEditAndDelete) {
  for (const bool copy : {false, true}) {
    SCOPED_TRACE(copy ? "新增 in the editor of a rule" : "新增 on the page");
    const char* name = copy ? "房租副本" : "电费";
    // Both passes start with row 0 marked, so the mark has to move to the new row for the test to
    // pass.
    Select({0});
    g_editor.act = [&] { return AddRule(name) != 0 ? ui::IDOK : ui::IDCANCEL; };
    copy ? page_->OnEditRule() : page_->OnNewRule();
    // Clears the action, which captured the loop's locals by reference. The OnEditRule further
    // down then ends in a cancel and adds no further rule.
    g_editor.act = nullptr;
    driver_.Flush();
    const int row = static_cast<int>(Names().size()) - 1;
    ASSERT_EQ(Names().back(), name);
    EXPECT_EQ(driver_.SelectedRows(kList), std::vector<int>{row});

    page_->OnEditRule();
    EXPECT_EQ(g_editor.name, name);
    // Deleting the rule just made also restores the three original ones, so the second pass starts
    // like the first.
    page_->OnDeleteRule();
    EXPECT_EQ(Names(), (Strings{"房租", "工资", "水费"}));
  }
}

// 修改 and 删除 take the rule the person chose by its id: a rule deleted
// elsewhere moves the chosen one up a row, and a rule added since comes
// after it.
TEST_F(RulePageTest, EditAndDeleteTakeTheChosenRuleAfterARefillMovedIt) {
  ASSERT_TRUE(driver_.SelectRows(kList, {2}));
  const int32_t rent = user_->get_ptr_br_automation()->FindByName(user_->get_openned_bill_book()->id, "房租")->id;
  // Goes through the user object and not the page. 水费 moves from row 2 to row 1, and the rule
  // added next takes row 2, so code that remembered the row number would edit 电费.
  ASSERT_EQ(user_->delete_br_automation(rent), 0);
  AddRule("电费");
  driver_.Flush();
  ASSERT_EQ(Names(), (Strings{"工资", "水费", "电费"}));
  EXPECT_EQ(driver_.SelectedRows(kList), std::vector<int>{1});
  page_->OnEditRule();
  EXPECT_EQ(g_editor.name, "水费");
  page_->OnDeleteRule();
  EXPECT_EQ(Names(), (Strings{"工资", "电费"}));
}

TEST_F(RulePageTest, DeleteTakesOnlyTheFirstSelectedRuleWithoutABox) {
  // Two rows are selected, and one command removes row 0 while 水费 in row 2 stays.
  Select({0, 2});
  page_->OnDeleteRule();
  EXPECT_TRUE(driver_.BoxTexts().empty());
  EXPECT_EQ(Names(), (Strings{"工资", "水费"}));

  // Without a selection the command does nothing and shows no error.
  Select({});
  page_->OnDeleteRule();
  EXPECT_EQ(Names(), (Strings{"工资", "水费"}));
}

// The box names the file (it once said only "文件I/O错误").
TEST_F(RulePageTest, ADeleteWhoseSaveFailsShowsTheFileError) {
  const std::string kNotSaved =
      "文件“./acc_data/S/"
      "br_automation.xml”写不进去，这次更改没有保存：请检查磁盘是否已满、这个文件和它的文件夹能否写入，然后再试。";
  Select({1});
  driver_.ExpectMessageBox(kNotSaved, ui::IDOK);
  {
    // The fault lasts for this block. fired() proves that the save was attempted, so the test
    // cannot pass just because nothing was written.
    zel_test::FaultInjector fault(1, EIO);
    page_->OnDeleteRule();
    EXPECT_TRUE(fault.fired());
  }
  EXPECT_EQ(driver_.BoxTexts(), Strings{kNotSaved});
  // The failed save leaves the rule in the list as well.
  EXPECT_EQ(Names().size(), 3u);
}

TEST_F(RulePageTest, FieldSelectorShowsTheChosenColumnsOnThisListOnly) {
  page_->OnFieldSelector();
  Strings shown;
  list().GetShownColumnNames(&shown);
  EXPECT_EQ(shown, (Strings{"名字", "金额"}));
  const ListCtrlUI* stored = user_->find_list_ctrl_ui(list().GetStateKey());
  ASSERT_NE(stored, nullptr);
  // The stored layout still has its eight visible columns, so the choice went to the control and
  // not to the user's settings.
  EXPECT_EQ(stored->list_ctr.vec_visible_col.size(), 8u);
}

TEST_F(RulePageTest, TheFormPassesTheLint) { EXPECT_EQ(ui::UiFormLint::Check(176), Strings{}); }

}  // namespace
