/*
 * Defines one global byte pointer, null until other code assigns it.
 */
#include "gui/zel_gui_dis_func/tree_refill_flags.h"

uint8_t* TreeRefillFlags = nullptr;
