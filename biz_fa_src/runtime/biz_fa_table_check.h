#pragma once
// Checks a business object's static tables before they are trusted: every
// object's tests run it over its definition and its result methods.

#include <cstdint>
#include <string>

#include "biz_fa_src/runtime/biz_fa_def.h"
#include "biz_fa_src/runtime/biz_fa_result.h"

// True when `def` is sound: method ids 1..n in order with a kind of 1, 2 or
// 4, "biz_fa_start" (1) and "biz_fa_end" (2) events, state ids 0..n in order
// with the start flag only on state 0 and the final flag only on the last;
// transitions within the tables, sorted by state and first method, ranges
// not empty and not overlapping; and every result method an internal action
// whose table lists each state its transitions lead into, naming 0 or an
// internal action there. Otherwise false, with the first problem in
// `problem` (may be null).
bool CheckBizFATables(const BizFADef& def, const BizFAResultMethod* results, int32_t result_count,
                      std::string* problem);
