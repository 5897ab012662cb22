// The definition tables of CZELUpdater: 28 methods, 37 states, 48
// transitions, and the tables of its five result methods.

#include "biz_fa_src/updater/zel_updater.h"

namespace {

// Given to ids 1 and 2 alone, the way in and the way out: row {0, 1, 1, 1} enters the run and {19,
// 2, 2, 36} leaves it.
constexpr int32_t E = FA_METHOD_EVENT;
constexpr int32_t A = FA_METHOD_ACTION;
// Only method 3 has this kind. No row of kTransitions names it, so the table lets it move no
// state.
constexpr int32_t S = FA_METHOD_SYNC;

// clang-format off
constexpr BizFAMethod kMethods[] = {
    {1, "biz_fa_start", E},
    {2, "biz_fa_end", E},
    {3, "is_update_stopped", S},
    {4, "is_allow_update", A},
    {5, "load_res_cfg", A},
    {6, "get_res_url_xml", A},
    {7, "make_update_file_lst", A},
    {8, "beg_download_file", A},
    {9, "has_update_file", A},
    {10, "download_file", A},
    {11, "process_dl_file", A},
    {12, "end_download_file", A},
    {13, "has_restart_file", A},
    {14, "save_update_ins", A},
    {15, "msg_box_update_now", A},
    {16, "post_shut_down_msg", A},
    {17, "start_kerno", A},
    {18, "has_buffered_dl", A},
    {19, "is_continue_update", A},
    {20, "sleep_for_fail", A},
    {21, "sleep_for_loop", A},
    {22, "set_update_stopped", A},
    {23, "data_clean", A},
    {24, "oper_ok", A},
    {25, "oper_fail", A},
    {26, "answer_yes", A},
    {27, "answer_no", A},
    {28, "temp_stop", A},
};

// States run from 0 to 36, the value of kUpdaterFinal. A new state takes the next number and
// raises this count.
constexpr int32_t kStateCount = 37;
constexpr auto kStates = SequentialStates<kStateCount>();

// A row leads from its first number to its last through the method named twice between them. A
// method with a result moves to a state that waits for it, and the result method picks the branch:
// download_file takes 30 to 32, then oper_ok goes to 33 and oper_fail to 34. A failed list fetch
// pauses and returns to 13, a failed file to 30, while a failure at 10, 20, 25 or 35 halts the run
// in 14.
constexpr BizFATransition kTransitions[] = {
    {0, 1, 1, 1},
    {1, 4, 4, 2},
    {2, 26, 26, 21},
    {2, 27, 27, 19},
    {3, 26, 26, 4},
    {3, 27, 27, 5},
    {4, 13, 13, 6},
    {5, 23, 23, 7},
    {6, 26, 26, 8},
    {6, 27, 27, 9},
    {7, 5, 5, 10},
    {8, 15, 15, 11},
    {9, 19, 19, 12},
    {10, 24, 24, 13},
    {10, 25, 25, 14},
    {11, 26, 26, 15},
    {11, 27, 27, 9},
    {12, 26, 26, 16},
    {12, 27, 27, 17},
    {13, 6, 6, 18},
    {14, 28, 28, 19},
    {15, 14, 14, 20},
    {16, 21, 21, 21},
    {17, 22, 22, 14},
    {18, 24, 24, 22},
    {18, 25, 25, 23},
    {19, 2, 2, 36},
    {20, 24, 24, 24},
    {20, 25, 25, 14},
    {21, 18, 18, 3},
    {22, 7, 7, 25},
    {23, 20, 20, 13},
    {24, 16, 16, 26},
    {25, 24, 24, 27},
    {25, 25, 25, 14},
    {26, 17, 17, 14},
    {27, 8, 8, 28},
    {28, 9, 9, 29},
    {29, 26, 26, 30},
    {29, 27, 27, 31},
    {30, 10, 10, 32},
    {31, 12, 12, 4},
    {32, 24, 24, 33},
    {32, 25, 25, 34},
    {33, 11, 11, 35},
    {34, 20, 20, 30},
    {35, 24, 24, 28},
    {35, 25, 25, 14},
};

// Each pair is a state a result has just reached and the method to run there. After
// get_res_url_xml succeeds the run is in 22, so {22, 7} starts make_update_file_lst, the method
// that row {22, 7, 7, 25} expects. The two tables must agree.
constexpr BizFAResultStep kOkSteps[] = {{13, 6}, {22, 7}, {24, 16}, {27, 8}, {28, 9}, {33, 11}};
constexpr BizFAResultStep kFailSteps[] = {{14, 28}, {23, 20}, {34, 20}};
constexpr BizFAResultStep kYesSteps[] = {{4, 13}, {8, 15}, {15, 14}, {16, 21}, {21, 18}, {30, 10}};
// State 19 has method 0, an id no entry of kMethods uses: nothing is run there, and the run waits
// for biz_fa_end.
constexpr BizFAResultStep kNoSteps[] = {{5, 23}, {9, 19}, {17, 22}, {19, 0}, {31, 12}};
constexpr BizFAResultStep kStopSteps[] = {{19, 0}};
// clang-format on

template <typename T, size_t N>
constexpr int32_t CountOf(const T (&)[N]) {
  // The reference parameter keeps the array's length in the type, so the counts follow the tables
  // and a plain pointer does not compile.
  return static_cast<int32_t>(N);
}

}  // namespace

