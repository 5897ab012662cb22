#include "base/files/file_lines.h"

#include <algorithm>

#include "base/files/file_data.h"
#include "base/files/stdio_file.h"
#include "base/text/delimiter_split.h"

namespace base {
namespace {

constexpr size_t kPiece = 10240;

const std::vector<std::string>& LineBreaks() {
  static const std::vector<std::string> breaks = {"\r\n", "\r", "\n"};
  return breaks;
}

// Collects the lines numbered from `first` on, up to `limit` (-1: all).
class LineCollector {
 public:
  LineCollector(std::vector<std::string>& lines, int first, int limit)
      : lines_(lines), first_(std::max(first, 0)), limit_(limit) {}
  // False once the limit is reached.
  bool Add(std::string&& line) {
    if (number_++ >= first_) lines_.push_back(std::move(line));
    if (limit_ >= 0 && lines_.size() > static_cast<size_t>(limit_)) {
      lines_.resize(static_cast<size_t>(limit_));
      return false;
    }
    return true;
  }

 private:
  std::vector<std::string>& lines_;
  int64_t first_;
  int limit_;
  int64_t number_ = 0;
};

// Reads pieces onto `block` until it holds `want` bytes or the file ends.
void FillBlock(StdioFile& file, std::string& block, size_t want, bool* ended) {
  char piece[kPiece];
  while (block.size() < want) {
    const size_t got = fread(piece, 1, sizeof piece, file.get());
    block.append(piece, got);
    if (got < sizeof piece) {
      *ended = true;
      return;
    }
  }
}

// Reads a large file block by block; the bytes after the last line break of
// a block are carried into the next one.
void ReadBlocks(StdioFile& file, LineCollector& collector) {
  std::string block;
  bool ended = false;
  size_t want = kLineBlockBytes;
  while (!ended) {
    FillBlock(file, block, std::max(want, block.size() + kPiece), &ended);
    // A CR at the end of a block may be the first half of a CR LF.
    size_t split = block.size();
    if (!ended && split > 0 && block[split - 1] == '\r') --split;
    std::vector<std::string> parts;
    if (!SplitTextByAny(block.data(), static_cast<int64_t>(split), LineBreaks(), parts)) {
      want = block.size() * 2;  // one line longer than the block: read on
      continue;
    }
    std::string carry = std::move(parts.back());
    parts.pop_back();
    carry.append(block, split, std::string::npos);
    for (std::string& part : parts) {
      if (!collector.Add(std::move(part))) return;
    }
    block = std::move(carry);
    want = kLineBlockBytes;
  }
  if (!block.empty()) collector.Add(std::move(block));
}

int ReadLinesLimited(const std::string& path, std::vector<std::string>& lines, int first, int limit) {
  lines.clear();
  StdioFile file(path, "rb");
  const int64_t length = file.IsOpen() ? file.Length() : -1;
  if (length <= 0) return 0;
  if (length <= kLineBlockBytes) {
    file.Close();
    std::vector<std::string> all;
    ReadLines(path, all);
    first = std::max(first, 0);
    if (static_cast<size_t>(first) < all.size()) {
      lines.assign(std::make_move_iterator(all.begin() + first), std::make_move_iterator(all.end()));
    }
  } else {
    LineCollector collector(lines, first, limit);
    ReadBlocks(file, collector);
  }
  return static_cast<int>(lines.size());
}

}  // namespace

int ReadLines(const std::string& path, std::vector<std::string>& lines) {
  lines.clear();
  std::vector<char> bytes;
  if (!LoadFileData(path.c_str(), bytes) || bytes.empty()) return 0;
  if (!SplitTextByAny(bytes.data(), static_cast<int64_t>(bytes.size()), LineBreaks(), lines)) {
    lines.emplace_back(bytes.begin(), bytes.end());
  }
  return static_cast<int>(lines.size());
}

int ReadLinesFrom(const std::string& path, std::vector<std::string>& lines, int first) {
  return ReadLinesLimited(path, lines, first, -1);
}

int ReadLinesRange(const std::string& path, std::vector<std::string>& lines, int first, int limit) {
  return ReadLinesLimited(path, lines, first, std::max(limit, 0));
}

}  // namespace base
