// The definition tables of CZELSystem: 50 methods, 50 states, 62
// transitions, and the tables of its four result methods.

#include "biz_fa_src/system/zel_system.h"

namespace {

// Defines the state machine that carries the system object from start to process end, as plain
// tables plus one array of member-function actions. A method body does its work and returns the id
// of the method to run next; the transition table says from which state that id is legal and which
// state follows. The four result methods can lead to different states, so their step tables pick
// the next method from the state reached. Ids tie everything together: kActions is matched to
// kMethods by position, id 1 first, so inserting or moving a method means changing both arrays,
// the transitions, the steps and the ids in zel_system_ids.h.
constexpr int32_t E = FA_METHOD_EVENT;
constexpr int32_t A = FA_METHOD_ACTION;
// No transition names a method of this kind (ids 3 to 14), so these calls have no move of their
// own in the state graph.
constexpr int32_t S = FA_METHOD_SYNC;

// clang-format off
constexpr BizFAMethod kMethods[] = {
    {1, "biz_fa_start", E},
    {2, "biz_fa_end", E},
    {3, "get_gui_mgr", S},
    {4, "get_ver_mgr", S},
    {5, "get_ver_transfer", S},
    {6, "get_host_request", S},
    {7, "get_zel_finace", S},
    {8, "get_finace_mgr", S},
    {9, "rember_user", S},
    {10, "save_cfg", S},
    {11, "get_zel_init_root", S},
    {12, "get_zel_version", S},
    {13, "ge_et_last_err", S},
    {14, "get_err_description", S},
    {15, "is_need_console", A},
    {16, "create_console", A},
    {17, "sys_init", A},
    {18, "load_sys_init_root", A},
    {19, "start_updater", A},
    {20, "sys_cleanup", A},
    {21, "check_run_one_process", A},
    {22, "show_other_running", A},
    {23, "make_dir", A},
    {24, "load_sys_cfg", A},
    {25, "correct_sys_cfg", A},
    {26, "save_sys_cfg", A},
    {27, "has_pre_cmd", A},
    {28, "exc_pre_cmd_then_clean", A},
    {29, "has_finace_file", A},
    {30, "show_main_gui", E},
    {31, "pop_try_demo_wnd", A},
    {32, "pop_login_wnd", A},
    {33, "pop_live_update_wnd", A},
    {34, "start_zel_finace", A},
    {35, "shutdown", E},
    {36, "stop_child_biz", A},
    {37, "has_uncomplete_procedure", A},
    {38, "wish_to_wait", A},
    {39, "is_data_changed", A},
    {40, "ask_need_backup", A},
    {41, "do_backup", A},
    {42, "set_cloes_flag", A},
    {43, "destroy_gui", A},
    {44, "net_cleanup", A},
    {45, "sys_real_exit", A},
    {46, "oper_ok", A},
    {47, "oper_fail", A},
    {48, "answer_yes", A},
    {49, "answer_no", A},
    {50, "temp_stop", A},
};

// States count from 0 and the highest one used below is 49, hence 50; a new state 50 would need
// this raised too.
constexpr int32_t kStateCount = 50;
constexpr auto kStates = SequentialStates<kStateCount>();

// Each row reads: state left, lowest method id, highest method id, state entered. Most ranges hold
// one id, but {21, 46, 47, 22} takes both oper_ok and oper_fail. State and method numbers are
// separate series: show_main_gui (30) moves state 31 to 33 and state 32 to 34, and its body
// compares the next state with 33 and 34 to choose the login or the demo, so renumbering those
// states breaks that choice.
constexpr BizFATransition kTransitions[] = {
    {0, 1, 1, 1},
    {1, 15, 15, 2},
    {2, 48, 48, 3},
    {2, 49, 49, 4},
    {3, 16, 16, 4},
    {4, 21, 21, 5},
    {5, 46, 46, 6},
    {5, 47, 47, 7},
    {6, 17, 17, 8},
    {7, 22, 22, 9},
    {8, 46, 46, 10},
    {8, 47, 47, 9},
    {9, 50, 50, 11},
    {10, 18, 18, 12},
    {11, 44, 44, 13},
    {12, 46, 46, 14},
    {12, 47, 47, 9},
    {13, 20, 20, 15},
    {14, 19, 19, 16},
    {15, 45, 45, 17},
    {16, 46, 46, 18},
    {16, 47, 47, 9},
    {17, 2, 2, 49},
    {18, 23, 23, 19},
    {19, 46, 46, 20},
    {19, 47, 47, 9},
    {20, 24, 24, 21},
    {21, 46, 47, 22},
    {22, 25, 25, 23},
    {23, 46, 47, 24},
    {24, 27, 27, 25},
    {25, 48, 48, 26},
    {25, 49, 49, 27},
    {26, 28, 28, 28},
    {27, 34, 34, 29},
    {28, 46, 46, 27},
    {28, 47, 47, 9},
    {29, 29, 29, 30},
    {30, 48, 48, 31},
    {30, 49, 49, 32},
    {31, 30, 30, 33},
    {32, 30, 30, 34},
    {33, 32, 32, 35},
    {34, 31, 31, 35},
    {35, 35, 35, 36},
    {36, 37, 37, 37},
    {37, 48, 48, 38},
    {37, 49, 49, 39},
    {38, 38, 38, 40},
    {39, 42, 42, 41},
    {40, 48, 48, 35},
    {40, 49, 49, 39},
    {41, 36, 36, 42},
    {42, 43, 43, 43},
    {43, 26, 26, 44},
    {44, 39, 39, 45},
    {45, 48, 48, 46},
    {45, 49, 49, 9},
    {46, 40, 40, 47},
    {47, 48, 48, 48},
    {47, 49, 49, 9},
    {48, 41, 41, 9},
};

// Each pair is the state just entered and the method to run from it. When check_run_one_process
// returns oper_ok in state 5, the move goes to 6, and {6, 17} continues with sys_init, which state
// 6 accepts.
constexpr BizFAResultStep kOkSteps[] = {{6, 17}, {10, 18}, {14, 19}, {18, 23}, {20, 24}, {22, 25}, {24, 27}, {27, 34}};
// Most failed steps enter state 9 and go on to temp_stop. States 22 and 24 appear here as well as
// in kOkSteps because a failed load or correction of the settings does not stop the start.
constexpr BizFAResultStep kFailSteps[] = {{7, 22}, {9, 50}, {22, 25}, {24, 27}};
// A method of 0 ends the chain, leaving the object at rest: state 31 waits for show_main_gui,
// state 35 for shutdown.
constexpr BizFAResultStep kYesSteps[] = {{3, 16}, {26, 28}, {31, 0}, {35, 0}, {38, 38}, {46, 40}, {48, 41}};
// In a normal shutdown, is_data_changed answers no in state 45, which enters 9; {9, 50} then runs
// temp_stop, the same way out a failed start takes.
constexpr BizFAResultStep kNoSteps[] = {{4, 21}, {9, 50}, {27, 34}, {32, 0}, {39, 42}};
// clang-format on

template <size_t N>
constexpr int32_t CountOf(const BizFAResultStep (&)[N]) {
  // The array is taken by reference, so N is its real length and a pointer would not compile;
  // kFailSteps gives 4.
  return static_cast<int32_t>(N);
}

}  // namespace

