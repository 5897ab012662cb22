/*
 * Hands out increasing window serials from one process-wide atomic counter.
 */
#include "gui/controls/ctrl_helper.h"

#include <atomic>

namespace {
std::atomic<int32_t> g_window_serial{65421458};
}  // namespace

int32_t CCtrlHelper::NextSerial() { return ++g_window_serial; }
