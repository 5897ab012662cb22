#include "ui/controls/ui_date_time.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/testing/scoped_time_zone.h"
#include "base/time/time_calc.h"
#include "base/time/time_format.h"
#include "base/time/time_zone.h"
#include "ui/controls/ui_edit.h"
#include "ui/testing/ui_test_driver.h"
#include "ui/windows/ui_defs.h"
#include "ui/windows/ui_form.h"

namespace ui {
namespace {

constexpr int kPicker = 1039;

class PickerParent : public CUiWindow {
 public:
  std::vector<int> codes;

 protected:
  bool OnNotify(int id, UiNotify& notify) override {
    if (id == kPicker) codes.push_back(notify.code);
    return true;
  }
};

class UiDateTimeTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(parent_.Create(nullptr, 0, "picker", UiRect{0, 0, 300, 100}));
    ASSERT_TRUE(picker_.CreateFromItem(&parent_, UiFormItem{kPicker, UiItemKind::kCustom, "", {8, 8, 208, 32}}));
    driver_.SetTarget(&parent_);
    driver_.Flush();
  }

  zel_test::ScopedTimeZone zone_{"Asia/Shanghai"};
  CUiTestDriver driver_;
  PickerParent parent_;
  CUiDateTime picker_;
};

TEST_F(UiDateTimeTest, ShowsTheMomentInLocalTimeAfterThePicture) {
  struct Case {
    const char* picture;
    int64_t seconds;
    const char* shown;
  } cases[] = {
      {"yyy-MM-dd HH:mm", 0, "1970-01-01 08:00"},
      {"yyy-MM-dd HH:00", 59 * 60, "1970-01-01 08:00"},
      {"yyy-MM-dd HH:00:00", 3600 + 59, "1970-01-01 09:00:00"},
      {"yy/M/d H:m:s", 86400 * 40 + 5, "70/2/10 8:0:5"},
      {"'at' HH 'o''clock'", 0, "at 08 o'clock"},
      {"yyy年M月d日", 0, "1970年1月1日"},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(picker_.SetFormat(c.picture));
    ASSERT_TRUE(picker_.SetTime(c.seconds)) << c.picture;
    EXPECT_EQ(picker_.GetWindowText(), c.shown) << c.picture;
    int64_t held = -1;
    ASSERT_TRUE(picker_.GetTime(&held));
    EXPECT_EQ(held, c.seconds) << c.picture << ": hidden fields are kept";
  }
  EXPECT_TRUE(parent_.codes.empty());
}

TEST_F(UiDateTimeTest, DateCtrlToTimeGivesTheMomentOrItsShiftedValue) {
  ASSERT_TRUE(picker_.SetTime(1273100888));  // 2010-05-06 07:08:08 local
  EXPECT_EQ(DateCtrlToTime(picker_, true), 1273100888);
  EXPECT_EQ(DateCtrlToTime(picker_, false), base::MakeTime(2010, 5, 6, 7, 8, 8));
  CUiDateTime unmade;
  EXPECT_EQ(DateCtrlToTime(unmade, false), 0);
}

