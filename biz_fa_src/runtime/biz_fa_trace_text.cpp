/*
 * Turns one trace record into a line of text whose wording depends on the writer. FormatBizFATrace
 * prepares the buffer and picks Console, SharedLog or OwnLog, which switch on the code and report
 * whether they wrote. Console lines carry no time and end in "\n"; both log forms start with the
 * time and end in "\r\n". The code decides which fields of the record are read.
 */
#include "biz_fa_src/runtime/biz_fa_trace_text.h"

#include <cstdio>

namespace {

// snprintf is negative only on an error, so a line cut to `room` counts as written, although its
// end, line break included, is lost.
bool Console(const BizFATraceFacts& f, char* out, size_t room) {
  switch (f.code) {
    case BIZ_FA_ILLEGAL_EVENT:
      return snprintf(out, room, "illegal event at state: %d, %s::%s\n", f.state, f.def_name, f.method) >= 0;
    // Only this text uses last_method; with the value -2 and the name CZ the line ends in "return:
    // CZ::-2".
    case BIZ_FA_INVALID_RETURN:
      return snprintf(out, room, "invalid return when exceute: %s, at state: %d, return: %s::%d\n", f.last_method,
                      f.state, f.def_name, f.value) >= 0;
    case BIZ_FA_EXECUTE_INTERNAL:
      return snprintf(out, room, "execute internal event at state: %d, %s::%s\n", f.state, f.def_name, f.method) >= 0;
    case BIZ_FA_RETURN_NOT_INTERNAL:
      return snprintf(out, room, "return not internal event at state: %d, %s::%s\n", f.state, f.def_name, f.method) >=
             0;
    case BIZ_FA_STOP_AT_INTERNAL:
      return snprintf(out, room, "stop at internal: %d -> %s::%s -> %d\n", f.previous_state, f.def_name, f.method,
                      f.state) >= 0;
    case BIZ_FA_OVERLAPPED:
      return snprintf(out, room, "overlapped at state: %d, invoker %s::%s, doing %s::%s\n", f.state, f.def_name,
                      f.invoker, f.def_name, f.method) >= 0;
    // "%-4d" pads the state to four columns, so 3 and 12 both leave the name starting in the same
    // column; a state of five digits would push it to the right.
    case BIZ_FA_CALL: return snprintf(out, room, "call: %-4d%s::%s\n", f.state, f.def_name, f.method) >= 0;
    case BIZ_FA_RETURN: return false;
    default: return snprintf(out, room, "unknow BIZ FA msg_code: %d\n", f.code) >= 0;
  }
}

bool SharedLog(const BizFATraceFacts& f, const char* t, char* out, size_t room) {
  switch (f.code) {
    case BIZ_FA_ILLEGAL_EVENT:
      return snprintf(out, room, "%s: illegal event at state: %d, %s::%s\r\n", t, f.state, f.def_name, f.method) >= 0;
    case BIZ_FA_INVALID_RETURN:
      return snprintf(out, room, "%s: invalid return at state: %d, return: %s::%d\r\n", t, f.state, f.def_name,
                      f.value) >= 0;
    case BIZ_FA_EXECUTE_INTERNAL:
      return snprintf(out, room, "%s: execute internal event at state: %d, %s::%s\r\n", t, f.state, f.def_name,
                      f.method) >= 0;
    case BIZ_FA_RETURN_NOT_INTERNAL:
      return snprintf(out, room, "%s: return not internal event at state: %d, %s::%s\r\n", t, f.state, f.def_name,
                      f.method) >= 0;
    case BIZ_FA_STOP_AT_INTERNAL:
      return snprintf(out, room, "%s: stop at internal: %d -> %s::%s -> %d\r\n", t, f.previous_state, f.def_name,
                      f.method, f.state) >= 0;
    case BIZ_FA_OVERLAPPED:
      return snprintf(out, room, "%s: overlapped at state: %d, invoker %s::%s, doing %s::%s\r\n", t, f.state,
                      f.def_name, f.invoker, f.def_name, f.method) >= 0;
    case BIZ_FA_CALL: return snprintf(out, room, "%s: call: %-4d%s::%s\r\n", t, f.state, f.def_name, f.method) >= 0;
    // Covers BIZ_FA_RETURN as well as unknown codes.
    default: return false;
  }
}

// Leaves out def_name, since the file belongs to a single object. A new code needs a case here, in
// SharedLog and in Console to get its own text from all three writers.
bool OwnLog(const BizFATraceFacts& f, const char* t, char* out, size_t room) {
  switch (f.code) {
    case BIZ_FA_ILLEGAL_EVENT:
      return snprintf(out, room, "%s: illegal event at state: %d, %s\r\n", t, f.state, f.method) >= 0;
    case BIZ_FA_INVALID_RETURN:
      return snprintf(out, room, "%s: invalid return at state: %d, return: %d\r\n", t, f.state, f.value) >= 0;
    case BIZ_FA_EXECUTE_INTERNAL:
      return snprintf(out, room, "%s: execute internal event at state: %d, %s\r\n", t, f.state, f.method) >= 0;
    case BIZ_FA_RETURN_NOT_INTERNAL:
      return snprintf(out, room, "%s: return not internal event at state: %d, %s\r\n", t, f.state, f.method) >= 0;
    case BIZ_FA_STOP_AT_INTERNAL:
      return snprintf(out, room, "%s: stop at internal: %d -> %s -> %d\r\n", t, f.previous_state, f.method, f.state) >=
             0;
    case BIZ_FA_OVERLAPPED:
      return snprintf(out, room, "%s: overlapped at state: %d, invoker %s, doing %s\r\n", t, f.state, f.invoker,
                      f.method) >= 0;
    case BIZ_FA_CALL: return snprintf(out, room, "%s: call: %-4d%s\r\n", t, f.state, f.method) >= 0;
    default: return false;
  }
}

}  // namespace

bool FormatBizFATrace(BizFATraceWriter writer, const BizFATraceFacts& facts, const char* time_text, char* out,
                      size_t room) {
  // With no room even the terminator would not fit, so `out` stays untouched.
  if (room == 0) return false;
  out[0] = '\0';
  // Passing null to "%s" is undefined; with the empty text a log line simply starts with ": ".
  if (time_text == nullptr) time_text = "";
  // Stays false for a writer value that no case names.
  bool written = false;
  switch (writer) {
    case BizFATraceWriter::kConsole: written = Console(facts, out, room); break;
    case BizFATraceWriter::kSharedLog: written = SharedLog(facts, time_text, out, room); break;
    case BizFATraceWriter::kOwnLog: written = OwnLog(facts, time_text, out, room); break;
  }
  // A failed snprintf may have left part of a line behind, so the buffer is emptied again.
  if (!written) out[0] = '\0';
  return written;
}
