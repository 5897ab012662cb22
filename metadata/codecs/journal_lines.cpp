#include "metadata/codecs/journal_lines.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/disk_calls.h"
#include "platform/sys_calls.h"

namespace metadata {
namespace {

void PassLine(const char* text, size_t length, const std::function<void(const char*, size_t)>& line) {
  if (length > 0 && text[length - 1] == '\r') --length;
  line(text, length);
}

// Splits the text into lines as it streams past, view by view.
class LineSplitter {
 public:
  LineSplitter(const std::function<void(const char*, size_t)>& line,
               const std::function<void(uint64_t, uint64_t, bool)>& hole)
      : line_(line), hole_(hole) {}

  // Takes the non-zero bytes [start, end).
  void Text(const char* start, const char* end) {
    EndHole();
    while (start < end) {
      const char* lf = static_cast<const char*>(std::memchr(start, '\n', static_cast<size_t>(end - start)));
      if (lf == nullptr) break;
      if (carry_.empty()) {
        PassLine(start, static_cast<size_t>(lf - start), line_);
      } else {
        carry_.append(start, lf);
        PassCarry();
      }
      start = lf + 1;
    }
    carry_.append(start, end);
  }
  // Takes `length` zero bytes at file offset `offset`.
  void Zeros(uint64_t offset, uint64_t length) {
    if (zeros_ == 0) zeros_at_ = offset;
    zeros_ += length;
  }
  // The zeros still open are the file's unfilled end, not a hole.
  void Finish() { PassCarry(); }

 private:
  void EndHole() {
    if (zeros_ == 0) return;
    const bool cuts_line = !carry_.empty();
    PassCarry();  // the part of a line the hole cut off
    hole_(zeros_at_, zeros_, cuts_line);
    zeros_ = 0;
  }
  void PassCarry() {
    if (carry_.empty()) return;
    PassLine(carry_.data(), carry_.size(), line_);
    carry_.clear();
  }

  const std::function<void(const char*, size_t)>& line_;
  const std::function<void(uint64_t, uint64_t, bool)>& hole_;
  std::string carry_;  // the start of a line that runs on into the next view
  uint64_t zeros_at_ = 0;
  uint64_t zeros_ = 0;  // the length of the zero run being read
};

// Zeros are looked for in windows of this many bytes, each split into lines
// at once: looking for zeros in a whole view of many megabytes first would
// read every byte from memory twice, where a window is still in the cache
// when its lines are split. A line across a window's end is carried, as
// one across views is.
constexpr size_t kScanWindow = 0x10000;

}  // namespace

namespace {

// Passes the bytes of `block` to `splitter`, text and zeros.
void SplitBlock(const MapBlock& block, LineSplitter* splitter) {
  const char* start = block.begin;
  while (start < block.end) {
    const char* window_end = start + std::min(kScanWindow, static_cast<size_t>(block.end - start));
    const char* zero = static_cast<const char*>(std::memchr(start, 0, static_cast<size_t>(window_end - start)));
    const char* text_end = zero != nullptr ? zero : window_end;
    if (text_end > start) splitter->Text(start, text_end);
    if (zero == nullptr) {
      start = window_end;
      continue;
    }
    const char* zeros_end = zero;
    while (zeros_end < block.end && *zeros_end == 0) ++zeros_end;
    splitter->Zeros(block.file_offset + static_cast<uint64_t>(zero - block.view_base),
                    static_cast<uint64_t>(zeros_end - zero));
    start = zeros_end;
  }
}

}  // namespace

void ForEachJournalLine(const std::vector<MapBlock>& blocks, const std::function<void(const char*, size_t)>& line,
                        const std::function<void(uint64_t, uint64_t, bool)>& hole) {
  LineSplitter splitter(line, hole);
  for (const MapBlock& block : blocks) SplitBlock(block, &splitter);
  splitter.Finish();
}

bool ForEachJournalLineRead(int fd, const std::vector<MapBlock>& blocks, size_t chunk,
                            const std::function<void(const char*, size_t)>& line,
                            const std::function<void(uint64_t, uint64_t, bool)>& hole) {
  LineSplitter splitter(line, hole);
  std::vector<char> buffer(std::max<size_t>(chunk, 1));
  for (const MapBlock& block : blocks) {
    const uint64_t first = block.file_offset + static_cast<uint64_t>(block.begin - block.view_base);
    const uint64_t size = static_cast<uint64_t>(block.end - block.begin);
    for (uint64_t done = 0; done < size;) {
      const size_t want = static_cast<size_t>(std::min<uint64_t>(buffer.size(), size - done));
      const ssize_t got = platform::Sys().pread(fd, buffer.data(), want, static_cast<off_t>(first + done));
      if (got != static_cast<ssize_t>(want)) return false;
      char* bytes = buffer.data();
      SplitBlock({first + done, bytes, bytes + want, bytes, bytes + want}, &splitter);
      done += want;
    }
  }
  splitter.Finish();
  return true;
}

bool JournalEndsInsideLine(const char* path) {
  // Never waiting for the other end of a FIFO in the journal's place.
  const int fd = platform::OpenPath(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info {};
  bool inside = false;
  if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
    char buffer[65536];
    off_t end = info.st_size;
    bool found = false;
    while (end > 0 && !found) {
      const off_t start = end > static_cast<off_t>(sizeof(buffer)) ? end - static_cast<off_t>(sizeof(buffer)) : 0;
      const ssize_t got = pread(fd, buffer, static_cast<size_t>(end - start), start);
      if (got != end - start) break;
      for (ssize_t i = got - 1; i >= 0 && !found; --i) {
        if (buffer[i] != 0) {
          found = true;
          inside = buffer[i] != '\n';
        }
      }
      end = start;
    }
  }
  close(fd);
  return inside;
}

bool CutJournalToLastLine(const char* path) {
  const int fd = platform::OpenPath(path, O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info {};
  off_t keep = -1;
  if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
    char buffer[65536];
    off_t end = info.st_size;
    bool text = false;  // the last non-zero byte was passed
    while (end > 0 && keep < 0) {
      const off_t start = end > static_cast<off_t>(sizeof(buffer)) ? end - static_cast<off_t>(sizeof(buffer)) : 0;
      const ssize_t got = pread(fd, buffer, static_cast<size_t>(end - start), start);
      if (got != end - start) break;
      for (ssize_t i = got - 1; i >= 0 && keep < 0; --i) {
        text = text || buffer[i] != 0;
        if (text && buffer[i] == '\n') keep = start + i + 1;
      }
      end = start;
    }
    if (end == 0 && keep < 0) keep = 0;
  }
  bool cut = keep >= 0 && (keep == info.st_size || ftruncate(fd, keep) == 0);
  cut = cut && fsync(fd) == 0;
  return close(fd) == 0 && cut;
}

}  // namespace metadata