// Regression: the picker went to 9999 and DateCtrlToTime wrapped a time
// past 2038 into a negative one.
TEST_F(UiDateTimeTest, RangeIsWhatThe32BitTimeFieldsHold) {
  const int64_t bias = base::TimeZoneBiasSeconds();
  const int64_t first = -2147472000;  // 1901-12-14 00:00:00
  const int64_t last = 2147471999;    // 2038-01-18 23:59:59
  EXPECT_TRUE(picker_.SetTime(last + bias));
  EXPECT_EQ(DateCtrlToTime(picker_, false), last);
  EXPECT_FALSE(picker_.SetTime(last + bias + 1));
  EXPECT_TRUE(picker_.SetTime(first + bias));
  EXPECT_EQ(DateCtrlToTime(picker_, false), first);
  EXPECT_FALSE(picker_.SetTime(first + bias - 1));

  // The user cannot type a later year in.
  picker_.SetFormat("yyy-MM-dd HH:mm:ss");
  driver_.SetPickerText(kPicker, "2040-01-01 00:00:00");
  EXPECT_EQ(DateCtrlToTime(picker_, false), first);
  ASSERT_TRUE(driver_.SetPickerText(kPicker, "2038-01-18 23:14:00"));
  EXPECT_EQ(DateCtrlToTime(picker_, false), base::MakeTime(2038, 1, 18, 23, 14, 0));

  // West of Greenwich the raw moment of the last day passes 2038-01-19
  // 03:14:07 UTC: the documented failure, never a wrapped time.
  zel_test::ScopedTimeZone west("America/New_York");
  ASSERT_TRUE(picker_.SetTime(last + base::TimeZoneBiasSeconds()));
  EXPECT_EQ(DateCtrlToTime(picker_, true), 0);
  EXPECT_EQ(DateCtrlToTime(picker_, false), last);
}

TEST_F(UiDateTimeTest, OneUserEditNotifiesOnceAndCodeNever) {
  picker_.SetFormat("yyy-MM-dd HH:mm");
  picker_.SetTime(0);
  ASSERT_TRUE(driver_.SetPickerText(kPicker, "2010-05-06 07:08"));
  EXPECT_EQ(parent_.codes, std::vector<int>{DTN_DATETIMECHANGE});
  EXPECT_EQ(DateCtrlToTime(picker_, false), base::MakeTime(2010, 5, 6, 7, 8, 0));
  picker_.SetTime(0);
  picker_.SetFormat("yyy");
  EXPECT_EQ(parent_.codes.size(), 1u);
}

// How a person picks what the typing goes over.
enum class Typing { kOverAll, kOverTheYear, kIntoTheDay };

// Regression: typing over the whole field kept the shown year (select all,
// "2024-03-05 09:30" gave 2026-03-05 09:30), and with only the year
// selected each separator typed after a full field moved one field too far
// ("2024-03-05" put 03 into the day).
TEST_F(UiDateTimeTest, TakesADateAndTimeTypedAsShown) {
  CUiEdit next;  // where Tab takes the focus
  ASSERT_TRUE(next.CreateFromItem(&parent_, UiFormItem{1005, UiItemKind::kEdit, "", {8, 40, 208, 64}}));
  picker_.SetFormat("yyy-MM-dd HH:mm");
  const struct {
    Typing typing;
    const char* typed;
    const char* shown;
  } kCases[] = {
      {Typing::kOverAll, "2024-03-05 09:30", "2024-03-05 09:30"},
      {Typing::kOverAll, "2024-3-5 9:30", "2024-03-05 09:30"},
      {Typing::kOverAll, "1999-1-1 1:5", "1999-01-01 01:05"},
      {Typing::kOverTheYear, "2024", "2024-06-07 18:11"},
      {Typing::kOverTheYear, "2024-03-05 09:30", "2024-03-05 09:30"},
      {Typing::kIntoTheDay, "15", "2026-06-15 18:11"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.typed);
    ASSERT_TRUE(picker_.SetTime(base::MakeTime(2026, 6, 7, 18, 11, 0) + base::TimeZoneBiasSeconds()));
    ASSERT_TRUE(driver_.KeyClick(kPicker, VK_HOME));
    switch (c.typing) {
      case Typing::kOverAll: driver_.KeyClick(kPicker, 'A', MK_CONTROL); break;
      case Typing::kOverTheYear:
        for (int i = 0; i < 4; ++i) driver_.KeyClick(kPicker, VK_RIGHT, MK_SHIFT);
        break;
      case Typing::kIntoTheDay:  // the cursor before the day's first digit
        for (int i = 0; i < 8; ++i) driver_.KeyClick(kPicker, VK_RIGHT);
        break;
    }
    ASSERT_TRUE(driver_.TypeText(kPicker, reinterpret_cast<const char8_t*>(c.typed)));
    ASSERT_TRUE(driver_.KeyClick(kPicker, VK_TAB));
    EXPECT_EQ(picker_.GetWindowText(), c.shown);
    EXPECT_EQ(base::FormatDateTime(DateCtrlToTime(picker_, false), false).substr(0, 16), c.shown);
  }
}

