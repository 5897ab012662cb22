/*
 * Cuts GBK text on whole characters and stores it in zero-filled fields. CutGbk and CopyToField
 * both take their cut from WholeGbkLength.
 */
#include "base/text/fixed_field.h"

#include <cstring>

#include "platform/gbk.h"

namespace base {

size_t WholeGbkLength(std::string_view text, size_t room) {
  size_t kept = 0;
  while (kept < text.size()) {
    // The pair is stepped over as one, so a trail byte is never tested as a lead byte.
    const bool pair = platform::IsGbkLeadByte(static_cast<unsigned char>(text[kept])) && kept + 1 < text.size();
    const size_t next = kept + (pair ? 2 : 1);
    if (next > room) break;
    kept = next;
  }
  return kept;
}

std::string CutGbk(std::string_view text, size_t max_bytes) {
  return std::string(text.substr(0, WholeGbkLength(text, max_bytes)));
}

size_t CopyToField(char* field, size_t size, std::string_view text, size_t limit) {
  if (size == 0) return 0;
  const std::string_view c_text = text.substr(0, text.find('\0'));
  // One byte stays free for the terminator; size 0 has returned already, so `size - 1` cannot
  // wrap.
  const size_t kept = WholeGbkLength(c_text, limit < size - 1 ? limit : size - 1);
  if (kept > 0) std::memcpy(field, c_text.data(), kept);
  std::memset(field + kept, 0, size - kept);
  return kept;
}

size_t CopyToField(char* field, size_t size, const char* text, size_t limit) {
  return CopyToField(field, size, std::string_view(text != nullptr ? text : ""), limit);
}

}  // namespace base
