// The single-entity headers on a fresh set: the shipped formats show the
// entity's name where a hit test finds it and its figures whole, the
// values reach a format in their order and kinds, and the rule page's head
// sums its rule's bills.

#include "gui/zel_gui_dis_func/pages/entity_header_display.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "gui/zel_gui_dis_func/testing/render_pages_fixture.h"
#include "md/accounting_db_def.h"
#include "md/accounting_dto.h"
#include "ui/drawing/ui_graphics.h"
#include "ui/drawing/ui_mem_dc.h"

namespace {

using render_pages_test::CRecordingScriptWnd;
using render_pages_test::OneCellFormat;

class EntityHeaderTest : public render_pages_test::RenderPagesTest {
 protected:
  void SetUp() override {
    RenderPagesTest::SetUp();
    ShowWindow(&window_);
  }
  void TearDown() override {
    pool().UnsubscribeAll(&window_);
    RenderPagesTest::TearDown();
  }
  // Draws the header of (kind, id) afresh.
  void Bind(EntityHeader kind, int32_t id) {
    pool().UnsubscribeAll(&window_);
    window_.texts.clear();
    SubscribeEntityHeader(&pool(), &window_, kind, id);
  }
  int32_t AddAccount(const char* name) {
    AccountingAccount account{};
    std::snprintf(account.name, sizeof(account.name), "%s", name);
    EXPECT_EQ(user_->add_accounting_ac(&account), 0);
    return account.id;
  }

  CRecordingScriptWnd window_;
};

TEST_F(EntityHeaderTest, EachShippedFormatShowsTheNameWhereAHitTestFindsIt) {
  OpenBookWith({});
  const int32_t account = AddAccount("测试名");
  AccPerson person{};
  std::snprintf(person.name, sizeof(person.name), "%s", "测试名");
  ASSERT_EQ(user_->add_acc_person(&person), 0);
  BillType category{};
  std::snprintf(category.name, sizeof(category.name), "%s", "测试名");
  std::snprintf(category.parent_bill_type, sizeof(category.parent_bill_type), "%s", "餐饮");
  category.type = BT_TYPE_EXPENSE;
  ASSERT_EQ(user_->add_bill_type(&category), 0);
  const int32_t project = AddProject("测试名", "日常项目");

  const struct {
    EntityHeader kind;
    int32_t id;
  } kCases[] = {{EntityHeader::kAccount, account},
                {EntityHeader::kPerson, person.id},
                {EntityHeader::kBillType, category.id},
                {EntityHeader::kProject, project}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    Bind(c.kind, c.id);
    const CRecordingScriptWnd::Drawn* name = nullptr;
    for (const auto& drawn : window_.texts) {
      if (drawn.text == "测试名") name = &drawn;
    }
    ASSERT_NE(name, nullptr) << ::testing::PrintToString(window_.Texts());
    const RenderRect& b = name->bounds;
    const PrintedElement* hit = window_.GetRenderEngine().HitTest((b.left + b.right) / 2, (b.top + b.bottom) / 2);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->bounds.left, b.left);
    EXPECT_EQ(hit->bounds.top, b.top);
    EXPECT_EQ(hit->bounds.right, b.right);
    EXPECT_EQ(hit->bounds.bottom, b.bottom);
  }
}

TEST_F(EntityHeaderTest, ACategoryPassesItsKindWordAndItsTotalAsAPositiveAmount) {
  WriteFile("./rs/fmt/single_bill_type.rs", OneCellFormat("%s|%s|%s|%.2lf"));
  OpenBookWith({gui_data_test::TableBill(-100, 1000, 2), gui_data_test::TableBill(-50, 2000, 2),
                gui_data_test::TableBill(80, 3000, 1)});
  Bind(EntityHeader::kBillType, 2);
  EXPECT_EQ(window_.Texts(), std::vector<std::string>{"./pic/__single_head.png|支出|餐饮|150.00"});
  Bind(EntityHeader::kBillType, 1);
  EXPECT_EQ(window_.Texts(), std::vector<std::string>{"./pic/__single_head.png|收入|工资|80.00"});
}

TEST_F(EntityHeaderTest, AnAccountPassesItsIncomeAndExpenseAndANameWithAQuoteRendersWhole) {
  WriteFile("./rs/fmt/single_acc.rs", OneCellFormat("%s|%s|%.2lf|%.2lf"));
  OpenBookWith({gui_data_test::TableBill(100, 1000, 1), gui_data_test::TableBill(-40, 2000, 2)});
  Bind(EntityHeader::kAccount, 1);
  // The expense unsigned, as the bill lists show it.
  EXPECT_EQ(window_.Texts(), std::vector<std::string>{"./pic/__single_head.png|现金账户|100.00|40.00"});

  // A typed quote or backslash stays inside the name's string.
  std::filesystem::remove("./rs/fmt/single_acc.rs");
  std::filesystem::copy_file(ShippedFile("rs/fmt/single_acc.rs"), "./rs/fmt/single_acc.rs");
  const int32_t quoted = AddAccount("A\") ; print(\"x\\");
  Bind(EntityHeader::kAccount, quoted);
  const std::vector<std::string> texts = window_.Texts();
  EXPECT_NE(std::find(texts.begin(), texts.end(), "A\") ; print(\"x\\"), texts.end())
      << ::testing::PrintToString(texts);
  EXPECT_EQ(std::find(texts.begin(), texts.end(), "x"), texts.end());
}