// The pictures of whole hours end in text of their own: typed as shown, it
// leaves the hour as typed.
TEST_F(UiDateTimeTest, TextAfterTheLastFieldIsTypedAsShown) {
  CUiEdit next;  // where Tab takes the focus
  ASSERT_TRUE(next.CreateFromItem(&parent_, UiFormItem{1005, UiItemKind::kEdit, "", {8, 40, 208, 64}}));
  const struct {
    const char* picture;
    const char* typed;
  } kCases[] = {
      {"yyy-MM-dd HH:00", "2024-03-05 09:00"},
      {"yyy-MM-dd HH:00:00", "2024-03-05 09:00:00"},
      {"yyy-MM-dd HH:00", "2024-3-5 9:00"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.typed);
    ASSERT_TRUE(picker_.SetFormat(c.picture));
    ASSERT_TRUE(picker_.SetTime(base::MakeTime(2026, 6, 7, 18, 11, 0) + base::TimeZoneBiasSeconds()));
    driver_.KeyClick(kPicker, 'A', MK_CONTROL);
    ASSERT_TRUE(driver_.TypeText(kPicker, reinterpret_cast<const char8_t*>(c.typed)));
    ASSERT_TRUE(driver_.KeyClick(kPicker, VK_TAB));
    EXPECT_EQ(base::FormatDateTime(DateCtrlToTime(picker_, false), false).substr(0, 13), "2024-03-05 09");
  }
}

// Regression: keys typed past the picture's last field went back into it.
// Where "HH:00" shows whole hours the minutes typed became the hour
// ("2024-03-05 09:30" gave 00:00, "23:59" gave 09:00), and where minutes
// end the picture an extra digit typed over them ("09:307" gave 09:07,
// "09:30:45" 09:45). They change nothing now, and the field says so. The
// keys come as from a keyboard, Shift on its own before ":": Shift once
// ended the typing, and the ":30" after it was taken as typing anew.
TEST_F(UiDateTimeTest, KeysTypedPastTheLastFieldChangeNothingAndTheFieldSaysSo) {
  CUiEdit next;  // where Tab takes the focus
  ASSERT_TRUE(next.CreateFromItem(&parent_, UiFormItem{1005, UiItemKind::kEdit, "", {8, 40, 208, 64}}));
  const struct {
    const char* picture;
    const char* typed;
    const char* shown;
    const char* note;  // also the field's tool tip; empty: none
  } kCases[] = {
      {"yyy-MM-dd HH:00", "2024-03-05 09:30", "2024-03-05 09:00", "本栏只记到小时, 多输入的“30”未取"},
      {"yyy-MM-dd HH:00", "2026-12-31 23:59", "2026-12-31 23:00", "本栏只记到小时, 多输入的“59”未取"},
      {"yyy-MM-dd HH:00", "2024-03-05 09:00:00", "2024-03-05 09:00", "本栏只记到小时, 多输入的“:00”未取"},
      {"yyy-MM-dd HH:00", "2024-03-05 09:00", "2024-03-05 09:00", ""},  // a new typing: the note goes
      {"yyy-MM-dd HH:00:00", "2024-03-05 09:30", "2024-03-05 09:00:00", "本栏只记到小时, 多输入的“30”未取"},
      {"yyy-MM-dd HH:mm", "2024-03-05 09:307", "2024-03-05 09:30", "本栏只记到分钟, 多输入的“7”未取"},
      {"yyy-MM-dd HH:mm", "2024-03-05 09:30:45", "2024-03-05 09:30", "本栏只记到分钟, 多输入的“:45”未取"},
      {"yyy-MM-dd HH:mm", "2024-3-5 9:5", "2024-03-05 09:05", ""},
      {"yyy-MM-dd", "2024-03-05 10:00", "2024-03-05", "本栏只记到日, 多输入的“ 10:00”未取"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.typed);
    ASSERT_TRUE(picker_.SetFormat(c.picture));
    ASSERT_TRUE(picker_.SetTime(base::MakeTime(2026, 6, 7, 18, 11, 0) + base::TimeZoneBiasSeconds()));
    ASSERT_TRUE(driver_.TypeIntoPicker(kPicker, reinterpret_cast<const char8_t*>(c.typed)));
    EXPECT_EQ(picker_.GetWindowText(), c.shown);
    EXPECT_EQ(driver_.ToolTip(kPicker), c.note);
  }
  // A refused key tells the parent of no change.
  ASSERT_TRUE(picker_.SetFormat("yyy-MM-dd HH:mm"));
  ASSERT_TRUE(driver_.TypeIntoPicker(kPicker, u8"2024-03-05 09:30"));
  const size_t told = parent_.codes.size();
  driver_.KeyClick(kPicker, VK_END);
  ASSERT_TRUE(driver_.TypeText(kPicker, u8"0"));
  ASSERT_TRUE(driver_.TypeText(kPicker, u8"7"));
  EXPECT_EQ(picker_.GetWindowText(), "2024-03-05 09:07") << "a new typing in the last field types over it";
  const size_t typed_over = parent_.codes.size();
  EXPECT_GT(typed_over, told);
  ASSERT_TRUE(driver_.TypeText(kPicker, u8"5"));
  EXPECT_EQ(picker_.GetWindowText(), "2024-03-05 09:07");
  EXPECT_EQ(parent_.codes.size(), typed_over);
}

