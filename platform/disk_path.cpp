/*
 * Converts paths between GBK and UTF-8 one '/'-separated part at a time, accepting a conversion
 * only if it reverses to the same bytes. ToDiskPath also looks at the disk to choose between the
 * converted and the raw name, so its answer can change as folders appear; FromDiskPath works on
 * the text alone.
 */
#include "platform/disk_path.h"

#include <iconv.h>
#include <sys/stat.h>

#include <cerrno>

namespace platform {
namespace {

bool IsAscii(const std::string& text) {
  for (unsigned char c : text) {
    if (c >= 0x80) return false;
  }
  return true;
}

// The whole of `text` converted, or false when any byte does not convert.
bool Convert(const char* to, const char* from, const std::string& text, std::string* out) {
  iconv_t converter = iconv_open(to, from);
  if (converter == reinterpret_cast<iconv_t>(-1)) return false;
  // Four bytes of output for each byte of input is ample both ways: a two-byte GBK character takes
  // at most three bytes in UTF-8.
  std::string result(text.size() * 4, '\0');
  char* in = const_cast<char*>(text.data());
  size_t in_left = text.size();
  char* at = result.data();
  size_t out_left = result.size();
  const bool whole = iconv(converter, &in, &in_left, &at, &out_left) != static_cast<size_t>(-1) && in_left == 0;
  iconv_close(converter);
  if (!whole) return false;
  result.resize(result.size() - out_left);
  *out = std::move(result);
  return true;
}

// The UTF-8 form of one GBK part, when it converts there and back unchanged.
bool PartToUtf8(const std::string& part, std::string* out) {
  std::string back;
  return Convert("UTF-8", "GBK", part, out) && Convert("GBK", "UTF-8", *out, &back) && back == part;
}

bool PartToGbk(const std::string& part, std::string* out) {
  std::string back;
  return Convert("GBK", "UTF-8", part, out) && Convert("UTF-8", "GBK", *out, &back) && back == part;
}

bool Exists(const std::string& path) {
  struct stat info;
  // lstat looks at the entry itself, so a link with a missing target still counts as existing.
  return ::lstat(path.c_str(), &info) == 0;
}

// Appends one part to the system path `disk` built so far: its converted
// name, or its raw bytes where only those exist on disk.
void AppendPart(const std::string& raw, const std::string& converted, std::string* disk) {
  const std::string mine = *disk + converted;
  if (converted == raw || Exists(mine)) {
    *disk = mine;
    return;
  }
  // When neither name exists, as for a file about to be created, the converted one is chosen, so
  // new names are UTF-8.
  const std::string legacy = *disk + raw;
  *disk = Exists(legacy) ? legacy : mine;
}

}  // namespace

std::string ToDiskPath(const std::string& path) {
  if (IsAscii(path)) return path;
  // The lookups and iconv can set errno even when the path is converted successfully.
  const int saved = errno;
  std::string disk;
  size_t start = 0;
  for (;;) {
    const size_t slash = path.find('/', start);
    const std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    std::string converted;
    if (IsAscii(part) || !PartToUtf8(part, &converted)) converted = part;
    // Each part is looked up below the parts already chosen, so the order matters. A leading '/'
    // yields an empty first part, which passes through unchanged.
    AppendPart(part, converted, &disk);
    if (slash == std::string::npos) break;
    disk += '/';
    start = slash + 1;
  }
  errno = saved;
  return disk;
}

std::string FromDiskPath(const std::string& path) {
  if (IsAscii(path)) return path;
  const int saved = errno;
  std::string text;
  size_t start = 0;
  for (;;) {
    const size_t slash = path.find('/', start);
    const std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    std::string converted;
    text += IsAscii(part) || !PartToGbk(part, &converted) ? part : converted;
    if (slash == std::string::npos) break;
    text += '/';
    start = slash + 1;
  }
  errno = saved;
  return text;
}

}  // namespace platform
