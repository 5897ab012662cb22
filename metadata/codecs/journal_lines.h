#pragma once
// Line handling of change journals: the lines of a mapped journal across all
// of its views, and whether a journal file ends inside a line.

#include <cstddef>
#include <functional>
#include <vector>

#include "base/map_block.h"

namespace metadata {

// Calls `line` with each line of the text held by `blocks` (in file order),
// up to the first zero byte: a line ends at LF, an LF's preceding CR is not
// part of it, and empty lines are passed as empty. A last line without LF is
// passed too. A line split between two views is passed whole.
void ForEachJournalLine(const std::vector<MapBlock>& blocks, const std::function<void(const char*, size_t)>& line);

// True when the file at `path` holds a non-zero byte and its last non-zero
// byte is not LF; false for a missing, unreadable or zero-only file.
bool JournalEndsInsideLine(const char* path);

}  // namespace metadata
