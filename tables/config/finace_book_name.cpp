#include "tables/config/finace_book_name.h"

#include <cstring>

#include "base/text/gbk.h"

bool IsSafeFinaceBookName(const char* name) {
  if (name == nullptr || name[0] == '\0' || name[0] == '.') return false;
  if (std::strstr(name, "..") != nullptr) return false;
  const unsigned char* p = reinterpret_cast<const unsigned char*>(name);
  while (*p != 0) {
    // The second byte of a GBK character may be 0x5C, which is no separator.
    if (base::IsGbkLeadByte(p[0]) && platform::IsGbkTrailByte(p[1])) {
      p += 2;
      continue;
    }
    if (*p == '/' || *p == '\\' || *p < 0x20 || *p == 0x7F) return false;
    ++p;
  }
  return true;
}
