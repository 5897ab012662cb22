#pragma once
// Tells what kind of literal a whole text is; the list control sorts a
// column numerically when its cells test true against kLiteralNumberMask.

#include <cstddef>
#include <cstdint>

namespace base {

enum LiteralClass : uint32_t {
  kLiteralNegativeInteger = 0x1,  // -12
  kLiteralInteger = 0x2,          // 0, 12
  kLiteralNegativeDecimal = 0x8,  // -0.5
  kLiteralDecimal = 0x10,         // 12.50
  kLiteralDoubleQuoted = 0x80,    // "a\"b"
  kLiteralSingleQuoted = 0x100,   // 'a'
  kLiteralIdentifier = 0x200,     // starts with a letter or '_'
  kLiteralBlanks = 0x400,         // spaces and tabs only
  kLiteralLineEnd = 0x800,        // blanks, then one CR LF
  kLiteralLineEnds = 0x1000,      // two or more (blanks, CR LF)
  kLiteralUpperOnly = 0x2000,     // capital letters only
  kLiteralLowerOnly = 0x4000,     // small letters only
  kLiteralUpperDigits = 0x8000,   // capitals and digits, at least one digit
  kLiteralLowerDigits = 0x10000,  // small letters and digits, at least one digit
  kLiteralAlnumDigits = 0x20000,  // letters and digits, at least one of each
};

// The four number classes.
constexpr uint32_t kLiteralNumberMask = 0x1B;

// The class mask of the whole of `text` (`length` bytes; null is empty), or 0
// when it fits no class. Any byte of 0x80 and above gives 0.
uint32_t ClassifyLiteral(const char* text, size_t length);

}  // namespace base
