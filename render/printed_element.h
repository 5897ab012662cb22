#pragma once
// What one PRINT of a render run left behind for the hit test and clicks.

#include <cstdint>

#include "render/render_context.h"

struct PrintedElement {
  int32_t number;
  RenderRect bounds;
  int32_t element_style;  // ELE_ bits
  char onclick[128];      // at most 127 bytes, empty when absent
  char ondclick[128];
  char onrclick[128];
};
