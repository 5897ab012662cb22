// The definition tables of CZELFinace: 30 methods, 20 states, 31
// transitions, and the tables of its two result methods.

#include "biz_fa_src/finace/zel_finace.h"

namespace {

// E marks the methods that start an operation; the table takes them only in states 0, 2 and 13, so
// none can start while another is part way.
constexpr int32_t E = FA_METHOD_EVENT;
constexpr int32_t A = FA_METHOD_ACTION;
// The one S method, is_finace_open (16), has no row in the transitions, which is why the ranges
// for state 13 skip from 15 to 17.
constexpr int32_t S = FA_METHOD_SYNC;

// clang-format off
constexpr BizFAMethod kMethods[] = {
    {1, "biz_fa_start", E},
    {2, "biz_fa_end", E},
    {3, "finace_init", A},
    {4, "create_finace", E},
    {5, "create_def_finace_data", A},
    {6, "create_zel_user", A},
    {7, "delete_finace", E},
    {8, "open_finace", E},
    {9, "load_finace_cfg", A},
    {10, "close_finace", E},
    {11, "correct_finace_cfg", A},
    {12, "save_finace_cfg", A},
    {13, "add_acc_type", E},
    {14, "delete_acc_type", E},
    {15, "get_acc_type", E},
    {16, "is_finace_open", S},
    {17, "increment_act_id", E},
    {18, "add_history_act_seg", E},
    {19, "get_cur_finace", E},
    {20, "get_zel_user", E},
    {21, "get_file_name_gen", E},
    {22, "get_finace_cfg", E},
    {23, "do_save_cfg", E},
    {24, "get_local_action", E},
    {25, "set_srv_action_info", E},
    {26, "oper_ok", A},
    {27, "oper_fail", A},
    {28, "answer_yes", A},
    {29, "answer_no", A},
    {30, "temp_stop", A},
};

// States are numbered 0 to 19; no row leaves 19, so biz_fa_end is final.
constexpr int32_t kStateCount = 20;
constexpr auto kStates = SequentialStates<kStateCount>();

// A row is {state, first method, last method, next state}, the range inclusive: {13, 13, 15, 13}
// admits methods 13 to 15 and stays in 13. {10, 26, 27, 12} takes both results, so a set whose
// configuration failed to load still opens; {18, 26, 27, 7} likewise lets a close finish when the
// save fails.
constexpr BizFATransition kTransitions[] = {
    {0, 1, 1, 1},
    {1, 3, 3, 2},
    {2, 2, 2, 19},
    {2, 4, 4, 3},
    {2, 7, 7, 4},
    {2, 8, 8, 5},
    {3, 26, 26, 6},
    {3, 27, 27, 7},
    {4, 26, 27, 2},
    {5, 26, 26, 8},
    {5, 27, 27, 7},
    {6, 5, 5, 9},
    {7, 30, 30, 2},
    {8, 9, 9, 10},
    {9, 26, 26, 11},
    {9, 27, 27, 7},
    {10, 26, 27, 12},
    {11, 6, 6, 13},
    {12, 11, 11, 11},
    {13, 10, 10, 14},
    {13, 13, 15, 13},
    {13, 17, 18, 15},
    {13, 19, 22, 13},
    {13, 23, 23, 16},
    {13, 24, 25, 13},
    {14, 26, 26, 17},
    {14, 27, 27, 7},
    {15, 26, 27, 13},
    {16, 12, 12, 15},
    {17, 12, 12, 18},
    {18, 26, 27, 7},
};

// Pairs of the state a result leads to and the method run next, 0 ending the chain. Creating a set
// goes 3 to 6, runs 5 into 9, then 11, runs 6 and rests in 13. Each state a row for 26 leads to
// needs its pair here.
constexpr BizFAResultStep kOkSteps[] = {{2, 0}, {13, 0}, {6, 5}, {8, 9}, {11, 6}, {12, 11}, {17, 12}, {7, 30}};
// A failed create or open reaches 7, where temp_stop (30) returns the object to 2; only a failed
// load goes on, through 12.
constexpr BizFAResultStep kFailSteps[] = {{2, 0}, {13, 0}, {12, 11}, {7, 30}};
// clang-format on

}  // namespace

// The counts 30 and 31 are written by hand and must follow the tables; a method's number is also
// its place in kActions, counted from 1.
const BizFADef kZELFinaceDef = {"CZELFinace", 1,  1,  2, kMethods, 30, kStates.data(), kStateCount,
                                kTransitions, 31, 26, 27};

// The 8 and 4 are the lengths of the step lists above.
const BizFAResultMethod kZELFinaceResults[] = {{26, kOkSteps, 8}, {27, kFailSteps, 4}};
const int32_t kZELFinaceResultCount = 2;

// clang-format off
const BizFAAction CZELFinace::kActions[] = {
    &BizFAActionOf<&CZELFinace::biz_fa_start>,
    &BizFAActionOf<&CZELFinace::biz_fa_end>,
    &BizFAActionOf<&CZELFinace::finace_init>,
    &BizFAActionOf<&CZELFinace::create_finace_act>,
    &BizFAActionOf<&CZELFinace::create_def_finace_data>,
    &BizFAActionOf<&CZELFinace::create_zel_user>,
    &BizFAActionOf<&CZELFinace::delete_finace>,
    &BizFAActionOf<&CZELFinace::open_finace_act>,
    &BizFAActionOf<&CZELFinace::load_finace_cfg>,
    &BizFAActionOf<&CZELFinace::close_finace_act>,
    &BizFAActionOf<&CZELFinace::correct_finace_cfg>,
    &BizFAActionOf<&CZELFinace::save_finace_cfg>,
    &BizFAActionOf<&CZELFinace::add_acc_type_act>,
    &BizFAActionOf<&CZELFinace::delete_acc_type_act>,
    &BizFAActionOf<&CZELFinace::get_acc_type_act>,
    &BizFAActionOf<&CZELFinace::is_finace_open_act>,
    &BizFAActionOf<&CZELFinace::increment_act_id_act>,
    &BizFAActionOf<&CZELFinace::add_history_act_seg_act>,
    &BizFAActionOf<&CZELFinace::get_cur_finace_act>,
    &BizFAActionOf<&CZELFinace::get_zel_user_act>,
    &BizFAActionOf<&CZELFinace::get_file_name_gen_act>,
    &BizFAActionOf<&CZELFinace::get_finace_cfg_act>,
    &BizFAActionOf<&CZELFinace::do_save_cfg_act>,
    &BizFAActionOf<&CZELFinace::get_local_action_act>,
    &BizFAActionOf<&CZELFinace::set_srv_action_info_act>,
    &BizFAActionOf<&CZELFinace::oper_ok>,
    &BizFAActionOf<&CZELFinace::oper_fail>,
    &BizFAActionOf<&CZELFinace::answer>,
    &BizFAActionOf<&CZELFinace::answer>,
    &BizFAActionOf<&CZELFinace::answer>,
};
// clang-format on
