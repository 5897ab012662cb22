#pragma once
// The fill handlers of the data dispatcher (GuiDataFetchFn), one per record
// type that the windows ask to be filled. Each reads the logged-in user
// (g_curUser) and, where it needs the finance set, the dispatcher's system
// object; without them, or without the table it reads, a handler leaves
// the item as it is. None reports a failure.
//
//   fetch_bill_lists.cpp  bill-record lists and the rule list
//   fetch_views.cpp       entry forms, editors and combo boxes
//   fetch_page_data.cpp   entity pages and the function navigation page
//   fetch_list_layout.cpp list layouts
//   fetch_master_lists.cpp persons and accounts

#include <cstdint>

#include "gui/data/gui_data_dispatcher.h"

// VEC_AccType: the account type names of the open finance set.
void FetchAccTypes(CGuiDataDispatcher* dispatcher, void* owner, const char* name, void* data, intptr_t argument);
// VEC_AccPerson, VEC_AccountingAccount: the logged-in user's persons and
// accounts as the user object publishes them (none of a kind its profile
// hides); before a login the item stays as it is.
void FetchAccPersons(CGuiDataDispatcher* dispatcher, void* owner, const char* name, void* data, intptr_t argument);
void FetchAccountingAccounts(CGuiDataDispatcher* dispatcher, void* owner, const char* name, void* data,
                             intptr_t argument);
// VEC_BillRecord: the filter of the list type of `owner` (an IGuiListOwner;
// see fetch_bill_lists.cpp), cut to the user's maximum for `name`, then the
// bills it selects.
void FetchBillRecords(CGuiDataDispatcher* dispatcher, void* owner, const char* name, void* data, intptr_t argument);
// VEC_BRAutomation: the rules of the open bill book, in table order.
void FetchAutomations(CGuiDataDispatcher* dispatcher, void* owner, const char* name, void* data, intptr_t argument);
// ListCtrlInit: the layout of the list type of `owner` (an IGuiListOwner),
// merged with the one the user saved under `name`.
void FetchListCtrlInit(CGuiDataDispatcher* dispatcher, void* owner, const char* name, void* data, intptr_t argument);

// View_MgrBillRecord: the bill entry form (open book, limits, last bill).
void FetchViewMgrBillRecord(CGuiDataDispatcher* dispatcher, void* owner, const char* name, void* data,
                            intptr_t argument);
// The four entity entry forms: the new record's times become now.
void FetchViewMgrAccountingAccount(CGuiDataDispatcher* dispatcher, void* owner, const char* name, void* data,
                                   intptr_t argument);
void FetchViewMgrAccPerson(CGuiDataDispatcher* dispatcher, void* owner, const char* name, void* data,
                           intptr_t argument);
void FetchViewMgrBillType(CGuiDataDispatcher* dispatcher, void* owner, const char* name, void* data, intptr_t argument);
void FetchViewMgrProject(CGuiDataDispatcher* dispatcher, void* owner, const char* name, void* data, intptr_t argument);
// View_QuickSummary: the day-summary list.
void FetchViewQuickSummary(CGuiDataDispatcher* dispatcher, void* owner, const char* name, void* data,
                           intptr_t argument);
// View_PopBRAutomation: the rule `argument` (when above 0 and known) for
// editing, else a new rule of the open bill book.
void FetchViewPopBRAutomation(CGuiDataDispatcher* dispatcher, void* owner, const char* name, void* data,
                              intptr_t argument);
// View_ComplexFind: the find dialog's three tab labels.
void FetchViewComplexFind(CGuiDataDispatcher* dispatcher, void* owner, const char* name, void* data, intptr_t argument);
// ComboBillType: the expense categories, from the pool's category list.
void FetchComboBillType(CGuiDataDispatcher* dispatcher, void* owner, const char* name, void* data, intptr_t argument);

// The entity pages of account, person, category and project `argument`:
// its name and the sums of its bills (a category or project with its
// descendants); the same rule as the user object's page refreshes.
void FetchFmtRsSingleAcc(CGuiDataDispatcher* dispatcher, void* owner, const char* name, void* data, intptr_t argument);
void FetchFmtRsSinglePerson(CGuiDataDispatcher* dispatcher, void* owner, const char* name, void* data,
                            intptr_t argument);
void FetchFmtRsSingleBillType(CGuiDataDispatcher* dispatcher, void* owner, const char* name, void* data,
                              intptr_t argument);
void FetchFmtRsSingleProject(CGuiDataDispatcher* dispatcher, void* owner, const char* name, void* data,
                             intptr_t argument);
// FmtRsFunctionNav: the one-key-sync pictures by the number of changes the
// server does not hold yet.
void FetchFmtRsFunctionNav(CGuiDataDispatcher* dispatcher, void* owner, const char* name, void* data,
                           intptr_t argument);
