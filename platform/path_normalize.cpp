/*
 * Turns '\' into '/' in one left-to-right scan, stepping over both bytes of a GBK pair.
 */
#include "platform/path_normalize.h"

#include "platform/gbk.h"

namespace platform {

void NormalizeSlashesInPlace(char* path) {
  if (path == nullptr) return;
  for (char* p = path; *p != '\0'; ++p) {
    if (IsGbkLeadByte(static_cast<unsigned char>(*p))) {
      // A lead byte just before the NUL has no trail byte; skipping two here would carry the scan
      // past the end.
      if (p[1] == '\0') break;
      ++p;
    } else if (*p == '\\') {
      *p = '/';
    }
  }
}

std::string NormalizePath(const std::string& path) {
  std::string out = path;
  for (size_t i = 0; i < out.size(); ++i) {
    if (IsGbkLeadByte(static_cast<unsigned char>(out[i]))) {
      ++i;
    } else if (out[i] == '\\') {
      out[i] = '/';
    }
  }
  return out;
}

}  // namespace platform
