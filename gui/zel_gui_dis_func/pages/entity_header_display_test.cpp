// The single-entity headers on a fresh set: the shipped formats show the
// entity's name where a hit test finds it, and the values reach a format
// in their order and kinds.

#include "gui/zel_gui_dis_func/pages/entity_header_display.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "gui/zel_gui_dis_func/testing/render_pages_fixture.h"
#include "md/accounting_db_def.h"
#include "md/accounting_dto.h"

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
  EXPECT_EQ(window_.Texts(), std::vector<std::string>{"./pic/__single_head.png|现金账户|100.00|-40.00"});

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

}  // namespace
