// The date parsers over any text and separators, under the zone the tests
// use. A value read prints back as fields that read as the same value; a
// date falls on a midnight; the periods around a value hold it. The date
// helpers also take any field values without undefined behaviour.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <string>

#include "base/time/date_time_util.h"
#include "base/time/time_format.h"
#include "base/time/time_parse.h"
#include "fuzz/fuzz_check.h"

namespace {

using zel_fuzz::Check;

// The value the fields of `value` read back as.
int32_t Reread(int32_t value) {
  char text[32];
  base::FormatDateTimeInto(text, sizeof(text), value);
  return base::ParseDateTime(text);
}

// `start` <= `value` <= `end` wherever both bounds exist (-1: none).
void CheckPeriod(int32_t start, int32_t value, int32_t end, const char* what) {
  if (start == -1 || end == -1) return;
  Check(start <= value && value <= end, what);
}

// Values of 0 and below are passed over, among them the -1 that stands for a text that could not
// be read.
void CheckValue(int32_t value) {
  if (value <= 0) return;
  Check(Reread(value) == value, "a parsed value prints as fields that parse to it again");
  CDateTimeUtil util;
  CheckPeriod(util.WeekStart(value), value, util.WeekEnd(value), "the week holds the value");
  CheckPeriod(util.MonthStart(value), value, util.MonthEnd(value), "the month holds the value");
  CheckPeriod(util.QuarterStart(value), value, util.QuarterEnd(value), "the quarter holds the value");
  CheckPeriod(util.HalfYearStart(value), value, util.HalfYearEnd(value), "the half-year holds the value");
  CheckPeriod(util.YearStart(value), value, util.YearEnd(value), "the year holds the value");
  // Days start at multiples of 86400 in these values, whatever the zone: 90000 is 01:00:00 of the
  // day that starts at 86400.
  Check(util.IsSameDay(value, value - value % 86400), "a value and its midnight share the day");
}

// The written form read digit by digit gives what the general reader gives.
void CheckFixedForm(FuzzedDataProvider& input, const std::string& any_text) {
  // Each 0 is replaced by a drawn digit and the separators stay. The fields can therefore be out
  // of range, such as month 73, and both readers must still agree on the result.
  std::string text = "0000-00-00 00:00:00";
  for (char& c : text) {
    if (c == '0') c = static_cast<char>('0' + input.ConsumeIntegralInRange(0, 9));
  }
  // A mark unlike the -1 of a failed read, so a reader that answers true without storing a value
  // shows in the next comparison.
  int32_t value = -7;
  Check(base::ParseFixedDateTime(text, &value), "the written form is read directly");
  Check(value == base::ParseDateTime(text.c_str()), "the written form reads as the general reader reads it");
  // Set again, because the read above has overwritten it; the last branch relies on it to show
  // that a refusal stores nothing, not even -1.
  value = -7;
  if (base::ParseFixedDateTime(any_text, &value)) {
    Check(value == base::ParseDateTime(any_text.c_str()), "a text read directly reads as the general reader reads it");
  } else {
    Check(value == -7, "a text not read directly is left alone");
  }
}

void CheckTexts(FuzzedDataProvider& input) {
  const std::string first = input.ConsumeRandomLengthString(4);
  const std::string second = input.ConsumeRandomLengthString(4);
  const std::string third = input.ConsumeRandomLengthString(4);
  const bool separated = input.ConsumeBool();
  const std::string text = input.ConsumeRandomLengthString(64);
  // Null is tried as well as a text, which may itself be empty. The pointer refers into `first`,
  // which lives to the end of this function.
  const char* separator = separated ? first.c_str() : nullptr;

  CheckValue(base::ParseDateTime(text.c_str()));
  CheckValue(base::ParseDateTimeSeparated(text.c_str(), first.c_str(), second.c_str(), third.c_str()));
  const int32_t date = base::ParseDateText(text.c_str(), separator);
  // Holds although the zone is eight hours from UTC, so the values count the seconds of the local
  // clock; true UTC seconds would leave a remainder at a Shanghai midnight.
  if (date != -1) Check(date % 86400 == 0, "a date is a midnight");
  // The result isn't checked; the call is here to run the parser over any text.
  base::ParseClockText(text.c_str(), separator);
  CheckFixedForm(input, text);
}

void CheckFields(FuzzedDataProvider& input) {
  CDateTimeUtil util;
  // Each field is drawn in a statement of its own. Drawn inside the call's argument list, their
  // order would be up to the compiler, and one saved input could mean different fields in
  // different builds.
  const int year = input.ConsumeIntegral<int>();
  const int month = input.ConsumeIntegral<int>();
  const int day = input.ConsumeIntegral<int>();
  const int hour = input.ConsumeIntegral<int>();
  const int minute = input.ConsumeIntegral<int>();
  const int second = input.ConsumeIntegral<int>();
  // Fields over the whole int range, negative ones included. The results are dropped, since what
  // counts here is that the arithmetic runs without undefined behaviour.
  util.MakeTime(year, month, day, hour, minute, second);
  util.DaysInMonth(year, month);
  util.MonthStartOf(year, month);
  util.MonthEndOf(year, month);

  const int32_t value = input.ConsumeIntegral<int32_t>();
  const bool local = input.ConsumeBool();
  util.FormatDateTime(value, local);
  util.FormatDateTimeDots(value, local);
  util.FormatDate(value);
  util.FormatTime(value);
  char buffer[32];
  // The room goes from 0 to the full 32 bytes, so the writers also meet a buffer with no space and
  // ones too short for their text.
  const size_t room = input.ConsumeIntegralInRange<size_t>(0, sizeof(buffer));
  util.FormatDateInto(buffer, room, value);
  util.FormatTimeInto(buffer, room, value);
  util.FormatDateTimeInto(buffer, room, value);
  // Called again here because this value may be zero or negative, which CheckValue turns away.
  util.WeekStart(value);
  util.MonthEnd(value);
  util.QuarterEnd(value);
  util.HalfYearEnd(value);
  util.YearEnd(value);
}

}  // namespace

// libFuzzer calls this once before the first input. The zone is set in the environment first and
// then taken over by tzset, so results don't depend on the machine's own zone.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("TZ", "Asia/Shanghai", 1);
  tzset();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  // Both checks draw from the same input, texts first and fields from what is left. Changing the
  // order of the draws changes what an existing saved input tests.
  CheckTexts(input);
  CheckFields(input);
  return 0;
}
