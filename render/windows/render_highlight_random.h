#pragma once
// The process-wide generator of the script window's highlight colours. It
// starts from a fixed seed, so a page lights up alike in every run; tests
// reset it to know the colours that follow. User-interface thread only.

#include <cstdint>

namespace render {

constexpr uint32_t kHighlightSeed = 1;

// The next value of the sequence (0 to 2^31 - 2).
uint32_t NextHighlightRandom();
// Starts the sequence again from `seed`.
void ResetHighlightRandom(uint32_t seed = kHighlightSeed);

}  // namespace render
