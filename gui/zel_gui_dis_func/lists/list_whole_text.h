#pragma once
// What the lists' columns must show whole (ListWholeTextFn, set by the
// fillers): the widest date, period, amount or count a column holds, taken
// from the list's own cells, so it is measured as it is painted. A memo
// keeps room for the first characters of its longest cell (kCommentRoomBytes)
// followed by "..." and may be cut at its end after them; the other names
// answer an empty text unless said.

#include <cstddef>
#include <string>

class CDataListCtrl;

// The bytes of a memo column's longest cell it keeps room for: six
// two-byte characters.
inline constexpr size_t kCommentRoomBytes = 12;

// Bill lists: the date of the first bill, the largest income and the
// largest expense.
std::string BillListWholeText(CDataListCtrl* list, int field);
// Period sums: the first row's period, the largest amounts and counts.
std::string DaySummaryWholeText(CDataListCtrl* list, int field);
std::string MonthSummaryWholeText(CDataListCtrl* list, int field);
std::string QuarterSummaryWholeText(CDataListCtrl* list, int field);
std::string HalfYearSummaryWholeText(CDataListCtrl* list, int field);
std::string YearSummaryWholeText(CDataListCtrl* list, int field);
// Accounts: the owner and name, the amounts (fields 3 to 7), room for the
// memo.
std::string AccountListWholeText(CDataListCtrl* list, int field);
// Persons: every field but the memo (the times 3 and 5 among them), room
// for the memo.
std::string PersonListWholeText(CDataListCtrl* list, int field);
// Rules: the amount (field 6), room for the memo.
std::string RuleListWholeText(CDataListCtrl* list, int field);
// Lists of times and numbers only: every field's longest text.
std::string EveryFieldWholeText(CDataListCtrl* list, int field);
