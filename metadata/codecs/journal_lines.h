#pragma once
// Line handling of change journals: the lines of a mapped journal across all
// of its views, and whether a journal file ends inside a line.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "base/mapped/map_block.h"

namespace metadata {

// Calls `line` with each line of the text held by `blocks` (in file order):
// a line ends at LF, an LF's preceding CR is not part of it, and empty lines
// are passed as empty. A line split between two views is passed whole.
//
// Zero bytes are not text. The zeros at the end of the file are the room a
// writer had not filled yet: the text ends there, and a last line without
// LF before them is passed too. A run of zeros that more text follows is a
// hole (a disk error, a pre-sized file): `hole` is told its file offset and
// length, and whether it cut a line short (text of a line came right before
// it), the part of a line before it is passed as a line of its own, and the
// text after it starts a new line, so nothing after a hole is lost.
void ForEachJournalLine(const std::vector<MapBlock>& blocks, const std::function<void(const char*, size_t)>& line,
                        const std::function<void(uint64_t offset, uint64_t length, bool cuts_line)>& hole);

// ForEachJournalLine over the bytes the blocks map, read from `fd` (the
// file they map) `chunk` bytes at a time instead of through the mapping:
// where the first touch of each mapped page is dear (a virtual machine
// keeping its own page tables) reading costs a fraction of it. The same
// lines and holes are passed. False when a read fails or comes short (the
// file was cut meanwhile), with what came before it passed.
bool ForEachJournalLineRead(int fd, const std::vector<MapBlock>& blocks, size_t chunk,
                            const std::function<void(const char*, size_t)>& line,
                            const std::function<void(uint64_t offset, uint64_t length, bool cuts_line)>& hole);

// True when the file at `path` holds a non-zero byte and its last non-zero
// byte is not LF; false for a missing, unreadable or zero-only file.
bool JournalEndsInsideLine(const char* path);

// Cuts the file at `path` right after the last LF before its last non-zero
// byte (to nothing when there is none), dropping a line cut short and the
// zeros after it; the file must not be held by a writer. True when the file
// was cut (or already ended there) and synced; false, nothing cut, for a
// link in the file's place.
bool CutJournalToLastLine(const char* path);

}  // namespace metadata
