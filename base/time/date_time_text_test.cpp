/*
 * Checks the date and time text writer against printf and against fixed texts. The first test
 * takes printf's output as the standard and runs the forms over ordinary, out-of-range and extreme
 * fields, through both the string-returning call and the buffer-filling one. The second pins down
 * what a caller gets when the buffer is too small, of size 0 or null, and the third checks the
 * step from a struct tm to the writer's own fields.
 */
#include "base/time/date_time_text.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <ctime>
#include <string>

namespace base {
namespace {

// What printf makes of the fields in the form's format.
std::string Printed(DateTimeForm form, const DateTimeFields& f) {
  // Six ints of up to 11 characters and five separators make 71, so 128 bytes leave the reference
  // text uncut.
  char text[128];
  switch (form) {
    case DateTimeForm::kDateTime:
      snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", f.year, f.month, f.day, f.hour, f.minute, f.second);
      break;
    case DateTimeForm::kDateTimeHM:
      snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", f.year, f.month, f.day, f.hour, f.minute);
      break;
    case DateTimeForm::kDateTimeDots:
      snprintf(text, sizeof text, "%04d-%02d-%02d %02d.%02d.%02d", f.year, f.month, f.day, f.hour, f.minute, f.second);
      break;
    case DateTimeForm::kDateTimeDashes:
      snprintf(text, sizeof text, "%04d-%02d-%02d %02d-%02d-%02d", f.year, f.month, f.day, f.hour, f.minute, f.second);
      break;
    case DateTimeForm::kDate: snprintf(text, sizeof text, "%04d-%02d-%02d", f.year, f.month, f.day); break;
    case DateTimeForm::kClock: snprintf(text, sizeof text, "%02d:%02d:%02d", f.hour, f.minute, f.second); break;
    case DateTimeForm::kMonthDayClock:
      snprintf(text, sizeof text, "%02d-%02d %02d:%02d:%02d", f.month, f.day, f.hour, f.minute, f.second);
      break;
  }
  return text;
}

TEST(DateTimeText, EveryFormPrintsAsPrintfForAnyFields) {
  const DateTimeForm forms[] = {DateTimeForm::kDateTime,       DateTimeForm::kDateTimeHM, DateTimeForm::kDateTimeDots,
                                DateTimeForm::kDateTimeDashes, DateTimeForm::kDate,       DateTimeForm::kClock,
                                DateTimeForm::kMonthDayClock};
  // Widths are minimums, not limits: 123 under %02d prints as 123, and -1 under %04d as -001. The
  // last row takes the limits of int, where negating INT_MIN as an int would overflow.
  const DateTimeFields fields[] = {
      {2010, 5, 6, 7, 8, 9},     {1900, 1, 0, 0, 0, 0}, {12345, 123, 99, 100, 59, 60},
      {-1, -5, -10, 0, -0, -99}, {7, 0, 1, 2, 3, 4},    {INT_MIN, INT_MAX, INT_MIN, INT_MAX, INT_MIN, INT_MAX},
  };
  for (DateTimeForm form : forms) {
    for (const DateTimeFields& f : fields) {
      const std::string want = Printed(form, f);
      EXPECT_EQ(DateTimeText(form, f), want);
      // Left uninitialised, so the comparison below also shows that the call terminates the text.
      char out[kDateTimeTextRoom];
      EXPECT_EQ(FormatDateTimeText(form, f, out, sizeof out), static_cast<int>(want.size()));
      EXPECT_EQ(out, want);
    }
  }
}

TEST(DateTimeText, ShortBuffersHoldTheCutTextAndAnswerMinusOne) {
  const DateTimeFields f = {2010, 5, 6, 7, 8, 9};
  char out[20];
  EXPECT_EQ(FormatDateTimeText(DateTimeForm::kDateTime, f, out, sizeof out), 19);  // just fits
  EXPECT_STREQ(out, "2010-05-06 07:08:09");
  // With 19 bytes only 18 characters fit beside the terminator, so the last digit drops off.
  EXPECT_EQ(FormatDateTimeText(DateTimeForm::kDateTime, f, out, 19), -1);
  EXPECT_STREQ(out, "2010-05-06 07:08:0");
  EXPECT_EQ(FormatDateTimeText(DateTimeForm::kClock, f, out, 1), -1);
  EXPECT_STREQ(out, "");
  EXPECT_EQ(FormatDateTimeText(DateTimeForm::kClock, f, out, 0), -1);
  EXPECT_EQ(FormatDateTimeText(DateTimeForm::kClock, f, nullptr, 8), -1);
}

TEST(DateTimeText, FieldsOfABreakdownCountYearsAndMonthsFromOne) {
  struct tm parts = {};
  // 110 + 1900 gives 2010 and month 4 + 1 gives May; the minutes stay 0 from the initialiser.
  parts.tm_year = 110;
  parts.tm_mon = 4;
  parts.tm_mday = 6;
  parts.tm_hour = 7;
  EXPECT_EQ(DateTimeText(DateTimeForm::kDateTimeHM, FieldsOfTm(parts)), "2010-05-06 07:00");
}

}  // namespace
}  // namespace base