// The note outlives the Tab that ends the typing, so a person who typed on
// sees it, and goes with the next key typed elsewhere or a click.
TEST_F(UiDateTimeTest, TheNoteStaysPastTabAndGoesWithTheNextKeyElsewhereOrAClick) {
  CUiEdit next;  // where Tab takes the focus
  ASSERT_TRUE(next.CreateFromItem(&parent_, UiFormItem{1005, UiItemKind::kEdit, "", {8, 40, 208, 64}}));
  picker_.SetFormat("yyy-MM-dd HH:mm");
  const std::string note = "本栏只记到分钟, 多输入的“7”未取";
  ASSERT_TRUE(driver_.TypeIntoPicker(kPicker, u8"2024-03-05 09:307"));
  EXPECT_EQ(driver_.ToolTip(kPicker), note);
  ASSERT_TRUE(driver_.TypeText(1005, u8"x"));
  EXPECT_EQ(driver_.ToolTip(kPicker), "");
  ASSERT_TRUE(driver_.TypeIntoPicker(kPicker, u8"2024-03-05 09:307"));
  EXPECT_EQ(driver_.ToolTip(kPicker), note);
  ASSERT_TRUE(driver_.Press(1005, UiPoint{4, 4}));
  EXPECT_EQ(driver_.ToolTip(kPicker), "");
}

