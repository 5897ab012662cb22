#pragma once
// Keeps an update script to the folder Kerno runs from: its work folder
// must be that folder, the client it restarts or may end a program file in
// it, and the resource list it rewrites a file in it.

#include <string>

#include "md/accounting_cfg.h"

namespace kerno {

// Empty when `script` stays within `program_folder`; otherwise the reason
// it is refused, for the log. A relative client path counts from the
// program folder, where the client is started.
std::string WhyScriptLeavesFolder(const Vec_UpdateIns& script, const std::string& program_folder);

// Writes to *full the absolute path of the resource list `path` names ('\'
// taken as '/'): relative to `program_folder`, or absolute and inside it (the
// client names it so). False, *full untouched, when it is empty, holds
// "..", lies elsewhere, or leads out of the folder through a link.
bool ResolveResourceList(const std::string& program_folder, const std::string& path, std::string* full);

}  // namespace kerno
