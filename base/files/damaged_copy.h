#pragma once
// Keeping a file the program cannot read: its bytes go, unchanged, into a
// file of their own beside it, named so that a person finds it, before the
// program writes the file anew.

#include <string>

namespace base {

// Copies the file at `path` byte for byte, through a safe replacement, to a
// new file beside it named after it with ".damaged-" and the local date and
// time ("finace_cfg.xml.damaged-20240501-093000"; "-2", "-3" ... after a
// name that is taken). A copy of the same bytes kept there before is named
// instead of making another. The copy's path, or "" when none could be made
// (the file could not be read, or no copy written; nothing is left then).
std::string KeepDamagedCopy(const std::string& path);

}  // namespace base
