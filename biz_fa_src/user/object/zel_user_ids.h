#pragma once
// The method ids and resting states of CZELUser and the follow-up tables of
// its publishing actions, shared by the files that implement it (inside the
// object only):
//   zel_user.h                    the object, its public calls
//   zel_user.cpp                  construction, the public calls, the direct methods
//   zel_user_login.cpp            the login and log-out chains, the change journal
//   zel_user_books.cpp            bill books: create, open, close
//   zel_user_bills.cpp            the bills of the open book: add, change, delete
//   zel_user_master.cpp           persons, accounts, transfers between accounts
//   zel_user_master_books.cpp     changing and deleting bill books
//   zel_user_master_tree.cpp      the income and expense category trees
//   zel_user_master_projects.cpp  the project tree of the open book
//   zel_user_master_refs.cpp      whether a master record is still in use
//   zel_user_master_rights.cpp    the profile's rights on the changing calls
//   zel_user_master_fix.cpp       recomputing the account totals
//   zel_user_rules.cpp            bill templates and automatic rules
//   zel_user_settings.cpp         settings, list layouts, view items, debug dump
//   zel_user_stats.cpp            quick statistics, the refill of one bill list
//   zel_user_stats_reports.cpp    the report, backup, snapshot, export and import
//                                 calls (not provided)
//   zel_user_views.cpp            the bill lists and statistics it publishes
//   zel_user_views_actions.cpp    the publishing steps of its chains
//   zel_user_views_pages.cpp      the page heads of one record with its sums
//   zel_user_publish.cpp          one batch of publishing into the data pool
//   zel_user_replay.cpp           the replay of a journal into bill_record.dat
//   zel_user_bill_file.cpp        a bill file that does not hold what the set
//                                 says it held
//   zel_user_rights.cpp           the data profile's access rights
//   zel_user_journal_name.cpp     the names of the change journals
//   zel_user_startup.cpp          the registration with the system object
//   user_password_check.cpp       the login password check
//   zel_user_def.cpp              the method, state and transition tables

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
