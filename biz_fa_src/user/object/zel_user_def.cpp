// The definition tables of CZELUser: 128 methods, 68 states, 124
// transitions, its four result methods and the follow-ups of its
// publishing actions.

#include "biz_fa_src/user/object/zel_user_ids.h"
#include "biz_fa_src/user/object/zel_user_impl.h"

namespace {

// Methods marked E take part in kTransitions, and their transitions leave only states 0, 6, 22 and
// 43. These are the states where the object rests and waits for a call from outside. biz_fa_start
// leaves 0; biz_fa_end and login leave 6; the rest leave 22, where no bill book is open, or 43,
// where one is. That is how order is enforced: log_out (32) and open_bill_book (81) have a
// transition only from 22, close_bill_book (82) only from 43, so an open book must be closed
// before logging out.
constexpr int32_t E = FA_METHOD_EVENT;
// Methods marked A are the object's own steps between two resting states. Their transitions leave
// the other states, never 0, 6, 22 or 43. Closing a book shows the split: close_bill_book (E) goes
// from 43 to 49, then clean_cur_bb_data (A) to 61 and uu_close_bill_book (A) to 22.
constexpr int32_t A = FA_METHOD_ACTION;
// Methods marked S, ids 3 to 29, appear in no range of kTransitions, so they neither depend on the
// current state nor change it. A range in a transition must therefore not be widened to reach into
// these ids.
constexpr int32_t S = FA_METHOD_SYNC;

// clang-format off
constexpr BizFAMethod kMethods[] = {
    {1, "biz_fa_start", E},
    {2, "biz_fa_end", E},
    {3, "get_admin", S},
    {4, "get_last_err", S},
    {5, "mem_free", S},
    {6, "get_provide_handle", S},
    {7, "get_label_separator", S},
    {8, "get_project_label", S},
    {9, "get_bill_type_label", S},
    {10, "get_net_user", S},
    {11, "find_br_max_cnt", S},
    {12, "update_list_ctrl_ui", S},
    {13, "find_list_ctrl_ui", S},
    {14, "is_login", S},
    {15, "set_max_show", S},
    {16, "set_view_mgr_bill_book", S},
    {17, "set_view_mgr_accounting", S},
    {18, "set_view_mgr_person", S},
    {19, "set_view_mgr_bill_type", S},
    {20, "set_view_mgr_project", S},
    {21, "set_view_quick_sum", S},
    {22, "save_gui_xml", S},
    {23, "save_user_cfg_global", S},
    {24, "get_openned_bill_book", S},
    {25, "is_bill_book_openned", S},
    {26, "set_br_show_color", S},
    {27, "get_br_show_color", S},
    {28, "get_last_br_of_bill_book", S},
    {29, "get_extend_err_description", S},
    {30, "login", E},
    {31, "login_check", A},
    {32, "log_out", E},
    {33, "save_user_cfg", A},
    {34, "load_base_data", A},
    {35, "filter_base_data", A},
    {36, "clean_base_data", A},
    {37, "has_data_action", A},
    {38, "execute_pending_act", A},
    {39, "execute_bra_of_bill_book", A},
    {40, "is_admin", A},
    {41, "is_net_user", A},
    {42, "start_admin", A},
    {43, "start_net_user", A},
    {44, "uu_login", A},
    {45, "uu_logout", A},
    {46, "uu_open_bill_book", A},
    {47, "uu_close_bill_book", A},
    {48, "uu_company", A},
    {49, "uu_user", A},
    {50, "uu_acc_person", A},
    {51, "uu_accounting_acc", A},
    {52, "uu_bill_book", A},
    {53, "uu_bill_type", A},
    {54, "uu_project", A},
    {55, "uu_bill_record", A},
    {56, "uu_br_template", A},
    {57, "uu_br_automation", A},
    {58, "get_my_company", E},
    {59, "get_my_data_profile", E},
    {60, "get_my_role", E},
    {61, "get_personal_info", E},
    {62, "update_personal_info", E},
    {63, "get_ptr_user", E},
    {64, "get_ptr_user_cfg", E},
    {65, "add_acc_person", E},
    {66, "update_acc_person", E},
    {67, "delete_acc_person", E},
    {68, "get_ptr_acc_person", E},
    {69, "add_accounting_ac", E},
    {70, "update_accounting_ac", E},
    {71, "delete_accounting_ac", E},
    {72, "transfer_accounting_ac", E},
    {73, "fix_acc_balance", E},
    {74, "get_ptr_accounting_ac", E},
    {75, "add_bill_type", E},
    {76, "update_bill_type", E},
    {77, "delete_bill_type", E},
    {78, "shift_bill_type", E},
    {79, "get_ptr_bill_type", E},
    {80, "create_bill_book", E},
    {81, "open_bill_book", E},
    {82, "close_bill_book", E},
    {83, "update_bill_book", E},
    {84, "delete_bill_book", E},
    {85, "get_ptr_bill_book", E},
    {86, "add_project", E},
    {87, "update_project", E},
    {88, "delete_project", E},
    {89, "shift_project", E},
    {90, "get_ptr_project", E},
    {91, "add_bill_record", E},
    {92, "update_bill_record", E},
    {93, "delete_bill_record", E},
    {94, "delete_bill_record_mul", E},
    {95, "get_ptr_bill_record", E},
    {96, "add_br_template", E},
    {97, "delete_br_template", E},
    {98, "get_ptr_br_template", E},
    {99, "add_br_automation", E},
    {100, "update_br_automation", E},
    {101, "delete_br_automation", E},
    {102, "execute_bra_rule", E},
    {103, "get_ptr_br_automation", E},
    {104, "run_simple_report", E},
    {105, "run_complex_report", E},
    {106, "save_simple_report", E},
    {107, "save_complex_report", E},
    {108, "delete_simple_report", E},
    {109, "delete_complex_report", E},
    {110, "update_simple_report", E},
    {111, "update_complex_report", E},
    {112, "get_all_simple_report", E},
    {113, "get_all_complex_report", E},
    {114, "find_simple_report_by_name", E},
    {115, "find_complex_report_by_name", E},
    {116, "make_back_up", E},
    {117, "create_snapshot", E},
    {118, "delete_snapshot", E},
    {119, "roll_back_from_backup", E},
    {120, "roll_back_from_snapshot", E},
    {121, "export_to_file", E},
    {122, "import_from_file", E},
    {123, "load_cur_bb_data", A},
    {124, "clean_cur_bb_data", A},
    {125, "oper_ok", A},
    {126, "oper_fail", A},
    {127, "answer_yes", A},
    {128, "answer_no", A},
};

// clang-format on
constexpr int32_t kStateCount = 68;
// The transitions use the numbers 0 to 67, which is why the count is 68. State 67 is reached by
// biz_fa_end from state 6 and has no way out, so it is final. A new state needs a higher
// kStateCount, which also goes into kZELUserDef.
constexpr auto kStates = SequentialStates<kStateCount>();

// clang-format off
constexpr BizFATransition kTransitions[] = {
    {0, 1, 1, 6},
    {1, 31, 31, 2},
    {2, 125, 125, 3},
    {2, 126, 126, 4},
    {3, 37, 37, 5},
    {4, 36, 36, 6},
    {5, 127, 127, 7},
    {5, 128, 128, 8},
    {6, 2, 2, 67},
    {6, 30, 30, 1},
    {7, 38, 38, 8},
    {8, 34, 34, 9},
    {9, 125, 125, 10},
    {9, 126, 126, 4},
    {10, 35, 35, 11},
    {11, 125, 125, 12},
    {11, 126, 126, 4},
    {12, 40, 40, 13},
    {13, 127, 127, 14},
    {13, 128, 128, 15},
    {14, 42, 42, 15},
    {15, 41, 41, 16},
    {16, 127, 127, 17},
    {16, 128, 128, 18},
    {17, 43, 43, 18},
    {18, 44, 44, 19},
    {19, 48, 48, 20},
    {20, 49, 49, 21},
    {21, 52, 52, 22},
    {22, 32, 32, 23},
    {22, 58, 61, 22},
    {22, 62, 62, 24},
    {22, 63, 64, 22},
    {22, 68, 68, 22},
    {22, 74, 74, 22},
    {22, 79, 79, 22},
    {22, 80, 80, 25},
    {22, 81, 81, 26},
    {22, 83, 84, 27},
    {22, 85, 85, 22},
    {22, 98, 98, 22},
    {22, 103, 103, 22},
    {23, 45, 45, 28},
    {24, 125, 125, 29},
    {24, 126, 126, 22},
    {25, 125, 125, 30},
    {25, 126, 126, 22},
    {26, 125, 125, 31},
    {26, 126, 126, 22},
    {27, 125, 125, 21},
    {27, 126, 126, 22},
    {28, 33, 33, 4},
    {29, 49, 49, 22},
    {30, 52, 52, 32},
    {31, 123, 123, 33},
    {32, 54, 54, 22},
    {33, 125, 125, 34},
    {33, 126, 126, 22},
    {34, 46, 46, 35},
    {35, 50, 50, 36},
    {36, 51, 51, 37},
    {37, 53, 53, 38},
    {38, 54, 54, 39},
    {39, 55, 55, 40},
    {40, 56, 56, 41},
    {41, 57, 57, 42},
    {42, 39, 39, 43},
    {43, 58, 61, 43},
    {43, 62, 62, 44},
    {43, 63, 64, 43},
    {43, 65, 67, 45},
    {43, 68, 68, 43},
    {43, 69, 73, 46},
    {43, 74, 74, 43},
    {43, 75, 78, 47},
    {43, 79, 79, 43},
    {43, 80, 80, 48},
    {43, 82, 82, 49},
    {43, 83, 84, 50},
    {43, 85, 85, 43},
    {43, 86, 89, 51},
    {43, 90, 90, 43},
    {43, 91, 94, 52},
    {43, 95, 95, 43},
    {43, 96, 97, 53},
    {43, 98, 98, 43},
    {43, 99, 102, 54},
    {43, 103, 103, 43},
    {43, 104, 111, 55},
    {43, 112, 113, 43},
    {43, 114, 122, 55},
    {44, 125, 125, 56},
    {44, 126, 126, 43},
    {45, 125, 125, 57},
    {45, 126, 126, 43},
    {46, 125, 125, 58},
    {46, 126, 126, 43},
    {47, 125, 125, 59},
    {47, 126, 126, 43},
    {48, 125, 125, 60},
    {48, 126, 126, 43},
    {49, 124, 124, 61},
    {50, 125, 125, 62},
    {50, 126, 126, 43},
    {51, 125, 125, 63},
    {51, 126, 126, 43},
    {52, 125, 125, 64},
    {52, 126, 126, 43},
    {53, 125, 125, 65},
    {53, 126, 126, 43},
    {54, 125, 125, 66},
    {54, 126, 126, 43},
    {55, 126, 126, 43},
    {56, 49, 49, 43},
    {57, 50, 50, 43},
    {58, 51, 51, 43},
    {59, 53, 53, 43},
    {60, 52, 52, 63},
    {61, 47, 47, 22},
    {62, 52, 52, 43},
    {63, 54, 54, 43},
    {64, 55, 55, 58},
    {65, 56, 56, 43},
    {66, 57, 57, 43},
};

// Each pair holds the state that oper_ok (125) has just led to and the method to run there. The
// state is the target of the transition, not its source: load_cur_bb_data ends in 33, oper_ok
// moves 33 to 34, and the entry for 34 names uu_open_bill_book, which has a transition from 34.
// The table has one entry for each of the 18 targets of method 125, so a new oper_ok transition to
// another state needs an entry here too. State 61 is absent because clean_cur_bb_data leads to it
// directly, without a result.
constexpr BizFAResultStep kOkSteps[] = {
    {3, kUserHasDataAction}, {10, kUserFilterBaseData}, {12, kUserIsAdmin}, {21, kUserUuBillBook},
    {29, kUserUuUser}, {30, kUserUuBillBook}, {31, kUserLoadCurBbData}, {34, kUserUuOpenBillBook},
    {56, kUserUuUser}, {57, kUserUuAccPerson}, {58, kUserUuAccountingAcc}, {59, kUserUuBillType},
    {60, kUserUuBillBook}, {62, kUserUuBillBook}, {63, kUserUuProject}, {64, kUserUuBillRecord},
    {65, kUserUuBrTemplate}, {66, kUserUuBrAutomation},
};
// The failure transitions (126) end in just three states. A failed login check, base data load or
// filter ends in 4, where clean_base_data brings the object back to 6, ready for another login. A
// failed change goes back to the resting state it came from, 22 or 43, and a failed
// load_cur_bb_data goes to 22, so no book counts as open. Method ids start at 1, so 0 names no
// follow-up. State 55, entered by the report, backup and file calls bound to not_provided_change,
// has this result as its only exit.
constexpr BizFAResultStep kFailSteps[] = {{4, kUserCleanBaseData}, {22, 0}, {43, 0}};
// These are the targets of answer_yes (127) for the three questions asked during login:
// has_data_action in state 5, is_admin in 13 and is_net_user in 16. The yes branch is a detour of
// one step that rejoins the no branch: start_admin, for example, leads from 14 to 15, the state
// answer_no reaches directly from 13.
constexpr BizFAResultStep kYesSteps[] = {{7, kUserExecutePendingAct}, {14, kUserStartAdmin}, {17, kUserStartNetUser}};
// The no answer skips the optional step and goes on with the login. For a user who is neither
// admin nor net user the path is 12, is_admin, 13, no, 15, is_net_user, 16, no, 18, uu_login. The
// states here must stay the same as the ones the optional steps lead to (8, 15 and 18), or the two
// branches would no longer meet.
constexpr BizFAResultStep kNoSteps[] = {{8, kUserLoadBaseData}, {15, kUserIsNetUser}, {18, kUserUuLogin}};

// From here on the tables belong to the publishing actions, which run in several situations. The
// state an action lands in tells which one it was, and so what comes next. uu_user lands in 21
// during login, where the bill books follow, in 22 after update_personal_info without an open
// book, and in 43 after the same change with one open.
constexpr BizFAResultStep kUserSteps[] = {{21, kUserUuBillBook}, {22, 0}, {43, 0}};
// State 36 belongs to the chain that runs after a book is opened: persons, accounts, bill types,
// projects, records, templates, rules. State 43 is reached when a person was added, updated or
// deleted, and then nothing else is published.
constexpr BizFAResultStep kPersonSteps[] = {{36, kUserUuAccountingAcc}, {43, 0}};
// uu_accounting_acc lands in 37 while a book is being opened and goes on to the bill types. It
// lands in 43 from state 58, which both an account change and a bill record change pass through,
// and the work ends there.
constexpr BizFAResultStep kAccountSteps[] = {{37, kUserUuBillType}, {43, 0}};
// Bill books have four landing states because creating one publishes projects as well, while
// updating or deleting one does not. With no book open, create_bill_book runs 22, 25, 30,
// uu_bill_book, 32, uu_project, 22. With one open it runs 43, 48, 60, uu_bill_book, 63,
// uu_project, 43. An update or delete ends directly in 22 or 43. States 32 and 63 must stay apart,
// since they are what brings uu_project back to the right resting state.
constexpr BizFAResultStep kBillBookSteps[] = {{22, 0}, {32, kUserUuProject}, {43, 0}, {63, kUserUuProject}};
// State 38 is the opening chain, where the projects come next. State 43 ends an add, update,
// delete or shift of a bill type, which passes through 47 and 59.
constexpr BizFAResultStep kBillTypeSteps[] = {{38, kUserUuProject}, {43, 0}};
// Only the opening chain, in 39, continues, with the bill records. The two resting states end the
// work: 22 after a book was created with none open, 43 after a book was created with one open or
// after a project change.
constexpr BizFAResultStep kProjectSteps[] = {{22, 0}, {39, kUserUuBillRecord}, {43, 0}};
// Neither landing state is a resting one, so publishing bill records always has a follow-up. After
// a record change the path is 43, 52, 64, uu_bill_record, 58, uu_accounting_acc, 43, so the
// accounts are published again after the records. State 58 is shared with the account changes,
// which reach it by oper_ok from 46.
constexpr BizFAResultStep kBillRecordSteps[] = {{40, kUserUuBrTemplate}, {58, kUserUuAccountingAcc}};
// While a book is being opened, in state 41, the templates are followed by the automation rules.
// After add_br_template or delete_br_template the object is back in 43 and nothing follows.
constexpr BizFAResultStep kTemplateSteps[] = {{41, kUserUuBrAutomation}, {43, 0}};
// State 42 is the last stop of the opening chain: execute_bra_of_bill_book runs there, after
// everything else has been published, and leads to 43, where calls on the open book are accepted.
// After add, update, delete or execute_bra_rule, uu_br_automation lands in 43 directly, so the
// rules of the whole book are not run again.
constexpr BizFAResultStep kRuleSteps[] = {{42, kUserExecuteBraOfBillBook}, {43, 0}};
// clang-format on

}  // namespace

