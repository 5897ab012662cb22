#pragma once
// The method ids and resting states of CZELUser and the follow-up tables of
// its publishing actions, shared by the files that implement it (inside the
// object only). The object's files, by folder (each test sits beside what
// it tests):
//
// object/    the object itself
//   zel_user.h                    the object, its public calls
//   zel_user_impl.h               CZELUserImpl: its tables, actions and state
//   zel_user_ids.h                this map; method ids and resting states
//   zel_user_args.h               the argument frames of the public calls
//   zel_user_bill_args.h          ... of the bill-record and master-data calls
//   zel_user_rules_args.h         ... of the rule, template, settings and
//                                 statistics calls
//   zel_user.cpp                  construction, the public calls, the direct methods
//   zel_user_calls.cpp            the public calls handed to CZELUserImpl
//   zel_user_def.cpp              the method, state and transition tables
//   zel_user_rights.h, zel_user_rights.cpp
//                                 the data profile's access rights
//   zel_user_master_rights.cpp    the profile's rights on the changing calls
//   zel_user_startup.h, zel_user_startup.cpp
//                                 the maker and the registration with the
//                                 system object
//   bill_view_cache.h, bill_view_cache.cpp
//                                 the bills the lists show, as converted
//   record_uses.h                 what uses a master record (bills, rules,
//                                 sub-categories)
//   user_error_log.h, user_error_log.cpp
//                                 one line in the error log
//
// login/     logging in and out, and what a login finds in the set
//   zel_user_login.cpp            the login and log-out chains, the journal's
//                                 places and action counter
//   user_password_check.h, user_password_check.cpp
//                                 the login password check
//   zel_user_unclean_end.h, zel_user_unclean_end.cpp
//                                 the marker of a run that did not end cleanly
//                                 (and whether its totals agreed with its
//                                 bills), leftover temporary files
//   zel_user_totals_check.cpp     the account totals held against the bills
//                                 at every login: recounted or told
//   zel_user_damaged_bill_file.cpp
//                                 a bill file that does not hold what the set
//                                 says it held: what the login keeps and tells
//   zel_user_damaged_files.cpp    template and rule files that cannot be read
//   zel_user_unloaded_tables.cpp  table files a login or a bill book needs
//                                 that do not load
//   zel_user_notices.cpp          what the person is told beyond a result code
//
// journal/   the change journal (change_journal.h holds its contract)
//   change_journal.h, change_journal.cpp
//                                 the journal's life: name, append, close,
//                                 list, replay, retire
//   zel_user_journal_name.h, zel_user_journal_name.cpp
//                                 the names of the change journals
//   zel_user_replay.h, zel_user_replay.cpp
//                                 the replay into bill_record.dat, retiring
//   zel_user_replay_in_place.h, zel_user_replay_in_place.cpp
//                                 the replay that writes the file in place
//   zel_user_replay_rules.h       the rules of one replayed change
//   zel_user_bill_file_damage.h, zel_user_bill_file_damage.cpp
//                                 judging a bill file the replay meets: a cut
//                                 append or damage, the journals' highest bill
//                                 id, totals that count missing bills
//   account_sums.h, account_sums.cpp
//                                 the account totals the bills and transfers
//                                 give
//   replayed_journals.h, replayed_journals.cpp
//                                 journals the set has already taken (by the
//                                 retired copies in the history)
//
// records/   bill books, bills, master data and rules
//   zel_user_books.cpp            bill books: create, open, close
//   zel_user_bills.cpp            the bills of the open book: add, change, delete
//   zel_user_bill_kind.cpp        the gate that keeps a bill's amount of its
//                                 category's kind
//   zel_user_master.cpp           persons, accounts, transfers between accounts
//   zel_user_master_books.cpp     changing and deleting bill books
//   zel_user_master_tree.cpp      the income and expense category trees
//   zel_user_master_projects.cpp  the project tree of the open book
//   zel_user_master_loop.h        the loop check of the two trees
//   zel_user_master_refs.h, zel_user_master_refs.cpp
//                                 whether a master record is still in use
//   zel_user_account_recount.cpp  recomputing the account totals
//   zel_user_rules.cpp            bill templates and automatic rules
//   zel_user_refusal_texts.h, zel_user_refusal_texts.cpp
//                                 the reasons told with a refused change
//   zel_user_refusals.h, zel_user_refusals.cpp
//                                 the names a bill or rule finds no record
//                                 for, a taken name, a file not written
//
// publish/   what the object publishes to the windows
//   zel_user_settings.cpp         settings, list layouts, view items, debug dump
//   zel_user_stats.cpp            quick statistics, the refill of one bill list
//   zel_user_stats_reports.cpp    the report, backup, snapshot, export and import
//                                 calls (not provided)
//   zel_user_views.cpp            the bill lists and statistics it publishes
//   zel_user_views_actions.cpp    the publishing steps of its chains
//   zel_user_views_pages.cpp      the page heads of one record with its sums
//   zel_user_publish.h, zel_user_publish.cpp
//                                 one batch of publishing into the data pool

#include <cstdint>

#include "biz_fa_src/runtime/biz_fa_result.h"