// Fault guarded: on the narrowest page a 12-digit total wrapped out of its
// cell, so the head read "支出:" with no number, and the name's cell
// shrank to nothing; the expense also showed with a minus sign that the
// bill lists never show.
TEST_F(EntityHeaderTest, EveryHeadShowsItsNameAndItsFiguresWholeOnTheNarrowestPage) {
  OpenBookWith({gui_data_test::TableBill(98765432109.87, 1000, 1), gui_data_test::TableBill(-123456789012, 2000, 2)});
  constexpr int kNarrowest = 330;  // the header of a page in the smallest main window
  window_.MoveWindow(ui::UiRect{0, 0, kNarrowest, 116});
  ui::CUiMemDC dc(1, 1);
  const ui::CUiGraphics graphics(dc);
  const struct {
    EntityHeader kind;
    int32_t id;
    const char* name;
    std::vector<std::string> figures;
  } kCases[] = {
      {EntityHeader::kAccount, 1, "现金账户", {"收入: 98765432109.87", "支出: 123456789012.00"}},
      {EntityHeader::kPerson, 1, "张三", {"收入: 98765432109.87", "支出: 123456789012.00"}},
      {EntityHeader::kProject, 1, "日常项目", {"收入: 98765432109.87", "支出: 123456789012.00"}},
      {EntityHeader::kBillType, 2, "餐饮", {"合计: 123456789012.00"}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    Bind(c.kind, c.id);
    std::vector<std::string> wanted = c.figures;
    wanted.insert(wanted.begin(), c.name);
    for (const std::string& text : wanted) {
      const auto drawn = std::find_if(window_.texts.begin(), window_.texts.end(),
                                      [&](const CRecordingScriptWnd::Drawn& d) { return d.text == text; });
      ASSERT_NE(drawn, window_.texts.end()) << text << " in " << ::testing::PrintToString(window_.Texts());
      const RenderRect& b = drawn->bounds;
      const float whole = graphics.MeasureString(text.c_str(), ui::UiFontFace{"宋体", 12}).width;
      EXPECT_GE(b.left, 0) << text;
      EXPECT_LE(b.right, kNarrowest) << text;
      EXPECT_GE(static_cast<float>(b.Width()) + 1, whole) << text;  // its box was not cut
    }
  }
}

// The rule page's head draws from the page's bill list item: the rule's
// name and the sums of every bill it recorded, the expense unsigned.
TEST_F(EntityHeaderTest, ARulesHeadShowsItsNameAndTheSumsOfItsBills) {
  WriteFile("./rs/fmt/single_acc.rs", OneCellFormat("%s|%s|%.2lf|%.2lf"));
  BRAutomation rule = gui_data_test::FutureRule("房租", -1200, static_cast<int32_t>(std::time(nullptr)));
  OpenBookWith({});
  ASSERT_EQ(user_->add_br_automation(&rule), 0);
  auto by_rule = [&rule](double money) {
    TB_BillRecord bill = gui_data_test::TableBill(money, 1000);
    bill.entity_flag = FLAG_BY_AUTOMATION;
    bill.create_by = rule.id;
    return bill;
  };
  OpenBookWith({by_rule(-1200), by_rule(-1200), by_rule(300), gui_data_test::TableBill(-5, 1000)});
  const int32_t batch = pool().BeginUpdate();
  auto* bills =
      static_cast<VEC_BillRecord*>(pool().ModifyData(batch, MdClassOf<VEC_BillRecord>(), "自动记账-房租", nullptr));
  ASSERT_NE(bills, nullptr);
  bills->filter.br_automation = rule.id;
  pool().EndUpdate(batch);
  window_.texts.clear();
  SubscribeRuleHeader(&pool(), &window_, "自动记账-房租");
  driver_.Flush();
  EXPECT_EQ(window_.Texts(), std::vector<std::string>{"./pic/__single_head.png|房租|300.00|2400.00"});

  // Fault guarded: a head drawn inside the publication of a delete asked the
  // user object, busy with that delete, for the rule and its bills, and
  // showed no name and 0.00.
  window_.texts.clear();
  ASSERT_EQ(user_->delete_bill_record(1), 0);
  driver_.Flush();
  ASSERT_FALSE(window_.texts.empty());
  EXPECT_EQ(window_.Texts().back(), "./pic/__single_head.png|房租|300.00|1200.00");
}

}  // namespace