// Regression: a day its month does not have was moved to the month's last
// ("2023-02-29" showed 2023-02-28), and a digit a field could not take was
// typed over it ("2024-13-05" gave March). The typing changes nothing now:
// the field goes back to what it held before it, and says so.
TEST_F(UiDateTimeTest, ADayOrAnyValueThatDoesNotExistChangesNothingAndTheFieldSaysSo) {
  CUiEdit next;  // where Tab takes the focus
  ASSERT_TRUE(next.CreateFromItem(&parent_, UiFormItem{1005, UiItemKind::kEdit, "", {8, 40, 208, 64}}));
  picker_.SetFormat("yyy-MM-dd HH:mm");
  // What the typing goes over: the whole field, or the one field at `at`
  // (the year at 0, the month at 5).
  constexpr int kAll = -1;
  const struct {
    int day_before;  // of 2026-01, 18:11
    int at;
    const char* typed;
    const char* shown;
    const char* note;
  } kCases[] = {
      {7, kAll, "2023-02-29", "2026-01-07 18:11", "2023年2月没有29日, 本栏未改"},
      {7, kAll, "2023-02-29 10:00", "2026-01-07 18:11", "2023年2月没有29日, 本栏未改"},
      {7, kAll, "2026-04-31 10:00", "2026-01-07 18:11", "2026年4月没有31日, 本栏未改"},
      {7, kAll, "2026-02-30 10:00", "2026-01-07 18:11", "2026年2月没有30日, 本栏未改"},
      {7, kAll, "2024-13-05 10:00", "2026-01-07 18:11", "没有13月, 本栏未改"},
      {7, kAll, "2024-03-05 25:00", "2026-01-07 18:11", "没有25点, 本栏未改"},
      {7, kAll, "2024-03-05 09:75", "2026-01-07 18:11", "没有75分, 本栏未改"},
      {7, kAll, "2040-01-01 10:00", "2026-01-07 18:11", "年份须在1901至2038之间, 本栏未改"},
      {7, kAll, "2024-02-29 10:00", "2024-02-29 10:00", ""},
      {31, 5, "02", "2026-01-31 18:11", "2026年2月没有31日, 本栏未改"},  // no day typed after the month
      {31, 5, "02-15", "2026-02-15 18:11", ""},
      {31, kAll, "2026-02-15 10:00", "2026-02-15 10:00", ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.typed);
    ASSERT_TRUE(picker_.SetTime(base::MakeTime(2026, 1, c.day_before, 18, 11, 0) + base::TimeZoneBiasSeconds()));
    if (c.at == kAll) {
      ASSERT_TRUE(driver_.TypeIntoPicker(kPicker, reinterpret_cast<const char8_t*>(c.typed)));
    } else {
      driver_.KeyClick(kPicker, VK_HOME);
      for (int i = 0; i < c.at; ++i) driver_.KeyClick(kPicker, VK_RIGHT);
      for (int i = 0; i < 2; ++i) driver_.KeyClick(kPicker, VK_RIGHT, MK_SHIFT);
      ASSERT_TRUE(driver_.TypeText(kPicker, reinterpret_cast<const char8_t*>(c.typed)));
      ASSERT_TRUE(driver_.KeyClick(kPicker, VK_TAB));
    }
    EXPECT_EQ(picker_.GetWindowText(), c.shown);
    EXPECT_EQ(driver_.ToolTip(kPicker), c.note);
  }
  // The field taken back after a year the day is missing from.
  ASSERT_TRUE(picker_.SetTime(base::MakeTime(2024, 2, 29, 18, 11, 0) + base::TimeZoneBiasSeconds()));
  driver_.KeyClick(kPicker, VK_HOME);
  for (int i = 0; i < 4; ++i) driver_.KeyClick(kPicker, VK_RIGHT, MK_SHIFT);
  ASSERT_TRUE(driver_.TypeText(kPicker, u8"2023"));
  ASSERT_TRUE(driver_.KeyClick(kPicker, VK_TAB));
  EXPECT_EQ(picker_.GetWindowText(), "2024-02-29 18:11");
  EXPECT_EQ(driver_.ToolTip(kPicker), "2023年2月没有29日, 本栏未改");
}

TEST_F(UiDateTimeTest, TheArrowKeysStepTheFieldTheCursorIsIn) {
  picker_.SetFormat("yyy-MM-dd HH:mm");
  ASSERT_TRUE(picker_.SetTime(base::MakeTime(2026, 6, 7, 18, 11, 0) + base::TimeZoneBiasSeconds()));
  driver_.KeyClick(kPicker, VK_HOME);
  driver_.KeyClick(kPicker, VK_UP);
  driver_.KeyClick(kPicker, VK_UP);
  EXPECT_EQ(picker_.GetWindowText(), "2028-06-07 18:11");
  driver_.KeyClick(kPicker, VK_DOWN);
  EXPECT_EQ(DateCtrlToTime(picker_, false), base::MakeTime(2027, 6, 7, 18, 11, 0));
}

}  // namespace
}  // namespace ui
