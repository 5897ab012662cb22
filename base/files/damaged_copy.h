#pragma once
// Keeping what the program cannot read, or will not use: a file's bytes go,
// unchanged, into a file of their own beside it, or the thing itself is
// moved aside, under a name that tells a person what it is and when it was
// put there, before the program writes the file anew. Nothing already there
// is ever replaced.

#include <string>

namespace base {

// Copies the file at `path` byte for byte, through a synced temporary
// file, to a new file beside it named after it with ".damaged-" and the
// local date and time ("finace_cfg.xml.damaged-20240501-093000"; "-2",
// "-3" ... after a name that is taken, never replacing one). A copy of the
// same bytes kept there before is named instead of making another. A path
// that is no regular file (a folder, a FIFO) has no bytes to copy: it is
// moved aside under that name instead (MoveAside), so that the file can
// be written anew in its place. The copy's path, or "" when none could be
// made (the file could not be read, or no copy written; nothing is left
// then).
std::string KeepDamagedCopy(const std::string& path);

// Renames what lies at `path` (a file, a folder, a FIFO) to a new name
// beside it: its own with "." + `tag` + "-" and the local date and time
// ("x.act.replayed-20240501-093000"; "-2", "-3" ... after a name that is
// taken), never replacing anything, and syncs the folder. The new path, or
// "" when nothing was moved.
std::string MoveAside(const std::string& path, const std::string& tag);

// True when `name` (no folder) has the shape KeepDamagedCopy gives a copy
// or a file moved aside as damaged; *original (when given) is then the
// name of the file it was kept for.
bool IsDamagedCopyName(const std::string& name, std::string* original = nullptr);

}  // namespace base
