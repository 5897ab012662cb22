#pragma once
// The one way a business object's public call hands itself to its machine:
// the argument frame is made inside the call's expression and passed to one
// of the base's calling patterns (CallEvent, CallChanging, CallDirect), and
// the frame's result slot is read back as the call's own return type.
//
//   int32_t CZELUser::delete_project(int32_t id) {
//     return CallChanging(kUserDeleteProject, BizFrame<UserIdArgs>(id));
//   }
//   CTBUser* CZELAdmin::get_user_ptr() { return BizResultAs<CTBUser*>(CallEvent(kAdminGetUserPtr, BizFrame<>())); }
//
// Header only: the objects include it beside their own headers.

#include <cstdint>
#include <type_traits>
#include <utility>

#include "biz_fa_src/runtime/biz_fa_def.h"

// A public call's argument frame, alive until the end of the call's full
// expression. Args is a plain frame type derived from BizFAArgs; its own
// fields take `values` in their declared order (none: every field keeps its
// default). The result slot starts at 0.
template <class Args = BizFAArgs>
class BizFrame {
  static_assert(std::is_base_of_v<BizFAArgs, Args>);

 public:
  template <class... Values>
  explicit BizFrame(Values... values) : args_(Make(values...)) {}

  // The result slot starts at `result`: what the call answers when the
  // machine refuses it and no action writes the slot.
  BizFrame&& WithResult(intptr_t result) && {
    args_.result = result;
    return std::move(*this);
  }

  // Hands the frame to a calling pattern.
  operator BizFAArgs*() && { return &args_; }

 private:
  template <class... Values>
  static Args Make(Values... values) {
    if constexpr (sizeof...(Values) == 0) {
      return Args{};
    } else {
      return Args{{}, values...};
    }
  }

  Args args_;
};

// A result slot read as the call's return type: a pointer, a flag (any
// value but 0) or a number.
template <class T>
T BizResultAs(intptr_t result) {
  if constexpr (std::is_pointer_v<T>) {
    return reinterpret_cast<T>(result);
  } else if constexpr (std::is_same_v<T, bool>) {
    return result != 0;
  } else {
    return static_cast<T>(result);
  }
}
