#include "render/windows/render_highlight_random.h"

#include <random>

namespace render {
namespace {

std::minstd_rand& Generator() {
  static std::minstd_rand generator(kHighlightSeed);
  return generator;
}

}  // namespace

uint32_t NextHighlightRandom() { return static_cast<uint32_t>(Generator()()); }

void ResetHighlightRandom(uint32_t seed) { Generator().seed(seed); }

}  // namespace render
