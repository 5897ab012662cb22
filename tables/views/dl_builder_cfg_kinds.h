#pragma once
// The kinds of data link: the numbers stored in the data-link builder
// configuration and the kind a statistics builder reports. Only the kinds
// DL_BILL_BOOK to DL_BILL_TYPE have a builder.

#include <cstdint>

#include "base/codecs/xml_util.h"

enum DLKind : int32_t {
  DL_BILL_BOOK = 0,
  DL_ACC = 1,
  DL_PERSON = 2,
  DL_PROJECT = 3,
  DL_BILL_TYPE = 4,
  DL_DAY_STATISTIC = 5,
  DL_MONTH_STATISTIC = 6,
  DL_QUARTER_STATISTIC = 7,
  DL_HALF_YEAR_STATISTIC = 8,
  DL_YEAR_STATISTIC = 9,
};

// The name of every kind as the configuration file spells it, by value.
inline constexpr XmlEnumEntry kDLKindNames[] = {
    {DL_BILL_BOOK, "DL_BILL_BOOK"},
    {DL_ACC, "DL_ACC"},
    {DL_PERSON, "DL_PERSON"},
    {DL_PROJECT, "DL_PROJECT"},
    {DL_BILL_TYPE, "DL_BILL_TYPE"},
    {DL_DAY_STATISTIC, "DL_DAY_STATISTIC"},
    {DL_MONTH_STATISTIC, "DL_MONTH_STATISTIC"},
    {DL_QUARTER_STATISTIC, "DL_QUARTER_STATISTIC"},
    {DL_HALF_YEAR_STATISTIC, "DL_HALF_YEAR_STATISTIC"},
    {DL_YEAR_STATISTIC, "DL_YEAR_STATISTIC"},
};
inline constexpr int kDLKindCount = static_cast<int>(sizeof(kDLKindNames) / sizeof(kDLKindNames[0]));
