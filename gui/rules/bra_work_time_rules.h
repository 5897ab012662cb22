#pragma once
// What the schedules tab shows and reads, apart from its controls: the
// items of its combos for each period, the texts of its list and the
// schedule read from the controls' values.

#include <cstdint>
#include <string>
#include <vector>

#include "md/accounting_dto.h"

namespace bra_rules {

// The periods of the period combo (index = period).
const std::vector<std::string>& PeriodItems();
// The period's name in the schedule list.
const char* PeriodListName(int32_t period);
// The items of the assignment combo for `period`: weekdays, days of the
// month or months; none for the other periods.
std::vector<std::string> AssignItems(int32_t period);
// The items of the day combo of a yearly schedule on month `month_index`
// (0 = January) of `year`; none for the other periods.
std::vector<std::string> DayItems(int32_t period, int32_t month_index, int year);
// Whether each of the label 1227, the combos 1223 and 1225 and the picker
// 1226 is shown for `period`.
struct ShownControls {
  bool label, assign, day, picker;
};
ShownControls ControlsFor(int32_t period);

// A time value as "%04d-%02d-%02d %02d:%02d" and as "... :%02d".
std::string MinuteText(int32_t value);
std::string SecondText(int32_t value);
// The four columns of the schedule's list row.
std::vector<std::string> RowTexts(const BRAWorkTime& work);

// The values of the schedule controls: selection indexes and the times
// read from the pickers' texts.
struct WorkTimeInput {
  int32_t period = -1;
  int32_t assign = -1;
  int32_t day = -1;
  int32_t from = 0;      // picker 1219
  int32_t to = 0;        // picker 1220
  int32_t assigned = 0;  // picker 1226
};
// Fills `out` from `in` by the rules of its period; null, or the refusal
// text ("错误的周期" also for a shown combo with nothing chosen,
// "错误的有效时间段") with `out` left alone.
const char* ReadWorkTime(const WorkTimeInput& in, BRAWorkTime* out);

}  // namespace bra_rules
