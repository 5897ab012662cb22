#pragma once
// The client process an update script names: waiting for it to end before
// files are replaced, and starting it again afterwards.

#include "md/accounting_cfg.h"

class CLogVexo;

namespace kerno {

// With ACT_WAIT_PARENT_EXIT in the script, waits up to `wait_parent_seconds`
// one-second polls for the process `parent_process_id` to end. When it
// still runs and ACT_TERMINATE_PARENT_IF_NEED is set, ends it, but only
// when that process runs the program file `parent_module`: an id the system
// has since given to another program is left alone. Every step is logged.
void WaitForClient(const Vec_UpdateIns& script, CLogVexo* log);

// Starts `parent_module` with `restart_argument` as its one argument in the
// current folder, logging the attempt and its result; true when it started.
bool RestartClient(const Vec_UpdateIns& script, CLogVexo* log);

}  // namespace kerno
