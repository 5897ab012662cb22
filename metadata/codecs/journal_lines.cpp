#include "metadata/codecs/journal_lines.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string>

namespace metadata {
namespace {

void PassLine(const char* text, size_t length, const std::function<void(const char*, size_t)>& line) {
  if (length > 0 && text[length - 1] == '\r') --length;
  line(text, length);
}

}  // namespace

void ForEachJournalLine(const std::vector<MapBlock>& blocks, const std::function<void(const char*, size_t)>& line) {
  std::string carry;  // the start of a line that runs on into the next view
  for (const MapBlock& block : blocks) {
    const size_t size = static_cast<size_t>(block.end - block.begin);
    const char* zero = static_cast<const char*>(std::memchr(block.begin, 0, size));
    const char* end = zero != nullptr ? zero : block.end;
    const char* start = block.begin;
    while (start < end) {
      const char* lf = static_cast<const char*>(std::memchr(start, '\n', static_cast<size_t>(end - start)));
      if (lf == nullptr) break;
      if (carry.empty()) {
        PassLine(start, static_cast<size_t>(lf - start), line);
      } else {
        carry.append(start, lf);
        PassLine(carry.data(), carry.size(), line);
        carry.clear();
      }
      start = lf + 1;
    }
    carry.append(start, end);
    if (zero != nullptr) break;
  }
  if (!carry.empty()) PassLine(carry.data(), carry.size(), line);
}

bool JournalEndsInsideLine(const char* path) {
  const int fd = open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info {};
  bool inside = false;
  if (fstat(fd, &info) == 0) {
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

}  // namespace metadata
