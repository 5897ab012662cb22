#pragma once
// What the runs of the client use: the demo set, the registered set and
// the values recorded.

namespace gui_e2e {

inline constexpr char kDemoSet[] = "demo";
inline constexpr char kDemoLogin[] = "demo";
inline constexpr char kCategory[] = "餐饮";
inline constexpr char kByHandMemo[] = "手工";
inline constexpr char kTemplateName[] = "午餐";
// What a rule puts before its memo.
inline constexpr char kRuleMemo[] = "【自动】";
// The shipped demo set's bills: one with the memo below, the
// balance of its one account and the sums of its first month.
inline constexpr int kDemoBills = 38;
inline constexpr char kDemoNewestMemo[] = "十一月房租";
inline constexpr char kDemoBalance[] = "7607.60";
inline constexpr char kDemoOctoberExpense[] = "5702.40";
inline constexpr char kDemoOctoberIncome[] = "8645.20";
// The three bills of which the middle one is deleted.
inline constexpr const char* kDeleteMemos[] = {"删除前", "删除中", "删除后"};
// The demo bill whose amount is changed (from 18.00), and what it then
// keeps.
inline constexpr char kEditMemo[] = "公交卡充值";
inline constexpr char kEditCategory[] = "交通";
inline constexpr char kEditedAmount[] = "19.50";
inline constexpr double kEditedMoney = -19.5;
// The bill of an earlier year whose time is typed, and what is typed.
inline constexpr char kTypedYearMemo[] = "往年";
inline constexpr char8_t kTypedYearTime[] = u8"2024-03-05 09:30";
// The demo's, then by hand, by template, the rule's three, the two of the
// three that stay and the one of an earlier year.
inline constexpr int kFirstRunBills = kDemoBills + 5 + 2 + 1;

// The set the register run makes, and its user's name. The user types a
// name of 16 characters; the set's name keeps the first 15 (30 bytes), all
// that the list of sets takes of them.
inline constexpr char8_t kRegisterTypedSetName[] = u8"二零二六年家庭日常开支流水账本甲";
inline constexpr char kRegisterSetName[] = "二零二六年家庭日常开支流水账本";
inline constexpr char kRegisterUserName[] = "李四";
inline constexpr char8_t kRegisterPasswordKeys[] = u8"pw1234";

// The bill lists each run writes into the working folder.
inline constexpr char kFirstRunList[] = "e2e_first_bills.txt";
inline constexpr char kSecondRunList[] = "e2e_second_bills.txt";
// A stored bill's size in "bill_record.dat".
inline constexpr int kBillRecordBytes = 92;

}  // namespace gui_e2e
