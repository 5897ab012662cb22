/*
 * Walks an object's method, state, transition and result tables and stops at the first broken
 * rule, which Fail words into the caller's string. CheckBizFATables runs the method check first,
 * because later checks look a method up at index id - 1, and that holds only once the ids are
 * known to match their positions. The tables themselves are only read.
 */
#include "biz_fa_src/runtime/biz_fa_table_check.h"

#include <cstdio>
#include <cstring>

namespace {

// Returns false so that a check can report and leave in one statement; a format with a single %d
// ignores `b`, and text beyond 159 characters is cut.
bool Fail(std::string* problem, const char* format, int32_t a, int32_t b = 0) {
  if (problem != nullptr) {
    char text[160];
    snprintf(text, sizeof(text), format, a, b);
    *problem = text;
  }
  return false;
}

bool IsMethod(const BizFADef& def, int32_t id) { return id >= 1 && id <= def.method_count; }

// The id test must come first: it keeps id 0 or an id past the end from indexing the table.
bool IsInternal(const BizFADef& def, int32_t id) {
  return IsMethod(def, id) && def.methods[id - 1].kind == FA_METHOD_ACTION;
}

bool IsNamedEvent(const BizFADef& def, int32_t id, const char* name) {
  return IsMethod(def, id) && def.methods[id - 1].kind == FA_METHOD_EVENT && def.methods[id - 1].name != nullptr &&
         std::strcmp(def.methods[id - 1].name, name) == 0;
}

bool CheckMethods(const BizFADef& def, std::string* problem) {
  for (int32_t i = 0; i < def.method_count; ++i) {
    const BizFAMethod& m = def.methods[i];
    if (m.id != i + 1) return Fail(problem, "method entry %d has id %d", i, m.id);
    if (m.name == nullptr || m.name[0] == '\0') return Fail(problem, "method %d has no name", m.id);
    if (m.kind != FA_METHOD_EVENT && m.kind != FA_METHOD_ACTION && m.kind != FA_METHOD_SYNC)
      return Fail(problem, "method %d has kind %d", m.id, m.kind);
  }
  // An empty method table passes the loop above and is refused here, since id 1 then lies outside
  // it.
  if (def.start_method != 1 || !IsNamedEvent(def, 1, "biz_fa_start"))
    return Fail(problem, "start method %d is not the event biz_fa_start (1)", def.start_method);
  if (def.end_method != 2 || !IsNamedEvent(def, 2, "biz_fa_end"))
    return Fail(problem, "end method %d is not the event biz_fa_end (2)", def.end_method);
  return true;
}

bool CheckStates(const BizFADef& def, std::string* problem) {
  if (def.state_count < 1) return Fail(problem, "no states (%d)", def.state_count);
  for (int32_t i = 0; i < def.state_count; ++i) {
    const BizFAState& s = def.states[i];
    if (s.id != i) return Fail(problem, "state entry %d has id %d", i, s.id);
    // The flags must match exactly, so a stray bit fails too; in a table of one state, entry 0 is
    // both first and last and needs both flags.
    int32_t expected = 0;
    if (i == 0) expected |= FA_STATE_START;
    if (i == def.state_count - 1) expected |= FA_STATE_FINAL;
    if (s.flags != expected) return Fail(problem, "state %d has flags %d", i, s.flags);
  }
  return true;
}

bool CheckTransitions(const BizFADef& def, std::string* problem) {
  for (int32_t i = 0; i < def.transition_count; ++i) {
    const BizFATransition& t = def.transitions[i];
    // The message gives the source state even when next_state is the one out of range.
    if (t.state < 0 || t.state >= def.state_count || t.next_state < 0 || t.next_state >= def.state_count)
      return Fail(problem, "transition %d names a state outside the table (%d)", i, t.state);
    if (!IsMethod(def, t.first_method) || !IsMethod(def, t.last_method) || t.first_method > t.last_method)
      return Fail(problem, "transition %d has the range %d..", i, t.first_method);
    if (i == 0) continue;
    const BizFATransition& p = def.transitions[i - 1];
    if (p.state > t.state || (p.state == t.state && p.first_method >= t.first_method))
      return Fail(problem, "transition %d is out of order (state %d)", i, t.state);
    // Within a state, 3..5 followed by 5..6 is refused and 3..4 followed by 5..6 passes. As no
    // range is empty and the entries are sorted, comparing neighbours also rules out overlaps
    // further apart.
    if (p.state == t.state && p.last_method >= t.first_method)
      return Fail(problem, "transition %d overlaps the one before (state %d)", i, t.state);
  }
  return true;
}

bool CheckResult(const BizFADef& def, const BizFAResultMethod& result, std::string* problem) {
  if (!IsInternal(def, result.method))
    return Fail(problem, "result method %d is not an internal action", result.method);
  for (int32_t s = 0; s < result.step_count; ++s) {
    const int32_t next = result.steps[s].next_method;
    if (next != 0 && !IsInternal(def, next))
      return Fail(problem, "result method %d leads to %d, not an internal action", result.method, next);
  }
  // A transition concerns this method when its range covers the id. BizFAResultNext answers -2 for
  // a target state without a step, while 0 comes from a listed step that names no method.
  for (int32_t i = 0; i < def.transition_count; ++i) {
    const BizFATransition& t = def.transitions[i];
    if (result.method < t.first_method || result.method > t.last_method) continue;
    if (BizFAResultNext(result, t.next_state) == -2)
      return Fail(problem, "result method %d does not list target state %d", result.method, t.next_state);
  }
  return true;
}

}  // namespace

bool CheckBizFATables(const BizFADef& def, const BizFAResultMethod* results, int32_t result_count,
                      std::string* problem) {
  // Cleared up front, so a string reused from an earlier failure is empty after a success.
  if (problem != nullptr) problem->clear();
  if (!CheckMethods(def, problem) || !CheckStates(def, problem) || !CheckTransitions(def, problem)) return false;
  for (int32_t i = 0; i < result_count; ++i) {
    if (!CheckResult(def, results[i], problem)) return false;
  }
  return true;
}
