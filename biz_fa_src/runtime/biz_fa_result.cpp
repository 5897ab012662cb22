/*
 * Maps an entered state to its follow-up method by scan; the first match wins.
 */
#include "biz_fa_src/runtime/biz_fa_result.h"

int32_t BizFAResultNext(const BizFAResultMethod& result, int32_t target_state) {
  for (int32_t i = 0; i < result.step_count; ++i) {
    if (result.steps[i].target_state == target_state) return result.steps[i].next_method;
  }
  return -2;
}