enum : int32_t {
  kUserBizFaStart = 1,
  kUserBizFaEnd = 2,
  kUserGetAdmin = 3,
  kUserGetLastErr = 4,
  kUserMemFree = 5,
  kUserGetProvideHandle = 6,
  kUserGetLabelSeparator = 7,
  kUserGetProjectLabel = 8,
  kUserGetBillTypeLabel = 9,
  kUserGetNetUser = 10,
  kUserFindBrMaxCnt = 11,
  kUserUpdateListCtrlUi = 12,
  kUserFindListCtrlUi = 13,
  kUserIsLogin = 14,
  kUserSetMaxShow = 15,
  kUserSetViewMgrBillBook = 16,
  kUserSetViewMgrAccounting = 17,
  kUserSetViewMgrPerson = 18,
  kUserSetViewMgrBillType = 19,
  kUserSetViewMgrProject = 20,
  kUserSetViewQuickSum = 21,
  kUserSaveGuiXml = 22,
  kUserSaveUserCfgGlobal = 23,
  kUserGetOpennedBillBook = 24,
  kUserIsBillBookOpenned = 25,
  kUserSetBrShowColor = 26,
  kUserGetBrShowColor = 27,
  kUserGetLastBrOfBillBook = 28,
  kUserGetExtendErrDescription = 29,
  kUserLogin = 30,
  kUserLoginCheck = 31,
  kUserLogOut = 32,
  kUserSaveUserCfg = 33,
  kUserLoadBaseData = 34,
  kUserFilterBaseData = 35,
  kUserCleanBaseData = 36,
  kUserHasDataAction = 37,
  kUserExecutePendingAct = 38,
  kUserExecuteBraOfBillBook = 39,
  kUserIsAdmin = 40,
  kUserIsNetUser = 41,
  kUserStartAdmin = 42,
  kUserStartNetUser = 43,
  kUserUuLogin = 44,
  kUserUuLogout = 45,
  kUserUuOpenBillBook = 46,
  kUserUuCloseBillBook = 47,
  kUserUuCompany = 48,
  kUserUuUser = 49,
  kUserUuAccPerson = 50,
  kUserUuAccountingAcc = 51,
  kUserUuBillBook = 52,
  kUserUuBillType = 53,
  kUserUuProject = 54,
  kUserUuBillRecord = 55,
  kUserUuBrTemplate = 56,
  kUserUuBrAutomation = 57,
  kUserGetMyCompany = 58,
  kUserGetMyDataProfile = 59,
  kUserGetMyRole = 60,
  kUserGetPersonalInfo = 61,
  kUserUpdatePersonalInfo = 62,
  kUserGetPtrUser = 63,
  kUserGetPtrUserCfg = 64,
  kUserAddAccPerson = 65,
  kUserUpdateAccPerson = 66,
  kUserDeleteAccPerson = 67,
  kUserGetPtrAccPerson = 68,
  kUserAddAccountingAc = 69,
  kUserUpdateAccountingAc = 70,
  kUserDeleteAccountingAc = 71,
  kUserTransferAccountingAc = 72,
  kUserFixAccBalance = 73,
  kUserGetPtrAccountingAc = 74,
  kUserAddBillType = 75,
  kUserUpdateBillType = 76,
  kUserDeleteBillType = 77,
  kUserShiftBillType = 78,
  kUserGetPtrBillType = 79,
  kUserCreateBillBook = 80,
  kUserOpenBillBook = 81,
  kUserCloseBillBook = 82,
  kUserUpdateBillBook = 83,
  kUserDeleteBillBook = 84,
  kUserGetPtrBillBook = 85,
  kUserAddProject = 86,
  kUserUpdateProject = 87,
  kUserDeleteProject = 88,
  kUserShiftProject = 89,
  kUserGetPtrProject = 90,
  kUserAddBillRecord = 91,
  kUserUpdateBillRecord = 92,
  kUserDeleteBillRecord = 93,
  kUserDeleteBillRecordMul = 94,
  kUserGetPtrBillRecord = 95,
  kUserAddBrTemplate = 96,
  kUserDeleteBrTemplate = 97,
  kUserGetPtrBrTemplate = 98,
  kUserAddBrAutomation = 99,
  kUserUpdateBrAutomation = 100,
  kUserDeleteBrAutomation = 101,
  kUserExecuteBraRule = 102,
  kUserGetPtrBrAutomation = 103,
  kUserRunSimpleReport = 104,
  kUserRunComplexReport = 105,
  kUserSaveSimpleReport = 106,
  kUserSaveComplexReport = 107,
  kUserDeleteSimpleReport = 108,
  kUserDeleteComplexReport = 109,
  kUserUpdateSimpleReport = 110,
  kUserUpdateComplexReport = 111,
  kUserGetAllSimpleReport = 112,
  kUserGetAllComplexReport = 113,
  kUserFindSimpleReportByName = 114,
  kUserFindComplexReportByName = 115,
  kUserMakeBackUp = 116,
  kUserCreateSnapshot = 117,
  kUserDeleteSnapshot = 118,
  kUserRollBackFromBackup = 119,
  kUserRollBackFromSnapshot = 120,
  kUserExportToFile = 121,
  kUserImportFromFile = 122,
  kUserLoadCurBbData = 123,
  kUserCleanCurBbData = 124,
  kUserOperOk = 125,
  kUserOperFail = 126,
  kUserAnswerYes = 127,
  kUserAnswerNo = 128,
};

// The states the object rests in.
constexpr int32_t kUserWaitingForLogin = 6;
constexpr int32_t kUserLoggedIn = 22;
constexpr int32_t kUserBookOpen = 43;
constexpr int32_t kUserFinal = 67;

// For each publishing action: the method that follows it entering a state.
extern const BizFAResultMethod kZELUserPublishing[];
extern const int32_t kZELUserPublishingCount;
