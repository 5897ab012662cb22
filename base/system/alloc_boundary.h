#pragma once
// The rule at every interface method that allocates: running out of memory
// never crosses it. The method's body runs inside AnswerOnAllocFailure,
// which turns a std::bad_alloc into the method's failure value. State the
// body changed before the failure stays as the body left it, so a body
// should allocate before it changes what callers can see.

#include <new>
#include <utility>

namespace base {

// Answers `body()`, or `failure` when `body` throws std::bad_alloc.
template <typename Result, typename Body>
Result AnswerOnAllocFailure(Result failure, Body&& body) noexcept {
  try {
    return std::forward<Body>(body)();
  } catch (const std::bad_alloc&) {
    return failure;
  }
}

// Runs `body`, which answers nothing; a std::bad_alloc ends it early and
// goes no further.
template <typename Body>
void RunOnAllocFailureQuietly(Body&& body) noexcept {
  try {
    std::forward<Body>(body)();
  } catch (const std::bad_alloc&) {
  }
}

}  // namespace base
