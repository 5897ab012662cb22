#pragma once
// What a killed run leaves of a log: its text, then the zero bytes its
// mapped writer had made room with (the writer cuts them off only when it
// closes). A new run cuts them off before its logs write again, as a login
// trims the journals before it replays them.

#include "host/api/log_config.h"

namespace host {

// Cuts the zero tail off the files a log configured by `config` writes: its
// fixed file, or, for a daily log, the day files ("yyyy-mm-dd.txt") of its
// folder. A file held by a writer, in this process or another, is left
// alone.
void CutLogFilesToText(const LogConfig& config);

}  // namespace host
