#pragma once
// Text files read as lines. Lines end at "\r\n", "\r" or "\n"; a last line
// without a line break counts as a line. '\' in a path is taken as '/'.

#include <cstdint>
#include <string>
#include <vector>

namespace base {

// Files above this size are read in blocks of about this many bytes.
constexpr int64_t kLineBlockBytes = 4 * 1024 * 1024;

// Replaces `lines` with every line of the file; a file ending in a line
// break gives a final empty line. Returns the number of lines (0 when the
// file cannot be read).
int ReadLines(const std::string& path, std::vector<std::string>& lines);

// Replaces `lines` with the lines from index `first` on and returns their
// number. Files above kLineBlockBytes are read block by block (a final line
// break there gives no empty line).
int ReadLinesFrom(const std::string& path, std::vector<std::string>& lines, int first);

// As ReadLinesFrom, but a file read in blocks stops after `limit` lines; a
// smaller file gives every line from `first` on.
int ReadLinesRange(const std::string& path, std::vector<std::string>& lines, int first, int limit);

}  // namespace base
