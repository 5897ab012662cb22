#pragma once
// Keeps an update script to the folder Kerno runs from: its work folder
// must be that folder, and the client it restarts or may end a program
// file in it.

#include <string>

#include "md/accounting_cfg.h"

namespace kerno {

// Empty when `script` stays within `program_folder`; otherwise the reason
// it is refused, for the log. A relative client path counts from the
// program folder, where the client is started.
std::string WhyScriptLeavesFolder(const Vec_UpdateIns& script, const std::string& program_folder);

}  // namespace kerno