// The counts 128 and 124 are written by hand and have to follow kMethods and kTransitions, since a
// bare pointer carries no length. The order of kMethods also has to match CZELUserImpl::kActions,
// whose entries are listed by method id without storing it: entry 0 is method 1. A method inserted
// in the middle would shift the later ids, and with them the ranges in kTransitions. The last two
// fields name the methods that report success and failure.
const BizFADef kZELUserDef = {
    "CZELUser", 2, 1, 2, kMethods, 128, kStates.data(), kStateCount, kTransitions, 124, kUserOperOk, kUserOperFail};

// Every method that ends a step with an outcome is paired here with its follow-up table. The last
// number is the length of that table, and has to change with it: an entry added to kOkSteps
// without raising 18 would lie outside the stated length.
const BizFAResultMethod kZELUserResults[] = {{kUserOperOk, kOkSteps, 18},
                                             {kUserOperFail, kFailSteps, 3},
                                             {kUserAnswerYes, kYesSteps, 3},
                                             {kUserAnswerNo, kNoSteps, 3}};
// This has to equal the number of rows in kZELUserResults, one for each of the methods 125 to 128.
const int32_t kZELUserResultCount = 4;

// Listed are the publishing actions that have more than one landing state, so their follow-up has
// to be looked up. The other uu_ actions, ids 44 to 48, are left out: each occurs in a single
// transition and so has just one landing state, such as uu_company, which leads only from 19 to
// 20. Giving one of them a second transition would call for a table and a row here. The last
// number in a row is the length of its table.
const BizFAResultMethod kZELUserPublishing[] = {
    {kUserUuUser, kUserSteps, 3},
    {kUserUuAccPerson, kPersonSteps, 2},
    {kUserUuAccountingAcc, kAccountSteps, 2},
    {kUserUuBillBook, kBillBookSteps, 4},
    {kUserUuBillType, kBillTypeSteps, 2},
    {kUserUuProject, kProjectSteps, 3},
    {kUserUuBillRecord, kBillRecordSteps, 2},
    {kUserUuBrTemplate, kTemplateSteps, 2},
    {kUserUuBrAutomation, kRuleSteps, 2},
};
// This has to equal the number of rows above, which cover the ids 49 to 57 without a gap.
const int32_t kZELUserPublishingCount = 9;

