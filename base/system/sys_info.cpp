/*
 * Describes the machine from /etc/os-release, uname and the host name. The file is read afresh for
 * each value, and what is found there is converted from UTF-8 to GBK before it is returned. A
 * missing value falls back to a fixed text for the name and to the kernel release for the version.
 */
#include "base/system/sys_info.h"

#include <iconv.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <fstream>

namespace base {
namespace {

// The value of `key` in /etc/os-release (quotes removed); empty when absent.
std::string OsReleaseValue(const std::string& key) {
  std::ifstream in("/etc/os-release");
  std::string line;
  while (std::getline(in, line)) {
    // The "=" is part of the comparison, so a key that merely begins with `key` does not match; a
    // line too short simply compares unequal.
    if (line.compare(0, key.size() + 1, key + "=") != 0) continue;
    std::string value = line.substr(key.size() + 1);
    // The size check keeps a lone quote from counting as both the opening and the closing one.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
      value = value.substr(1, value.size() - 2);
    }
    return value;
  }
  return std::string();
}

// UTF-8 text as GBK; characters GBK lacks become "?".
std::string Utf8ToGbk(const std::string& text) {
  iconv_t converter = iconv_open("GBK//TRANSLIT", "UTF-8");
  if (converter == reinterpret_cast<iconv_t>(-1)) return text;
  std::string out(text.size() * 2 + 4, '\0');
  char* in_at = const_cast<char*>(text.data());
  size_t in_left = text.size();
  char* out_at = out.data();
  size_t out_left = out.size();
  while (in_left > 0 && iconv(converter, &in_at, &in_left, &out_at, &out_left) == static_cast<size_t>(-1)) {
    // Without room left, the "?" below would be written past the end.
    if (out_left == 0) break;
    *out_at++ = '?';  // skip one byte the converter refused
    --out_left;
    ++in_at;
    --in_left;
  }
  iconv_close(converter);
  // Cuts off the unused tail, which is still zero bytes.
  out.resize(out.size() - out_left);
  return out;
}

}  // namespace
}  // namespace base

std::string CSysInfo::GetOsName() {
  std::string name = base::OsReleaseValue("PRETTY_NAME");
  return name.empty() ? "未知操作系统" : base::Utf8ToGbk(name);
}

std::string CSysInfo::GetOsEdition() {
  std::string version = base::OsReleaseValue("VERSION_ID");
  if (!version.empty()) return base::Utf8ToGbk(version);
  utsname system{};
  return uname(&system) == 0 ? system.release : "";
}

int32_t CSysInfo::GetOsInstallDate() { return 0; }

std::string CSysInfo::GetComputerNameString() {
  char name[256] = {};
  // The last byte stays zero, so the name is terminated even if it was cut.
  if (gethostname(name, sizeof name - 1) != 0) return std::string();
  return name;
}
