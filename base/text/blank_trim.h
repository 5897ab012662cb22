#pragma once
// The blanks around a typed text, as a name is taken: a name is what was
// typed without them, so "银行卡 " is the name 银行卡 and a name of blanks is
// none. Blanks are the ASCII space, tab, CR and LF, and the full-width
// space (GBK 0xA1 0xA1) an input method types. The text is read character by
// character, so the byte pair of a double-byte character is never taken
// for a blank nor cut.

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

#include "base/text/fixed_field.h"

namespace base {

// `text` (GBK) without the blanks at its start and its end; empty when it
// holds nothing else.
std::string_view TrimBlanks(std::string_view text);

// Trims the text of the fixed field `field` in place (zero-filled after
// it); answers whether anything is left.
template <size_t N>
bool TrimFieldBlanks(char (&field)[N]) {
  const std::string kept(TrimBlanks(std::string_view(field, strnlen(field, N))));
  CopyToField(field, kept);
  return !kept.empty();
}

}  // namespace base