// The transition count follows the array, but the method count of 50 is written by hand and must
// change with kMethods. The closing 46 and 47 are the ids of oper_ok and oper_fail.
const BizFADef kZELSystemDef = {"CZELSystem",
                                0,
                                1,
                                2,
                                kMethods,
                                50,
                                kStates.data(),
                                kStateCount,
                                kTransitions,
                                static_cast<int32_t>(sizeof(kTransitions) / sizeof(kTransitions[0])),
                                46,
                                47};

const BizFAResultMethod kZELSystemResults[] = {
    {46, kOkSteps, CountOf(kOkSteps)},
    {47, kFailSteps, CountOf(kFailSteps)},
    {48, kYesSteps, CountOf(kYesSteps)},
    {49, kNoSteps, CountOf(kNoSteps)},
};
// Must equal the number of rows above: too small drops answer_no first, too large makes a reader
// run past the array.
const int32_t kZELSystemResultCount = 4;

// clang-format off
const BizFAAction CZELSystem::kActions[] = {
    &BizFAActionOf<&CZELSystem::biz_fa_start>,
    &BizFAActionOf<&CZELSystem::biz_fa_end>,
    &BizFAActionOf<&CZELSystem::get_gui_mgr_act>,
    &BizFAActionOf<&CZELSystem::get_nothing>,
    &BizFAActionOf<&CZELSystem::get_nothing>,
    &BizFAActionOf<&CZELSystem::get_nothing>,
    &BizFAActionOf<&CZELSystem::get_zel_finace_act>,
    &BizFAActionOf<&CZELSystem::get_finace_mgr_act>,
    &BizFAActionOf<&CZELSystem::rember_user_act>,
    &BizFAActionOf<&CZELSystem::save_cfg_act>,
    &BizFAActionOf<&CZELSystem::get_zel_init_root_act>,
    &BizFAActionOf<&CZELSystem::get_zel_version_act>,
    &BizFAActionOf<&CZELSystem::get_nothing>,
    &BizFAActionOf<&CZELSystem::get_err_description_act>,
    &BizFAActionOf<&CZELSystem::is_need_console>,
    &BizFAActionOf<&CZELSystem::create_console>,
    &BizFAActionOf<&CZELSystem::sys_init>,
    &BizFAActionOf<&CZELSystem::load_sys_init_root>,
    &BizFAActionOf<&CZELSystem::start_updater>,
    &BizFAActionOf<&CZELSystem::sys_cleanup>,
    &BizFAActionOf<&CZELSystem::check_run_one_process>,
    &BizFAActionOf<&CZELSystem::show_other_running>,
    &BizFAActionOf<&CZELSystem::make_dir>,
    &BizFAActionOf<&CZELSystem::load_sys_cfg>,
    &BizFAActionOf<&CZELSystem::correct_sys_cfg>,
    &BizFAActionOf<&CZELSystem::save_sys_cfg>,
    &BizFAActionOf<&CZELSystem::has_pre_cmd>,
    &BizFAActionOf<&CZELSystem::exc_pre_cmd_then_clean>,
    &BizFAActionOf<&CZELSystem::has_finace_file>,
    &BizFAActionOf<&CZELSystem::show_main_gui_act>,
    &BizFAActionOf<&CZELSystem::pop_try_demo_wnd>,
    &BizFAActionOf<&CZELSystem::pop_login_wnd>,
    &BizFAActionOf<&CZELSystem::pop_live_update_wnd>,
    &BizFAActionOf<&CZELSystem::start_zel_finace>,
    &BizFAActionOf<&CZELSystem::shutdown_act>,
    &BizFAActionOf<&CZELSystem::stop_child_biz>,
    &BizFAActionOf<&CZELSystem::has_uncomplete_procedure>,
    &BizFAActionOf<&CZELSystem::wish_to_wait>,
    &BizFAActionOf<&CZELSystem::is_data_changed>,
    &BizFAActionOf<&CZELSystem::ask_need_backup>,
    &BizFAActionOf<&CZELSystem::do_backup>,
    &BizFAActionOf<&CZELSystem::set_cloes_flag>,
    &BizFAActionOf<&CZELSystem::destroy_gui>,
    &BizFAActionOf<&CZELSystem::net_cleanup>,
    &BizFAActionOf<&CZELSystem::sys_real_exit>,
    &BizFAActionOf<&CZELSystem::oper_ok>,
    &BizFAActionOf<&CZELSystem::oper_fail>,
    &BizFAActionOf<&CZELSystem::answer_yes>,
    &BizFAActionOf<&CZELSystem::answer_no>,
    &BizFAActionOf<&CZELSystem::temp_stop>,
};
// clang-format on
