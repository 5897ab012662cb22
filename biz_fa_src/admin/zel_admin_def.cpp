// The definition tables of CZELAdmin: 18 methods, 9 states, 16
// transitions, and the tables of its two result methods.

#include "biz_fa_src/admin/zel_admin.h"

namespace {

// One-letter names keep the rows of kMethods short. E marks the methods called from outside, A
// those that run as follow-up steps inside the object.
constexpr int32_t E = FA_METHOD_EVENT;
constexpr int32_t A = FA_METHOD_ACTION;

// clang-format off
constexpr BizFAMethod kMethods[] = {
    {1, "biz_fa_start", E},
    {2, "biz_fa_end", E},
    {3, "load_data", A},
    {4, "add_user", E},
    {5, "update_user", E},
    {6, "delete_user", E},
    {7, "get_user_ptr", E},
    {8, "add_role", E},
    {9, "update_role", E},
    {10, "delete_role", E},
    {11, "get_role_ptr", E},
    {12, "add_data_profile", E},
    {13, "update_data_profile", E},
    {14, "delete_data_profile", E},
    {15, "get_data_profile_ptr", E},
    {16, "post_notify_msg", A},
    {17, "oper_ok", A},
    {18, "oper_fail", A},
};

// States are numbered 0 to 8; a new state needs this count raised.
constexpr int32_t kStateCount = 9;
constexpr auto kStates = SequentialStates<kStateCount>();

// A row reads: from state, first method id, last method id, to state. So {3, 4, 6, 5} takes
// add_user, update_user and delete_user from state 3 to 5. Since rows cover id ranges, methods
// that share a transition need neighbouring ids. State 8 has no row and is final.
constexpr BizFATransition kTransitions[] = {
    {0, 1, 1, 1},
    {1, 3, 3, 2},
    {2, 17, 17, 3},
    {2, 18, 18, 4},
    {3, 2, 2, 8},
    {3, 4, 6, 5},
    {3, 7, 7, 6},
    {3, 8, 10, 5},
    {3, 11, 11, 6},
    {3, 12, 14, 5},
    {3, 15, 15, 6},
    {4, 2, 2, 8},
    {5, 17, 17, 7},
    {5, 18, 18, 3},
    {6, 17, 18, 3},
    {7, 16, 16, 3},
};

// Each pair is the state entered and the id of the method to run next, with 0 for none.
constexpr BizFAResultStep kOkSteps[] = {{3, 0}, {7, 16}};
constexpr BizFAResultStep kFailSteps[] = {{3, 0}, {4, 0}};
// clang-format on

}  // namespace

// The 18 and the 16 beside the arrays are the row counts of kMethods and kTransitions, written by
// hand, so they must change whenever a row is added or removed.
const BizFADef kZELAdminDef = {"CZELAdmin",  3,  1,  2, kMethods, 18, kStates.data(), kStateCount,
                               kTransitions, 16, 17, 18};

// The order matters: CZELAdmin::oper_ok takes entry 0 as its own. The 2 in each entry is the
// length of its step list.
const BizFAResultMethod kZELAdminResults[] = {{17, kOkSteps, 2}, {18, kFailSteps, 2}};
const int32_t kZELAdminResultCount = 2;

// clang-format off
const BizFAAction CZELAdmin::kActions[] = {
    &BizFAActionOf<&CZELAdmin::biz_fa_start>,
    &BizFAActionOf<&CZELAdmin::biz_fa_end>,
    &BizFAActionOf<&CZELAdmin::load_data>,
    &BizFAActionOf<&CZELAdmin::add_user_act>,
    &BizFAActionOf<&CZELAdmin::update_user_act>,
    &BizFAActionOf<&CZELAdmin::delete_user_act>,
    &BizFAActionOf<&CZELAdmin::get_user_ptr_act>,
    &BizFAActionOf<&CZELAdmin::add_role_act>,
    &BizFAActionOf<&CZELAdmin::update_role_act>,
    &BizFAActionOf<&CZELAdmin::delete_role_act>,
    &BizFAActionOf<&CZELAdmin::get_role_ptr_act>,
    &BizFAActionOf<&CZELAdmin::add_data_profile_act>,
    &BizFAActionOf<&CZELAdmin::update_data_profile_act>,
    &BizFAActionOf<&CZELAdmin::delete_data_profile_act>,
    &BizFAActionOf<&CZELAdmin::get_data_profile_ptr_act>,
    &BizFAActionOf<&CZELAdmin::post_notify_msg>,
    &BizFAActionOf<&CZELAdmin::oper_ok>,
    &BizFAActionOf<&CZELAdmin::oper_fail>,
};
// clang-format on
