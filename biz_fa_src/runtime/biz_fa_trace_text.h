#pragma once
// The texts of the runner's traces for their three writers: the console (the
// frame's print), the shared business log and the object's own log.

#include <cstddef>

#include "biz_fa_src/runtime/biz_fa_runner.h"

enum class BizFATraceWriter { kConsole, kSharedLog, kOwnLog };

// Formats the line of `facts` for `writer` into `out` (cut to `room` - 1
// characters); `time_text` fills the log texts' leading "%s". False, with an
// empty text, when the writer writes nothing for the code (8 always, an
// unknown code for the logs; the console writes an unknown code's number).
bool FormatBizFATrace(BizFATraceWriter writer, const BizFATraceFacts& facts, const char* time_text, char* out,
                      size_t room);
