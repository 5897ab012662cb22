#pragma once
// What one PRINT of a render run left behind for the hit test and clicks.

#include <cstddef>
#include <cstdint>

#include "render/engine/render_context.h"

// The longest action text an element keeps, in bytes.
constexpr size_t kMaxActionBytes = 127;

struct PrintedElement {
  int32_t number = 0;
  RenderRect bounds;
  int32_t element_style = 0;  // ELE_ bits
  // At most kMaxActionBytes bytes, empty when absent; never null. They point
  // into the texts of the engine that printed the element, which keeps them
  // until it compiles another script or clears.
  const char* onclick = "";
  const char* ondclick = "";
  const char* onrclick = "";
};