// The literals 1, 2, 24 and 25 equal the ids of biz_fa_start, biz_fa_end, oper_ok and oper_fail in
// kMethods; renumbering there means changing them here.
const BizFADef kZELUpdaterDef = {
    "CZELUpdater",         7,  1, 2, kMethods, CountOf(kMethods), kStates.data(), kStateCount, kTransitions,
    CountOf(kTransitions), 24, 25};

const BizFAResultMethod kZELUpdaterResults[] = {
    {24, kOkSteps, CountOf(kOkSteps)}, {25, kFailSteps, CountOf(kFailSteps)}, {26, kYesSteps, CountOf(kYesSteps)},
    {27, kNoSteps, CountOf(kNoSteps)}, {28, kStopSteps, CountOf(kStopSteps)},
};
const int32_t kZELUpdaterResultCount = CountOf(kZELUpdaterResults);

// clang-format off
const BizFAAction CZELUpdater::kActions[] = {
    &BizFAActionOf<&CZELUpdater::biz_fa_start>,
    &BizFAActionOf<&CZELUpdater::biz_fa_end>,
    &BizFAActionOf<&CZELUpdater::is_update_stopped_act>,
    &BizFAActionOf<&CZELUpdater::is_allow_update>,
    &BizFAActionOf<&CZELUpdater::load_res_cfg>,
    &BizFAActionOf<&CZELUpdater::get_res_url_xml>,
    &BizFAActionOf<&CZELUpdater::make_update_file_lst>,
    &BizFAActionOf<&CZELUpdater::beg_download_file>,
    &BizFAActionOf<&CZELUpdater::has_update_file>,
    &BizFAActionOf<&CZELUpdater::download_file>,
    &BizFAActionOf<&CZELUpdater::process_dl_file>,
    &BizFAActionOf<&CZELUpdater::end_download_file>,
    &BizFAActionOf<&CZELUpdater::has_restart_file>,
    &BizFAActionOf<&CZELUpdater::save_update_ins>,
    &BizFAActionOf<&CZELUpdater::msg_box_update_now>,
    &BizFAActionOf<&CZELUpdater::post_shut_down_msg>,
    &BizFAActionOf<&CZELUpdater::start_kerno>,
    &BizFAActionOf<&CZELUpdater::has_buffered_dl>,
    &BizFAActionOf<&CZELUpdater::is_continue_update>,
    &BizFAActionOf<&CZELUpdater::sleep_for_fail>,
    &BizFAActionOf<&CZELUpdater::sleep_for_loop>,
    &BizFAActionOf<&CZELUpdater::set_update_stopped>,
    &BizFAActionOf<&CZELUpdater::data_clean>,
    &BizFAActionOf<&CZELUpdater::oper_ok>,
    &BizFAActionOf<&CZELUpdater::oper_fail>,
    &BizFAActionOf<&CZELUpdater::answer_yes>,
    &BizFAActionOf<&CZELUpdater::answer_no>,
    &BizFAActionOf<&CZELUpdater::temp_stop>,
};
// clang-format on
