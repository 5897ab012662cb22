#pragma once
// Result methods (oper_ok, oper_fail, answer_yes ...): one outcome method
// serves every step of a chain. Its table says, for each state it can lead
// into, which method follows there.

#include <cstdint>

// Entering `target_state`, run `next_method` (0: rest there).
struct BizFAResultStep {
  int32_t target_state;
  int32_t next_method;
};

// The steps of one result method of a definition.
struct BizFAResultMethod {
  int32_t method;
  const BizFAResultStep* steps;
  int32_t step_count;
};

// The method that follows `result` when entering `target_state`; -2 when its
// table does not list that state.
int32_t BizFAResultNext(const BizFAResultMethod& result, int32_t target_state);
