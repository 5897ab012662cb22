#pragma once
// GBK text helpers shared by every scanner of separators and escapes.

#include <cstddef>

#include "platform/gbk.h"

namespace base {

using platform::IsGbkLeadByte;

// Length in bytes of the character that starts at `p` (1 or 2); a lead byte
// followed by the terminating NUL counts as 1.
inline size_t GbkCharLength(const char* p) {
  return (IsGbkLeadByte(static_cast<unsigned char>(p[0])) && p[1] != '\0') ? 2 : 1;
}

}  // namespace base
