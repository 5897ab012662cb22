#pragma once
// What the lists' columns must show whole (ListWholeTextFn, set by the
// fillers): the widest date, period, amount or count a column holds, taken
// from the list's own cells, so it is measured as it is painted. Names and
// memos may be cut at their end and answer an empty text.

#include <string>

class CDataListCtrl;

// Bill lists: the date of the first bill, the largest income and the
// largest expense.
std::string BillListWholeText(CDataListCtrl* list, int field);
// Period sums: the first row's period, the largest amounts and counts.
std::string DaySummaryWholeText(CDataListCtrl* list, int field);
std::string MonthSummaryWholeText(CDataListCtrl* list, int field);
std::string QuarterSummaryWholeText(CDataListCtrl* list, int field);
std::string HalfYearSummaryWholeText(CDataListCtrl* list, int field);
std::string YearSummaryWholeText(CDataListCtrl* list, int field);
// Accounts: the amounts (fields 3 to 7).
std::string AccountListWholeText(CDataListCtrl* list, int field);
// Persons: the times (fields 3 and 5).
std::string PersonListWholeText(CDataListCtrl* list, int field);
// Rules: the amount (field 6).
std::string RuleListWholeText(CDataListCtrl* list, int field);
// Lists of times and numbers only: every field's longest text.
std::string EveryFieldWholeText(CDataListCtrl* list, int field);
