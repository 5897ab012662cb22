/*
 * Defines the single pointer through which the flag bytes are shared.
 */
#include "gui/zel_gui_dis_func/trees/tree_refill_flags.h"

uint8_t* TreeRefillFlags = nullptr;
