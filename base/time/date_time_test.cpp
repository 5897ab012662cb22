/*
 * Checks calendar arithmetic, text readers, formatters and the zone bias against one another. Two
 * kinds of seconds run through the cases: a true value counts from 1970 in UTC, while a shifted
 * one counts the local clock fields as if they were UTC, which at UTC+8 makes it 28800 larger.
 * MakeTime yields shifted values and supplies the expected results of many later tests, so it is
 * first tied to literal numbers. The zone tests change process-wide state and have to put it back,
 * because the other expectations rely on the runner's zone.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <random>
#include <string>
#include <vector>

#include "base/testing/scoped_time_zone.h"
#include "base/time/date_time_util.h"
#include "base/time/system_time.h"
#include "base/time/time_calc.h"
#include "base/time/time_format.h"
#include "base/time/time_parse.h"

// The test runner pins TZ=Asia/Shanghai (UTC+8, no daylight saving).
namespace base {
namespace {

constexpr int32_t kMay6 = 1273129689;  // 2010-05-06 07:08:09 as a shifted value

TEST(TimeCalc, MakeTimeCountsLocalFieldsAsUtcWithinThe32BitCalendar) {
  // The bias is UTC minus local time, so zones east of Greenwich are negative.
  EXPECT_EQ(TimeZoneBiasSeconds(), -28800);
  EXPECT_EQ(MakeTime(2010, 5, 6, 7, 8, 9), kMay6);
  EXPECT_EQ(MakeTime(2011, 13, 1, 0, 0, 0), MakeTime(2012, 1, 1, 0, 0, 0));  // fields carry over
  // Day 0 is the day before the first of the month, here 29 February of a leap year.
  EXPECT_EQ(MakeTime(2012, 3, 0, 0, 0, 0), MakeTime(2012, 2, 29, 0, 0, 0));
  // 08:00 at UTC+8 is the epoch itself, the earliest local time accepted; its shifted value is
  // 28800, not 0.
  EXPECT_EQ(MakeTime(1970, 1, 1, 8, 0, 0), 28800);
  EXPECT_EQ(MakeTime(1970, 1, 1, 7, 59, 59), -1);         // before the epoch in UTC
  EXPECT_EQ(MakeTime(2038, 1, 19, 11, 14, 7), -1);        // true value fits, shifted one does not
  EXPECT_EQ(MakeTime(2038, 1, 19, 3, 14, 7), INT32_MAX);  // the last shifted second that fits
}

TEST(TimeCalc, MonthBoundsAndLengths) {
  // December is the case where the following month lies in the next year; the end is one second
  // before that month starts.
  EXPECT_EQ(MonthEndOf(2011, 12), 1325375999);
  EXPECT_EQ(MonthEndOf(2011, 12), MakeTime(2012, 1, 1, 0, 0, 0) - 1);
  EXPECT_EQ(MonthStartOf(2012, 2), MakeTime(2012, 2, 1, 0, 0, 0));
  EXPECT_EQ(MonthStart(kMay6), MakeTime(2010, 5, 1, 0, 0, 0));
  EXPECT_EQ(MonthEnd(kMay6), MakeTime(2010, 5, 31, 23, 59, 59));
  // 2000 is a leap year because 400 divides it, and 1900 is not because only 100 does.
  const struct {
    int year, month, days;
  } cases[] = {{2012, 2, 29}, {2011, 2, 28}, {2000, 2, 29}, {1900, 2, 28}, {2011, 12, 31}, {2011, 4, 30}};
  for (const auto& c : cases) EXPECT_EQ(DaysInMonth(c.year, c.month), c.days) << c.year << '-' << c.month;
}

TEST(TimeCalc, TheMonthAfterTheLastIntMonthIsCounted) {
  // Month INT32_MAX of 2000 is July of year 178958970; its next month must
  // not overflow int.
  EXPECT_EQ(DaysInMonth(2000, INT32_MAX), 31);
  // The month exists, but its end lies far outside the 32-bit calendar, which is reported as -1.
  EXPECT_EQ(MonthEndOf(2000, INT32_MAX), -1);
  // Month 361 counted from January 1970 is 360 months, or 30 years, later: January 2000.
  EXPECT_EQ(MonthEndOf(1970, 12 * 30 + 1), MakeTime(2000, 2, 1, 0, 0, 0) - 1);
}

TEST(TimeCalc, QuarterHalfYearAndYearBoundsAroundYearEnds) {
  const int32_t new_years_eve = MakeTime(2011, 12, 31, 23, 59, 59);
  // These two adjacent seconds fall on either side of a quarter, half-year and year boundary at
  // once, so an error of one second shows in the rows below.
  const int32_t new_year = new_years_eve + 1;
  const struct {
    const char* what;
    int32_t got, want;
  } cases[] = {
      {"quarter start, May", QuarterStart(kMay6), MakeTime(2010, 4, 1, 0, 0, 0)},
      {"quarter end, November", QuarterEnd(MakeTime(2011, 11, 15, 12, 0, 0)), new_years_eve},
      {"quarter start, last second", QuarterStart(new_years_eve), MakeTime(2011, 10, 1, 0, 0, 0)},
      {"quarter end, first second", QuarterEnd(new_year), MakeTime(2012, 3, 31, 23, 59, 59)},
      {"half end, June", HalfYearEnd(MakeTime(2011, 6, 30, 10, 0, 0)), MakeTime(2011, 6, 30, 23, 59, 59)},
      {"half end, July", HalfYearEnd(MakeTime(2011, 7, 1, 0, 0, 0)), new_years_eve},
      {"half start, December", HalfYearStart(new_years_eve), MakeTime(2011, 7, 1, 0, 0, 0)},
      {"half start, January", HalfYearStart(new_year), new_year},
      {"year start", YearStart(new_years_eve), MakeTime(2011, 1, 1, 0, 0, 0)},
      {"year end", YearEnd(new_year), MakeTime(2012, 12, 31, 23, 59, 59)},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
}

TEST(TimeCalc, WeeksRunFromSundayToSaturday) {
  // 9 May 2010 is a Sunday, which opens its week, so its start is midnight of the same day and not
  // a week earlier.
  const int32_t sunday = MakeTime(2010, 5, 9, 13, 0, 0);
  EXPECT_EQ(WeekStart(sunday), MakeTime(2010, 5, 9, 0, 0, 0));
  EXPECT_EQ(WeekEnd(MakeTime(2010, 5, 12, 8, 0, 0)), MakeTime(2010, 5, 15, 23, 59, 59));
  // The last second of Saturday still belongs to the week that began on the 9th.
  EXPECT_EQ(WeekStart(MakeTime(2010, 5, 15, 23, 59, 59)), MakeTime(2010, 5, 9, 0, 0, 0));
  EXPECT_TRUE(IsSameDay(MakeTime(2010, 5, 6, 0, 0, 0), MakeTime(2010, 5, 6, 23, 59, 59)));
  EXPECT_FALSE(IsSameDay(MakeTime(2010, 5, 6, 23, 59, 59), MakeTime(2010, 5, 7, 0, 0, 0)));
}

TEST(TimeCalc, CivilDatesAreWhatGmtimeShowsBeforeAndAfter1970) {
  // The day counts sit on edges: -719468 is 1 March of year 0, 11016 and 11017 are 29 February and
  // 1 March 2000, 24855 is the day the signed 32-bit seconds run out, and 2932896 is 31 December
  // 9999.
  for (const int64_t days :
       {int64_t{-719468}, int64_t{-1}, int64_t{0}, int64_t{11016}, int64_t{11017}, int64_t{24855}, int64_t{2932896}}) {
    SCOPED_TRACE(days);
    // The product is formed in 64 bits; the last day gives about 253 billion seconds, far beyond
    // int32.
    const time_t t = static_cast<time_t>(days * 86400);
    struct tm parts = {};
    // ASSERT rather than EXPECT, since `parts` means nothing if the conversion failed.
    ASSERT_NE(gmtime_r(&t, &parts), nullptr);
    const CivilDate date = CivilFromDays(days);
    EXPECT_EQ(date.year, parts.tm_year + 1900);
    EXPECT_EQ(date.month, parts.tm_mon + 1);
    EXPECT_EQ(date.day, parts.tm_mday);
  }
}

TEST(ParseDateTime, ReadsNumbersSeparatedByAnything) {
  // 0 is the failure value, for malformed text as well as for times outside the calendar. A
  // missing month reads as January but a missing day as 0, which is why "2010" falls in the
  // previous year. A separator with no number after it fails.
  const struct {
    const char* text;
    int32_t value;
  } cases[] = {
      {"2010-05-06 07:08:09", kMay6},
      {"2010/5/6 7.8.9", kMay6},
      {"2010", 1262217600},  // day 0 of January: 31 December 2009
      {"2010-05", MakeTime(2010, 5, 0, 0, 0, 0)},
      {"2010-05-06 07:08:09x", 0},
      {"2010-05-06 07:08:09 1", 0},
      {"2010-05-", 0},
      {"x2010", 0},
      {"", 0},
      {"1900-01-00 00:00:00", 0},
      {"1970-01-01 07:59:59", 0},
      {"1970-01-01 08:00:00", 28800},
      {"99999999999", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseDateTime(c.text), c.value) << c.text;
  EXPECT_EQ(ParseDateTime(nullptr), 0);
}

// The direct reader of the written form gives what the general reader
// gives, out-of-range fields and values outside the calendar included, and
// leaves every other text to it.
TEST(ParseDateTime, TheFixedFormReadsAsTheGeneralReaderReadsIt) {
  std::vector<std::string> fixed = {
      "2010-05-06 07:08:09", "2020-02-29 23:59:59", "2021-02-29 00:00:00", "1970-01-01 07:59:59", "1970-01-01 08:00:00",
      "2038-01-19 11:14:07", "2038-01-19 11:14:08", "2106-02-07 14:28:15", "0000-00-00 00:00:00", "2020-00-00 00:00:00",
      "2020-13-45 25:61:61", "9999-99-99 99:99:99", "1969-12-31 23:59:59", "2105-12-31 23:59:59", "2106-01-01 00:00:00",
      "2100-02-29 00:00:00", "2000-02-29 00:00:00",
  };
  // The constant seed yields the same texts in each run, so a failure can be repeated.
  std::mt19937 random(5);
  for (int i = 0; i < 2000; ++i) {
    std::string text = "0000-00-00 00:00:00";
    for (char& c : text) {
      // Only the digit places hold '0', so the dashes, the blank and the colons keep the fixed
      // form intact.
      if (c == '0') c = static_cast<char>('0' + random() % 10);
    }
    if (i % 2 == 0) {  // around the years of the 32-bit calendar, months 0-13
      // Years 1960 to 2119 straddle both ends of the calendar. They have four digits, so the
      // replacement keeps the text's length.
      const std::string year = std::to_string(1960 + random() % 160);
      const int month = static_cast<int>(random() % 14);
      text.replace(0, 4, year);
      text[5] = static_cast<char>('0' + month / 10);
      text[6] = static_cast<char>('0' + month % 10);
    } else {
      // Forces a non-zero first digit, leaving the other fields fully random.
      text[0] = static_cast<char>('1' + random() % 2);  // years 1000-2999
    }
    fixed.push_back(text);
  }
  for (const std::string& text : fixed) {
    // A marker that the general reader does not answer for these texts, so a success that forgot
    // to store its value would show.
    int32_t value = -7;
    ASSERT_TRUE(ParseFixedDateTime(text, &value)) << text;
    EXPECT_EQ(value, ParseDateTime(text.c_str())) << text;
  }
  // Near misses of the fixed form. Several, such as the one ending in "0x" and the one with a
  // leading blank, have the right length of 19, so the length alone cannot be what rejects them.
  for (const char* text :
       {"2010-5-06 07:08:09", "2010/05/06 07:08:09", "2010-05-06T07:08:09", "2010-05-06 07:08:09 ",
        "2010-05-06 07:08:0", "2010-05-06 07:08:0x", " 2010-05-06 07:08:0", "", "-010-05-06 07:08:09"}) {
    int32_t value = -7;
    EXPECT_FALSE(ParseFixedDateTime(text, &value)) << text;
    // A refused text must leave the caller's value alone.
    EXPECT_EQ(value, -7);
  }
}

TEST(ParseDateTime, SeparatedDateAndClockTexts) {
  // The separators are, in order, the one within the date, the one between date and clock, and the
  // one within the clock.
  EXPECT_EQ(ParseDateTimeSeparated("2010-05-06 07:08:09", "-", " ", ":"), kMay6);
  EXPECT_EQ(ParseDateTimeSeparated("20100506", "-", " ", ":"), 0);
  EXPECT_EQ(ParseDateTimeSeparated("2010-05-06 07:08", "-", " ", ":"), 0);  // five parts
  EXPECT_EQ(ParseDateTimeSeparated("2010-05-06 07:08:09", "-", "", ":"), 0);

  EXPECT_EQ(ParseDateText("2010-05-06", "-"), MakeTime(2010, 5, 6, 0, 0, 0));
  // A null separator selects the compact form, cut by digit positions.
  EXPECT_EQ(ParseDateText("20100506", nullptr), MakeTime(2010, 5, 6, 0, 0, 0));
  // This reader fails with -1, unlike the date-and-time readers, which fail with 0.
  EXPECT_EQ(ParseDateText("2010-05", "-"), -1);
  EXPECT_EQ(ParseDateText("1969-12-31", "-"), -1);
  // Month and day both stay 0 here, whereas ParseDateTime takes "2010" as January, day 0.
  EXPECT_EQ(ParseDateText("2010", nullptr), MakeTime(2010, 0, 0, 0, 0, 0));  // missing fields are 0

  // 7 * 3600 + 8 * 60 + 9 = 25689, seconds since midnight with no zone applied.
  EXPECT_EQ(ParseClockText("07:08:09", ":"), 25689);
  EXPECT_EQ(ParseClockText("070809", nullptr), 25689);
  EXPECT_EQ(ParseClockText("07:08", ":"), 0);
}

TEST(TimeFormat, PrintsShiftedValuesWithTheirLocalFields) {
  EXPECT_EQ(FormatDateTime(kMay6, false), "2010-05-06 07:08:09");
  // True asks for a conversion to local time, which adds eight hours; a value that is already
  // shifted needs false, or the shift is applied twice.
  EXPECT_EQ(FormatDateTime(kMay6, true), "2010-05-06 15:08:09");
  // Negative values print as the epoch rather than as a date in 1969.
  EXPECT_EQ(FormatDateTime(-5, false), "1970-01-01 00:00:00");
  EXPECT_EQ(FormatDate(kMay6), "2010-05-06");
  EXPECT_EQ(FormatTime(kMay6), "07:08:09");

  char buffer[32];
  EXPECT_EQ(FormatDateTimeInto(buffer, sizeof buffer, kMay6), buffer);
  EXPECT_STREQ(buffer, "2010-05-06 07:08:09");
  EXPECT_EQ(FormatDateInto(buffer, sizeof buffer, kMay6), 10);
  // Five bytes hold "07:0" and the terminator; -1 reports the cut.
  EXPECT_EQ(FormatTimeInto(buffer, 5, kMay6), -1);  // did not fit: cut and terminated
  EXPECT_STREQ(buffer, "07:0");
  EXPECT_EQ(FormatDateInto(nullptr, 10, kMay6), -1);
}

TEST(TimeFormat, ZeroMeansTheCurrentUtcTime) {
  // Zero is replaced by the present time, so it cannot be used to print 1970-01-01. The expected
  // date is built from gmtime_r, independently of the formatter.
  const time_t now = time(nullptr);
  struct tm utc = {};
  gmtime_r(&now, &utc);
  char want[48];
  snprintf(want, sizeof want, "%04d-%02d-%02d", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday);
  EXPECT_EQ(FormatDate(0), want);
}

TEST(TimeFormat, WeekdayNames) {
  EXPECT_STREQ(WeekdayName(0, true), "\xd0\xc7\xc6\xda\xcc\xec");  // 星期天 in GBK
  EXPECT_STREQ(WeekdayName(3, true), "星期三");
  EXPECT_STREQ(WeekdayName(6, false), "Saturday");
  // Indexes outside 0 to 6 give an empty text, not null, so the result can be printed directly.
  EXPECT_STREQ(WeekdayName(7, false), "");
  EXPECT_STREQ(WeekdayName(-1, true), "");
}

TEST(SystemTime, PlatformTimesAreTrueCalendarValues) {
  struct tm fields = {};
  // struct tm counts years from 1900 and months from 0, so 110 and 4 mean May 2010.
  fields.tm_year = 110;
  fields.tm_mon = 4;
  fields.tm_mday = 6;
  fields.tm_hour = 7;
  fields.tm_min = 8;
  fields.tm_sec = 9;
  // The fields are taken as local time and give the true value, eight hours below the shifted one.
  EXPECT_EQ(SystemTimeToTime(fields), kMay6 - 28800);
  fields.tm_year = -1;
  // Year -1 is 1899, before the epoch, and is answered with 0.
  EXPECT_EQ(SystemTimeToTime(fields), 0);
  // The nanoseconds are dropped.
  EXPECT_EQ(FileTimeToLocalTime(timespec{kMay6, 5}), kMay6);
  EXPECT_EQ(FileTimeToLocalTime(timespec{-1, 0}), 0);
  // The input is in units of 100 ns, 10000 to a millisecond, and 12345.6789 is cut, not rounded.
  EXPECT_EQ(FileTimeToMilliseconds(123456789), 12345u);
}

TEST(DateTimeUtil, MembersOfItsOwn) {
  const CDateTimeUtil util;
  EXPECT_EQ(util.FormatDateTimeHM(kMay6), "2010-05-06 07:08");
  EXPECT_EQ(util.FormatDateTimeDots(kMay6, false), "2010-05-06 07.08.09");
  EXPECT_EQ(util.FormatDateTimeDots(-1, false), "1970-01-01 00.00.00");
  struct tm fields = {};
  fields.tm_year = 99;
  fields.tm_mon = 11;
  fields.tm_mday = 31;
  fields.tm_hour = 23;
  EXPECT_EQ(util.FormatTm(fields), "1999-12-31 23:00:00");

  const int32_t start = util.TodayStart();
  // A shifted midnight is a whole number of days; a true midnight at UTC+8 would leave a remainder
  // of 57600.
  EXPECT_EQ(start % 86400, 0);
  EXPECT_LE(start, time(nullptr));
  // The end is the day's last second, not the next midnight.
  EXPECT_EQ(util.TodayEnd(), start + 86399);
  // The member and the free function of the same name have to agree.
  EXPECT_EQ(util.MonthEndOf(2011, 12), MonthEndOf(2011, 12));
  EXPECT_EQ(util.QuarterEnd(kMay6), QuarterEnd(kMay6));
}

TEST(TimeZone, LocalTimesUseTheStandardBiasNeverDaylightSaving) {
  constexpr int32_t kJuly1990 = 649253159;      // 1990-07-29 12:05:59 UTC; China kept daylight saving then
  constexpr int32_t kJuly2010 = 1278072000;     // 2010-07-02 12:00:00 UTC
  constexpr int32_t kJanuary2010 = 1263556800;  // 2010-01-15 12:00:00 UTC
  // Local time is the value minus the bias. In July Berlin's clocks show UTC+2, yet the expected
  // text is 13:00 and not 14:00, because the standard bias of -3600 applies all year. New York in
  // July likewise uses five hours, giving 07:00 from 12:00.
  const struct {
    const char* zone;
    int32_t bias;
    int32_t value;
    const char* local;
  } cases[] = {
      {"Asia/Shanghai", -28800, kJuly1990, "1990-07-29 20:05:59"},
      {"Europe/Berlin", -3600, kJuly2010, "2010-07-02 13:00:00"},
      {"Europe/Berlin", -3600, kJanuary2010, "2010-01-15 13:00:00"},
      {"America/New_York", 18000, kJuly2010, "2010-07-02 07:00:00"},
      {"UTC", 0, kJuly2010, "2010-07-02 12:00:00"},
  };
  for (const auto& c : cases) {
    // Lives for one turn of the loop, so the runner's zone returns before the next row. The bias
    // follows this change of zone, unlike the bare setenv in the test below.
    zel_test::ScopedTimeZone zone(c.zone);
    EXPECT_EQ(TimeZoneBiasSeconds(), c.bias) << c.zone;
    EXPECT_EQ(FormatDateTime(c.value, true), c.local) << c.zone;
    // Compares just the hour, at offset 11, because the two forms differ in their clock
    // separators.
    EXPECT_EQ(CDateTimeUtil().FormatDateTimeDots(c.value, true).substr(11, 2), std::string(c.local + 11, 2));
    // The inverse conversions use the same bias: the local fields give the
    // true value back, and read as a date text they give the shifted value.
    EXPECT_EQ(ParseDateTime(c.local), c.value - c.bias) << c.zone;
    const struct tm local = TimeFields(c.value, true, false);
    EXPECT_EQ(local.tm_isdst, 0);
    EXPECT_EQ(LocalFieldsToCalendarTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                                        local.tm_min, local.tm_sec),
              c.value)
        << c.zone;
  }
  EXPECT_EQ(TimeZoneBiasSeconds(), -28800);  // the runner's zone is back
}

TEST(TimeZone, TheBiasIsReadOnceNotPerConversion) {
  const char* runner_zone = getenv("TZ");
  // Stops here if TZ is unset, as building a string from a null pointer is undefined.
  ASSERT_NE(runner_zone, nullptr);
  // Copied because setenv may invalidate the pointer that getenv returned.
  const std::string saved = runner_zone;
  setenv("TZ", "Europe/Berlin", 1);  // changed behind the time functions' back
  // Both results are collected while TZ is changed and checked only after it is restored. Had the
  // bias been read again, the time would be 08:08:09 and the bias -3600.
  const std::string shown = FormatDateTime(kMay6, true);
  const int32_t bias = TimeZoneBiasSeconds();
  setenv("TZ", saved.c_str(), 1);
  EXPECT_EQ(shown, "2010-05-06 15:08:09");
  EXPECT_EQ(bias, -28800);
}

}  // namespace
}  // namespace base
