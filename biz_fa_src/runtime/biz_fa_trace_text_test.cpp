// The trace texts of the three writers, code by code, including the code
// nothing raises (6), the one that writes nothing (8) and an unknown code.

#include "biz_fa_src/runtime/biz_fa_trace_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct TraceCase {
  BizFATraceWriter writer;
  // A plain number instead of the enum's name, so renumbering a code makes the test fail.
  int32_t code;
  const char* expected;  // null: the writer writes nothing
};

TEST(BizFATraceText, EachWriterFormatsEachCode) {
  // Codes 1 to 8 each run through all three writers; 99 and 0 stand for codes outside that range.
  // In the lines of code 7 the state 3 is padded to four columns, and code 2 shows last_method on
  // the console only.
  const TraceCase cases[] = {
      {BizFATraceWriter::kConsole, 1, "illegal event at state: 3, CZ::m\n"},
      {BizFATraceWriter::kSharedLog, 1, "T: illegal event at state: 3, CZ::m\r\n"},
      {BizFATraceWriter::kOwnLog, 1, "T: illegal event at state: 3, m\r\n"},
      {BizFATraceWriter::kConsole, 2, "invalid return when exceute: last, at state: 3, return: CZ::-2\n"},
      {BizFATraceWriter::kSharedLog, 2, "T: invalid return at state: 3, return: CZ::-2\r\n"},
      {BizFATraceWriter::kOwnLog, 2, "T: invalid return at state: 3, return: -2\r\n"},
      {BizFATraceWriter::kConsole, 3, "execute internal event at state: 3, CZ::m\n"},
      {BizFATraceWriter::kSharedLog, 3, "T: execute internal event at state: 3, CZ::m\r\n"},
      {BizFATraceWriter::kOwnLog, 3, "T: execute internal event at state: 3, m\r\n"},
      {BizFATraceWriter::kConsole, 4, "return not internal event at state: 3, CZ::m\n"},
      {BizFATraceWriter::kSharedLog, 4, "T: return not internal event at state: 3, CZ::m\r\n"},
      {BizFATraceWriter::kOwnLog, 4, "T: return not internal event at state: 3, m\r\n"},
      {BizFATraceWriter::kConsole, 5, "stop at internal: 1 -> CZ::m -> 3\n"},
      {BizFATraceWriter::kSharedLog, 5, "T: stop at internal: 1 -> CZ::m -> 3\r\n"},
      {BizFATraceWriter::kOwnLog, 5, "T: stop at internal: 1 -> m -> 3\r\n"},
      {BizFATraceWriter::kConsole, 6, "overlapped at state: 3, invoker CZ::inv, doing CZ::m\n"},
      {BizFATraceWriter::kSharedLog, 6, "T: overlapped at state: 3, invoker CZ::inv, doing CZ::m\r\n"},
      {BizFATraceWriter::kOwnLog, 6, "T: overlapped at state: 3, invoker inv, doing m\r\n"},
      {BizFATraceWriter::kConsole, 7, "call: 3   CZ::m\n"},
      {BizFATraceWriter::kSharedLog, 7, "T: call: 3   CZ::m\r\n"},
      {BizFATraceWriter::kOwnLog, 7, "T: call: 3   m\r\n"},
      {BizFATraceWriter::kConsole, 8, nullptr},
      {BizFATraceWriter::kSharedLog, 8, nullptr},
      {BizFATraceWriter::kOwnLog, 8, nullptr},
      {BizFATraceWriter::kConsole, 99, "unknow BIZ FA msg_code: 99\n"},
      {BizFATraceWriter::kSharedLog, 99, nullptr},
      {BizFATraceWriter::kOwnLog, 0, nullptr},
  };
  for (const TraceCase& c : cases) {
    // The fields get values that differ from each other, so a format that reads the wrong one
    // shows up: state 3 against previous_state 1, method "m" against invoker "inv".
    BizFATraceFacts facts;
    facts.code = c.code;
    facts.state = 3;
    facts.def_name = "CZ";
    facts.method = "m";
    facts.value = -2;
    facts.last_method = "last";
    facts.previous_state = 1;
    facts.invoker = "inv";
    // Larger than any line in the table, so nothing is cut in this test.
    char out[256];
    const bool written = FormatBizFATrace(c.writer, facts, "T", out, sizeof(out));
    // A null `expected` asks for two things: a false return and an empty buffer.
    EXPECT_EQ(written, c.expected != nullptr) << c.code;
    EXPECT_EQ(std::string(out), c.expected != nullptr ? c.expected : "") << c.code;
  }
}

TEST(BizFATraceText, LongNamesAreCutToTheRoom) {
  // Only the code and the method are set below; the other fields keep their defaults.
  BizFATraceFacts facts;
  facts.code = 7;
  // `facts` holds just a pointer to these characters, so the string must outlive the call.
  const std::string name(600, 'n');
  facts.method = name.c_str();
  char out[64];
  // The null time does not matter to the console, which prints none; the cut line still counts as
  // written.
  EXPECT_TRUE(FormatBizFATrace(BizFATraceWriter::kConsole, facts, nullptr, out, sizeof(out)));
  // 64 bytes hold 63 characters and the terminator.
  EXPECT_EQ(std::string(out).size(), 63u);
}

}  // namespace
