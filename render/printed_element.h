#pragma once
// What one PRINT of a render run left behind for the hit test and clicks.

#include <cstdint>

#include "render/render_context.h"

struct PrintedElement {
  // Zero fields and empty actions. The bytes after each action's terminator
  // are left as they are: a run prints thousands of elements, and clearing
  // the three arrays whole was most of the cost of a print.
  PrintedElement() : number(0), bounds{}, element_style(0) { onclick[0] = ondclick[0] = onrclick[0] = '\0'; }

  int32_t number;
  RenderRect bounds;
  int32_t element_style;  // ELE_ bits
  char onclick[128];      // at most 127 bytes, empty when absent
  char ondclick[128];
  char onrclick[128];
};