// clang-format off
const BizFAAction CZELUserImpl::kActions[] = {
    &BizFAActionOf<&CZELUserImpl::biz_fa_start>,  // 1 biz_fa_start
    &BizFAActionOf<&CZELUserImpl::biz_fa_end>,  // 2 biz_fa_end
    &BizFAActionOf<&CZELUserImpl::get_admin_act>,  // 3 get_admin
    &BizFAActionOf<&CZELUserImpl::get_last_err_act>,  // 4 get_last_err
    &BizFAActionOf<&CZELUserImpl::mem_free_act>,  // 5 mem_free
    &BizFAActionOf<&CZELUserImpl::get_provide_handle_act>,  // 6 get_provide_handle
    &BizFAActionOf<&CZELUserImpl::get_label_separator_act>,  // 7 get_label_separator
    &BizFAActionOf<&CZELUserImpl::get_empty_label_act>,  // 8 get_project_label
    &BizFAActionOf<&CZELUserImpl::get_empty_label_act>,  // 9 get_bill_type_label
    &BizFAActionOf<&CZELUserImpl::get_net_user_act>,  // 10 get_net_user
    &BizFAActionOf<&CZELUserImpl::find_br_max_cnt_act>,  // 11 find_br_max_cnt
    &BizFAActionOf<&CZELUserImpl::update_list_ctrl_ui_act>,  // 12 update_list_ctrl_ui
    &BizFAActionOf<&CZELUserImpl::find_list_ctrl_ui_act>,  // 13 find_list_ctrl_ui
    &BizFAActionOf<&CZELUserImpl::is_login_act>,  // 14 is_login
    &BizFAActionOf<&CZELUserImpl::set_max_show_act>,  // 15 set_max_show
    &BizFAActionOf<&CZELUserImpl::set_view_mgr_act>,  // 16 set_view_mgr_bill_book
    &BizFAActionOf<&CZELUserImpl::set_view_mgr_act>,  // 17 set_view_mgr_accounting
    &BizFAActionOf<&CZELUserImpl::set_view_mgr_act>,  // 18 set_view_mgr_person
    &BizFAActionOf<&CZELUserImpl::set_view_mgr_act>,  // 19 set_view_mgr_bill_type
    &BizFAActionOf<&CZELUserImpl::set_view_mgr_act>,  // 20 set_view_mgr_project
    &BizFAActionOf<&CZELUserImpl::set_view_quick_sum_act>,  // 21 set_view_quick_sum
    &BizFAActionOf<&CZELUserImpl::save_gui_xml_act>,  // 22 save_gui_xml
    &BizFAActionOf<&CZELUserImpl::save_user_cfg_global_act>,  // 23 save_user_cfg_global
    &BizFAActionOf<&CZELUserImpl::get_openned_bill_book_act>,  // 24 get_openned_bill_book
    &BizFAActionOf<&CZELUserImpl::is_bill_book_openned_act>,  // 25 is_bill_book_openned
    &BizFAActionOf<&CZELUserImpl::set_br_show_color_act>,  // 26 set_br_show_color
    &BizFAActionOf<&CZELUserImpl::get_br_show_color_act>,  // 27 get_br_show_color
    &BizFAActionOf<&CZELUserImpl::get_last_br_of_bill_book_act>,  // 28 get_last_br_of_bill_book
    &BizFAActionOf<&CZELUserImpl::get_extend_err_description_act>,  // 29 get_extend_err_description
    &BizFAActionOf<&CZELUserImpl::login_act>,  // 30 login
    &BizFAActionOf<&CZELUserImpl::login_check>,  // 31 login_check
    &BizFAActionOf<&CZELUserImpl::log_out_act>,  // 32 log_out
    &BizFAActionOf<&CZELUserImpl::save_user_cfg>,  // 33 save_user_cfg
    &BizFAActionOf<&CZELUserImpl::load_base_data>,  // 34 load_base_data
    &BizFAActionOf<&CZELUserImpl::filter_base_data>,  // 35 filter_base_data
    &BizFAActionOf<&CZELUserImpl::clean_base_data>,  // 36 clean_base_data
    &BizFAActionOf<&CZELUserImpl::has_data_action>,  // 37 has_data_action
    &BizFAActionOf<&CZELUserImpl::execute_pending_act>,  // 38 execute_pending_act
    &BizFAActionOf<&CZELUserImpl::execute_bra_of_bill_book>,  // 39 execute_bra_of_bill_book
    &BizFAActionOf<&CZELUserImpl::is_admin>,  // 40 is_admin
    &BizFAActionOf<&CZELUserImpl::is_net_user>,  // 41 is_net_user
    &BizFAActionOf<&CZELUserImpl::start_admin>,  // 42 start_admin
    &BizFAActionOf<&CZELUserImpl::start_net_user>,  // 43 start_net_user
    &BizFAActionOf<&CZELUserImpl::uu_login>,  // 44 uu_login
    &BizFAActionOf<&CZELUserImpl::uu_logout>,  // 45 uu_logout
    &BizFAActionOf<&CZELUserImpl::uu_open_bill_book>,  // 46 uu_open_bill_book
    &BizFAActionOf<&CZELUserImpl::uu_close_bill_book>,  // 47 uu_close_bill_book
    &BizFAActionOf<&CZELUserImpl::uu_company>,  // 48 uu_company
    &BizFAActionOf<&CZELUserImpl::uu_user>,  // 49 uu_user
    &BizFAActionOf<&CZELUserImpl::uu_acc_person>,  // 50 uu_acc_person
    &BizFAActionOf<&CZELUserImpl::uu_accounting_acc>,  // 51 uu_accounting_acc
    &BizFAActionOf<&CZELUserImpl::uu_bill_book>,  // 52 uu_bill_book
    &BizFAActionOf<&CZELUserImpl::uu_bill_type>,  // 53 uu_bill_type
    &BizFAActionOf<&CZELUserImpl::uu_project>,  // 54 uu_project
    &BizFAActionOf<&CZELUserImpl::uu_bill_record>,  // 55 uu_bill_record
    &BizFAActionOf<&CZELUserImpl::uu_br_template>,  // 56 uu_br_template
    &BizFAActionOf<&CZELUserImpl::uu_br_automation>,  // 57 uu_br_automation
    &BizFAActionOf<&CZELUserImpl::get_my_company_act>,  // 58 get_my_company
    &BizFAActionOf<&CZELUserImpl::get_my_data_profile_act>,  // 59 get_my_data_profile
    &BizFAActionOf<&CZELUserImpl::get_my_role_act>,  // 60 get_my_role
    &BizFAActionOf<&CZELUserImpl::get_personal_info_act>,  // 61 get_personal_info
    &BizFAActionOf<&CZELUserImpl::update_personal_info_act>,  // 62 update_personal_info
    &BizFAActionOf<&CZELUserImpl::get_table_act>,  // 63 get_ptr_user
    &BizFAActionOf<&CZELUserImpl::get_table_act>,  // 64 get_ptr_user_cfg
    &BizFAActionOf<&CZELUserImpl::add_acc_person_act>,  // 65 add_acc_person
    &BizFAActionOf<&CZELUserImpl::update_acc_person_act>,  // 66 update_acc_person
    &BizFAActionOf<&CZELUserImpl::delete_acc_person_act>,  // 67 delete_acc_person
    &BizFAActionOf<&CZELUserImpl::get_visible_table_act>,  // 68 get_ptr_acc_person
    &BizFAActionOf<&CZELUserImpl::add_accounting_ac_act>,  // 69 add_accounting_ac
    &BizFAActionOf<&CZELUserImpl::update_accounting_ac_act>,  // 70 update_accounting_ac
    &BizFAActionOf<&CZELUserImpl::delete_accounting_ac_act>,  // 71 delete_accounting_ac
    &BizFAActionOf<&CZELUserImpl::transfer_accounting_ac_act>,  // 72 transfer_accounting_ac
    &BizFAActionOf<&CZELUserImpl::fix_acc_balance_act>,  // 73 fix_acc_balance
    &BizFAActionOf<&CZELUserImpl::get_visible_table_act>,  // 74 get_ptr_accounting_ac
    &BizFAActionOf<&CZELUserImpl::add_bill_type_act>,  // 75 add_bill_type
    &BizFAActionOf<&CZELUserImpl::update_bill_type_act>,  // 76 update_bill_type
    &BizFAActionOf<&CZELUserImpl::delete_bill_type_act>,  // 77 delete_bill_type
    &BizFAActionOf<&CZELUserImpl::shift_bill_type_act>,  // 78 shift_bill_type
    &BizFAActionOf<&CZELUserImpl::get_visible_table_act>,  // 79 get_ptr_bill_type
    &BizFAActionOf<&CZELUserImpl::create_bill_book_act>,  // 80 create_bill_book
    &BizFAActionOf<&CZELUserImpl::open_bill_book_act>,  // 81 open_bill_book
    &BizFAActionOf<&CZELUserImpl::close_bill_book_act>,  // 82 close_bill_book
    &BizFAActionOf<&CZELUserImpl::update_bill_book_act>,  // 83 update_bill_book
    &BizFAActionOf<&CZELUserImpl::delete_bill_book_act>,  // 84 delete_bill_book
    &BizFAActionOf<&CZELUserImpl::get_table_act>,  // 85 get_ptr_bill_book
    &BizFAActionOf<&CZELUserImpl::add_project_act>,  // 86 add_project
    &BizFAActionOf<&CZELUserImpl::update_project_act>,  // 87 update_project
    &BizFAActionOf<&CZELUserImpl::delete_project_act>,  // 88 delete_project
    &BizFAActionOf<&CZELUserImpl::shift_project_act>,  // 89 shift_project
    &BizFAActionOf<&CZELUserImpl::get_visible_table_act>,  // 90 get_ptr_project
    &BizFAActionOf<&CZELUserImpl::add_bill_record_act>,  // 91 add_bill_record
    &BizFAActionOf<&CZELUserImpl::update_bill_record_act>,  // 92 update_bill_record
    &BizFAActionOf<&CZELUserImpl::delete_bill_record_act>,  // 93 delete_bill_record
    &BizFAActionOf<&CZELUserImpl::delete_bill_record_mul_act>,  // 94 delete_bill_record_mul
    &BizFAActionOf<&CZELUserImpl::get_visible_table_act>,  // 95 get_ptr_bill_record
    &BizFAActionOf<&CZELUserImpl::add_br_template_act>,  // 96 add_br_template
    &BizFAActionOf<&CZELUserImpl::delete_br_template_act>,  // 97 delete_br_template
    &BizFAActionOf<&CZELUserImpl::get_table_act>,  // 98 get_ptr_br_template
    &BizFAActionOf<&CZELUserImpl::add_br_automation_act>,  // 99 add_br_automation
    &BizFAActionOf<&CZELUserImpl::update_br_automation_act>,  // 100 update_br_automation
    &BizFAActionOf<&CZELUserImpl::delete_br_automation_act>,  // 101 delete_br_automation
    &BizFAActionOf<&CZELUserImpl::execute_bra_rule_act>,  // 102 execute_bra_rule
    &BizFAActionOf<&CZELUserImpl::get_table_act>,  // 103 get_ptr_br_automation
    &BizFAActionOf<&CZELUserImpl::not_provided_change>,  // 104 run_simple_report
    &BizFAActionOf<&CZELUserImpl::not_provided_change>,  // 105 run_complex_report
    &BizFAActionOf<&CZELUserImpl::not_provided_change>,  // 106 save_simple_report
    &BizFAActionOf<&CZELUserImpl::not_provided_change>,  // 107 save_complex_report
    &BizFAActionOf<&CZELUserImpl::not_provided_change>,  // 108 delete_simple_report
    &BizFAActionOf<&CZELUserImpl::not_provided_change>,  // 109 delete_complex_report
    &BizFAActionOf<&CZELUserImpl::not_provided_change>,  // 110 update_simple_report
    &BizFAActionOf<&CZELUserImpl::not_provided_change>,  // 111 update_complex_report
    &BizFAActionOf<&CZELUserImpl::not_provided_value>,  // 112 get_all_simple_report
    &BizFAActionOf<&CZELUserImpl::not_provided_value>,  // 113 get_all_complex_report
    &BizFAActionOf<&CZELUserImpl::not_provided_change>,  // 114 find_simple_report_by_name
    &BizFAActionOf<&CZELUserImpl::not_provided_change>,  // 115 find_complex_report_by_name
    &BizFAActionOf<&CZELUserImpl::not_provided_change>,  // 116 make_back_up
    &BizFAActionOf<&CZELUserImpl::not_provided_change>,  // 117 create_snapshot
    &BizFAActionOf<&CZELUserImpl::not_provided_change>,  // 118 delete_snapshot
    &BizFAActionOf<&CZELUserImpl::not_provided_change>,  // 119 roll_back_from_backup
    &BizFAActionOf<&CZELUserImpl::not_provided_change>,  // 120 roll_back_from_snapshot
    &BizFAActionOf<&CZELUserImpl::not_provided_change>,  // 121 export_to_file
    &BizFAActionOf<&CZELUserImpl::not_provided_change>,  // 122 import_from_file
    &BizFAActionOf<&CZELUserImpl::load_cur_bb_data>,  // 123 load_cur_bb_data
    &BizFAActionOf<&CZELUserImpl::clean_cur_bb_data>,  // 124 clean_cur_bb_data
    &BizFAActionOf<&CZELUserImpl::oper_ok>,  // 125 oper_ok
    &BizFAActionOf<&CZELUserImpl::oper_fail>,  // 126 oper_fail
    &BizFAActionOf<&CZELUserImpl::answer_yes>,  // 127 answer_yes
    &BizFAActionOf<&CZELUserImpl::answer_no>,  // 128 answer_no
};
// clang-format on
