// The definition tables of CZELNetUser: 38 methods, 5 states, 5
// transitions, and its action table.

#include "biz_fa_src/net_user/zel_net_user.h"
#include "biz_fa_src/net_user/zel_net_user_ids.h"

namespace {

// Describes the network user's state machine as constant data: which methods exist, which states
// there are, and which method ids may move the object from one state to another. The definition
// near the end ties these tables together by pointer and count. The action array beside it
// supplies the member function for each id, so entry 0 belongs to method 1 and entry 37 to method
// 38. Ids, method rows, transition ranges and actions have to stay in step: a method inserted in
// the middle shifts every later id in all of them and in the ids header.
constexpr int32_t E = FA_METHOD_EVENT;
// Marks the methods that no public call stands for: load_cfg and ids 34 to 38. States 1 and 3 are
// left only through such methods, states 0 and 2 only through events.
constexpr int32_t A = FA_METHOD_ACTION;

// clang-format off
constexpr BizFAMethod kMethods[] = {
    {1, "biz_fa_start", E},
    {2, "biz_fa_end", E},
    {3, "load_cfg", A},
    {4, "prg_start_close_notify", E},
    {5, "register_net_user", E},
    {6, "set_login_info", E},
    {7, "send_computer_info", E},
    {8, "send_user_statistic", E},
    {9, "send_crash_report", E},
    {10, "send_bug_report", E},
    {11, "send_suggestion", E},
    {12, "upload_personal_cfg", E},
    {13, "download_personal_cfg", E},
    {14, "upload_system_cfg", E},
    {15, "download_system_cfg", E},
    {16, "create_snap_shot", E},
    {17, "delete_snap_shot", E},
    {18, "upload_snap_shot", E},
    {19, "clear_snap_shot", E},
    {20, "download_snap_shot", E},
    {21, "get_snap_shot_info", E},
    {22, "apply_backup_service", E},
    {23, "upload_backup", E},
    {24, "download_backup", E},
    {25, "get_backup_info", E},
    {26, "one_key_sync_check", E},
    {27, "one_key_sync_upload", E},
    {28, "one_key_sync_full_download", E},
    {29, "mem_free", E},
    {30, "get_last_error", E},
    {31, "get_error_description", E},
    {32, "has_net_usre", E},
    {33, "get_net_cfg", E},
    {34, "oper_ok", A},
    {35, "oper_fail", A},
    {36, "answer_yes", A},
    {37, "answer_no", A},
    {38, "temp_stop", A},
};

// States run from 0 to 4, so kNetUserFinal (4) is the highest one.
constexpr int32_t kStateCount = 5;
// The definition takes a pointer into this array, so it needs static storage, which namespace
// scope gives it.
constexpr auto kStates = SequentialStates<kStateCount>();

// Each row reads: from state, first id, last id (inclusive), to state. For example,
// register_net_user (5) in state 2 falls within 4 to 33 and leads to 3, then 34 or 35 leads back
// to 2. biz_fa_end (2) has its own row because it leads to 4, which no row leaves.
constexpr BizFATransition kTransitions[] = {
    {0, 1, 1, 1},
    {1, 3, 3, 3},
    {2, 2, 2, 4},
    {2, 4, 33, 3},
    {3, 34, 35, 2},
};
// clang-format on

static_assert(sizeof(kMethods) / sizeof(kMethods[0]) == kNetMethodCount);

}  // namespace

// The counts 38 and 5 are literals and must change with their tables; the static_assert compares
// only the method table with kNetMethodCount.
const BizFADef kZELNetUserDef = {"CZELNetUser", 6, 1,          2,           kMethods, 38, kStates.data(), kStateCount,
                                 kTransitions,  5, kNetOperOk, kNetOperFail};

using N = CZELNetUser;

// clang-format off
const BizFAAction CZELNetUser::kActions[] = {
    &BizFAActionOf<&N::biz_fa_start>,                  // 1
    &BizFAActionOf<&N::biz_fa_end>,                    // 2
    &BizFAActionOf<&N::load_cfg>,                      // 3
    &BizFAActionOf<&N::prg_start_close_notify_act>,    // 4
    &BizFAActionOf<&N::register_net_user_act>,         // 5
    &BizFAActionOf<&N::set_login_info_act>,            // 6
    &BizFAActionOf<&N::not_built>,                     // 7 send_computer_info
    &BizFAActionOf<&N::not_built>,                     // 8 send_user_statistic
    &BizFAActionOf<&N::not_built>,                     // 9 send_crash_report
    &BizFAActionOf<&N::not_built>,                     // 10 send_bug_report
    &BizFAActionOf<&N::not_built>,                     // 11 send_suggestion
    &BizFAActionOf<&N::not_built>,                     // 12 upload_personal_cfg
    &BizFAActionOf<&N::not_built>,                     // 13 download_personal_cfg
    &BizFAActionOf<&N::not_built>,                     // 14 upload_system_cfg
    &BizFAActionOf<&N::not_built>,                     // 15 download_system_cfg
    &BizFAActionOf<&N::not_built>,                     // 16 create_snap_shot
    &BizFAActionOf<&N::not_built>,                     // 17 delete_snap_shot
    &BizFAActionOf<&N::not_built>,                     // 18 upload_snap_shot
    &BizFAActionOf<&N::not_built>,                     // 19 clear_snap_shot
    &BizFAActionOf<&N::not_built>,                     // 20 download_snap_shot
    &BizFAActionOf<&N::not_built>,                     // 21 get_snap_shot_info
    &BizFAActionOf<&N::not_built>,                     // 22 apply_backup_service
    &BizFAActionOf<&N::not_built>,                     // 23 upload_backup
    &BizFAActionOf<&N::not_built>,                     // 24 download_backup
    &BizFAActionOf<&N::not_built>,                     // 25 get_backup_info
    &BizFAActionOf<&N::one_key_sync_check_act>,        // 26
    &BizFAActionOf<&N::one_key_sync_upload_act>,       // 27
    &BizFAActionOf<&N::one_key_sync_full_download_act>,  // 28
    &BizFAActionOf<&N::mem_free_act>,                  // 29
    &BizFAActionOf<&N::not_built>,                     // 30 get_last_error
    &BizFAActionOf<&N::not_built>,                     // 31 get_error_description
    &BizFAActionOf<&N::has_net_usre_act>,              // 32
    &BizFAActionOf<&N::get_net_cfg_act>,               // 33
    &BizFAActionOf<&N::oper_ok>,                       // 34
    &BizFAActionOf<&N::oper_fail>,                     // 35
    &BizFAActionOf<&N::answer_yes>,                    // 36
    &BizFAActionOf<&N::answer_no>,                     // 37
    &BizFAActionOf<&N::temp_stop>,                     // 38
};
// clang-format on
