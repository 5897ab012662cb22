// The pages bound to the open bill book, each with a record of 日常账本
// chosen, when the person switches 当前账本 to another book in the
// accounting panel. Once the project page's form still showed 阳台 with
// 修改 on after the switch, and 修改 moved 阳台 into the open book without
// a word.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "biz_fa_src/testing/user_bills.h"
#include "biz_fa_src/user/object/zel_user.h"
#include "gui/controls/helpers/ctrl_helper.h"
#include "gui/data/testing/dispatcher_fixture.h"
#include "gui/shell/testing/form_pages_fixture.h"
#include "gui/zel_gui_dis_func/trees/tree_refill_flags.h"
#include "tables/master/tb_project.h"
#include "tables/rules/br_automation.h"
#include "tools/testing/test_support.h"
#include "ui/lists/ui_tree_view.h"

namespace {

constexpr int kDlgEntry = 1, kDlgRules = 3, kDlgProjects = 16, kDlgNavAccounting = 19;
constexpr int kComboBook = 1032;
constexpr int kCmdRuleEdit = 32776, kCmdRuleDelete = 32771;

class BookSwitchTest : public shell_test::FormPagesTest {
 protected:
  void SetUp() override {
    FormPagesTest::SetUp();
    // As the client's start-up makes them: a tree refill is not taken for
    // the person's choice.
    TreeRefillFlags = flags_;
    nav_ = Page(kDlgNavAccounting);
    BillBook trip{};
    zel_test::SetText(trip.name, "旅行账本");
    ASSERT_EQ(user_->create_bill_book(&trip), 0);
    trip_ = trip.id;
    home_ = user_->get_openned_bill_book()->id;
  }
  void TearDown() override {
    FormPagesTest::TearDown();
    TreeRefillFlags = nullptr;
  }
  // The person picks `book` in the panel's 当前账本 and confirms the switch.
  void SwitchTo(const std::string& book) {
    driver_.SetTarget(nav_);
    const std::vector<std::string> items = driver_.Items(kComboBook);
    int index = -1;
    for (size_t i = 0; i < items.size(); ++i) {
      if (items[i] == book) index = static_cast<int>(i);
    }
    ASSERT_GE(index, 0) << book;
    driver_.ExpectMessageBox("跳转到账本: \"" + book + "\"", ui::IDYES);
    ASSERT_TRUE(driver_.ChooseItem(kComboBook, index));
    driver_.Flush();
    ASSERT_EQ(std::string(user_->get_openned_bill_book()->name), book);
  }
  std::string ProjectsOf(int32_t book) {
    std::vector<TB_Project> projects;
    user_->get_ptr_project()->GetByBillBook(book, projects);
    std::string text;
    for (const TB_Project& project : projects) text += std::string(project.name) + ",";
    return text;
  }
  std::string RulesOf(int32_t book) {
    std::vector<TB_BRAutomation> rules;
    user_->get_ptr_br_automation()->GetByBillBook(book, &rules);
    std::string text;
    for (const TB_BRAutomation& rule : rules) text += std::string(rule.name) + "|" + std::to_string(rule.money) + ",";
    return text;
  }

  CDlgBase* nav_ = nullptr;
  int32_t home_ = 0;
  int32_t trip_ = 0;

 private:
  uint8_t flags_[2] = {0, 0};
};

TEST_F(BookSwitchTest, NoPageKeepsARecordOfTheBookSwitchedFrom) {
  struct PageCase {
    const char* what;
    int dlg;
    // Makes a record of 日常账本 and chooses it on the page as the person does.
    std::function<void()> choose;
    // The buttons that act on the chosen record.
    std::vector<int> acting;
    // What must stay as it is in both books.
    std::function<std::string()> stored;
  };
  const PageCase cases[] = {
      {"项目管理",
       kDlgProjects,
       [this] {
         ASSERT_TRUE(driver_.TypeText(1004, u8"阳台"));
         ASSERT_TRUE(driver_.Click(1016));  // 增加: the form shows 阳台, as stored
         ASSERT_EQ(driver_.Text(1004), "阳台");
       },
       {1012, 1011},
       [this] { return ProjectsOf(home_) + "|" + ProjectsOf(trip_); }},
      {"记账",
       kDlgEntry,
       [this] {
         BillRecord bill = zel_test::DefaultBill(-20);
         ASSERT_EQ(user_->add_bill_record(&bill), 0);
         ASSERT_TRUE(driver_.SelectRows(1041, {0}));
       },
       {1025, 1011},
       [] { return zel_test::ReadTextFile("./acc_data/S/bill_record.dat"); }},
      {"自动记账",
       kDlgRules,
       [this] {
         BRAutomation rule = gui_data_test::FutureRule("房租", -10, 1700000000);
         ASSERT_EQ(user_->add_br_automation(&rule), 0);
         ASSERT_TRUE(driver_.SelectRows(1206, {0}));
       },
       {},
       [this] { return RulesOf(home_) + "|" + RulesOf(trip_); }},
  };
  std::vector<CDlgBase*> pages;
  std::vector<std::string> before;
  for (const PageCase& c : cases) {
    SCOPED_TRACE(c.what);
    pages.push_back(Page(c.dlg));
    c.choose();
    driver_.Flush();
    for (int button : c.acting) ASSERT_TRUE(driver_.Enabled(button)) << button;
    before.push_back(c.stored());
  }

  SwitchTo("旅行账本");

  for (size_t i = 0; i < std::size(cases); ++i) {
    const PageCase& c = cases[i];
    SCOPED_TRACE(c.what);
    driver_.SetTarget(pages[i]);
    for (int button : c.acting) {
      EXPECT_FALSE(driver_.Enabled(button)) << button;
      EXPECT_FALSE(driver_.Click(button)) << button;  // and pressed, acts on nothing
    }
    driver_.Flush();
    EXPECT_EQ(c.stored(), before[i]);
  }
  // The project form is empty beside the tree of the open book's projects.
  driver_.SetTarget(pages[0]);
  EXPECT_EQ(driver_.Text(1004), "");
  EXPECT_TRUE(driver_.Enabled(1016));  // 增加 adds to the open book
  const auto* tree = dynamic_cast<ui::CUiTreeView*>(driver_.Find(1030));
  ASSERT_NE(tree, nullptr);
  EXPECT_EQ(CCtrlHelper::FindTreeItemByText(*tree, "阳台", ui::TVI_ROOT), 0);
  // The rules page chooses none of the open book's rules: its menu's 修改
  // and 删除 reach nothing (an editor or a box would fail the test).
  driver_.SetTarget(pages[2]);
  EXPECT_EQ(driver_.SelectedRows(1206), std::vector<int>{});
  for (int command : {kCmdRuleEdit, kCmdRuleDelete}) pages[2]->Post(ui::WM_COMMAND, static_cast<uintptr_t>(command), 0);
  driver_.Flush();
  EXPECT_EQ(cases[2].stored(), before[2]);

  // Back in 日常账本, 阳台 is chosen again from the tree and changed there.
  SwitchTo("日常账本");
  driver_.SetTarget(pages[0]);
  ASSERT_TRUE(
      driver_.ClickTreeItem(1030, CCtrlHelper::FindTreeItemByText(*tree, "阳台", ui::TVI_ROOT), ui::TVHT_ONITEMLABEL));
  EXPECT_EQ(driver_.Text(1004), "阳台");
  EXPECT_TRUE(driver_.Enabled(1012));
}

}  // namespace
