#pragma once
// The reverse of the program's text scrambler.

#include <cstdint>

namespace base {

// The byte every scrambled text was raised by.
constexpr uint8_t kScrambleKey = 0x5A;

// Lowers every byte of the NUL-terminated `text` by kScrambleKey (wrapping)
// and reverses the byte order, in place. Returns `text`; null stays null.
char* DescrambleText(char* text);

}  // namespace base
