// A date and time typed into a bill's 时间 is the bill's time. Typing over
// the whole field once kept the shown year (select all, "2024-03-05 09:30"
// stored 2026-03-05 09:30), and with only the year selected each separator
// moved the next part one field too far: only the arrow keys changed the
// year, so bills typed for earlier years were stored in this one.

#include <gtest/gtest.h>

#include <string>

#include "base/time/time_format.h"
#include "biz_fa_src/testing/user_bills.h"
#include "gui/shell/testing/form_pages_fixture.h"
#include "tables/bill_file/tb_bill_record.h"
#include "ui/windows/ui_defs.h"

namespace {

constexpr int kTime = 1039, kMoney = 1038, kList = 1041;
constexpr int kAdd = 1016;  // 新增 on the entry page, 新增并继续 in the pop-up
constexpr int kPopupForm = 152;

// What the typing goes over: the whole field, or its year only.
enum class Over { kAll, kYear };

class TypedTimesTest : public shell_test::FormPagesTest {
 protected:
  void SetUp() override {
    FormPagesTest::SetUp();
    BillRecord bill = zel_test::DefaultBill(-1);
    ASSERT_EQ(user_->add_bill_record(&bill), 0);  // a row for the bill pop-up
    entry_ = Page(1);
    FillExpenseForm();
  }

  // Types `typed` into the 时间 of the form the driver points at, as a
  // person does: the field picked by keys, then Tab.
  void TypeTime(Over over, const char* typed) {
    ASSERT_TRUE(driver_.KeyClick(kTime, ui::VK_HOME));
    if (over == Over::kAll) {
      driver_.KeyClick(kTime, 'A', ui::MK_CONTROL);
    } else {
      for (int i = 0; i < 4; ++i) driver_.KeyClick(kTime, ui::VK_RIGHT, ui::MK_SHIFT);
    }
    ASSERT_TRUE(driver_.TypeText(kTime, reinterpret_cast<const char8_t*>(typed)));
    ASSERT_TRUE(driver_.KeyClick(kTime, ui::VK_TAB));
  }
  // The time of the newest bill, to the minute, as "YYYY-MM-DD hh:mm".
  std::string NewestBillTime() {
    const CTBBillRecord* bills = user_->get_ptr_bill_record();
    const TB_BillRecord* newest = nullptr;
    for (int32_t id = 1; id <= 100; ++id)
      if (const TB_BillRecord* bill = bills->FindById(id)) newest = bill;
    if (newest == nullptr) return "";
    const int32_t t_time = newest->t_time;
    return base::FormatDateTime(t_time, false).substr(0, 16);
  }

  CDlgBase* entry_ = nullptr;
};

// Keys typed past the minutes, and a day that does not exist, once changed
// the time too ("09:307" stored 09:07, "2023-02-29" 2023-02-28); they
// change nothing now.
TEST_F(TypedTimesTest, ABillIsStoredAtTheTimeTypedIntoItsTimeField) {
  // The time stored: `stored`, else the time shown before the typing (with
  // the typed year where `year` is set).
  const struct {
    Over over;
    const char* typed;
    const char* stored;
    const char* year;
  } kCases[] = {
      {Over::kAll, "2024-03-05 09:30", "2024-03-05 09:30", nullptr},
      {Over::kAll, "2023-12-31 23:59", "2023-12-31 23:59", nullptr},
      {Over::kYear, "2020", nullptr, "2020"},  // a leap year: every shown day is one
      {Over::kYear, "2021-07-08 06:05", "2021-07-08 06:05", nullptr},
      {Over::kAll, "2024-03-05 09:307", "2024-03-05 09:30", nullptr},
      {Over::kAll, "2024-03-05 09:30:45", "2024-03-05 09:30", nullptr},
      {Over::kAll, "2023-02-29 10:00", nullptr, nullptr},
  };
  const auto expect = [&](const auto& c) {
    if (c.stored != nullptr) return std::string(c.stored);
    const std::string before = driver_.Text(kTime);
    return c.year != nullptr ? c.year + before.substr(4) : before;
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.typed);
    // The entry page's 新增.
    driver_.SetTarget(entry_);
    driver_.Find(kMoney)->SetWindowText("12.50");
    std::string expected = expect(c);
    TypeTime(c.over, c.typed);
    EXPECT_EQ(driver_.Text(kTime), expected);
    ASSERT_TRUE(driver_.Click(kAdd));
    EXPECT_EQ(NewestBillTime(), expected) << "entry page";

    // The bill pop-up's 新增并继续, over a bill of another time.
    driver_.ExpectDialog(kPopupForm, [&](ui::CUiDialog&) {
      expected = expect(c);
      TypeTime(c.over, c.typed);
      driver_.Click(kAdd);
      driver_.CloseBox();
    });
    ASSERT_TRUE(driver_.DoubleClickRow(kList, 0));
    EXPECT_EQ(NewestBillTime(), expected) << "bill pop-up";
  }
}

}  // namespace
