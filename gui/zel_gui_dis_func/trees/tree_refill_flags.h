#pragma once
// The two process-wide bytes that mark a running refill of the management
// trees: byte 0 is 1 while the category tree is refilled, byte 1 while the
// project tree is. The pages' selection-change handlers ignore their tree's
// notifications while their byte is 1. Made at start-up (null before);
// user-interface thread only.

#include <cstdint>

extern uint8_t* TreeRefillFlags;

// The bytes of TreeRefillFlags.
enum : int { kRefillCategoryTree = 0, kRefillProjectTree = 1 };
