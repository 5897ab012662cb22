#pragma once

#include <cstdint>

// Small helpers over control values shared by the dialogs.
class CCtrlHelper {
 public:
  // The next process-wide window serial: the control ids of windows made at
  // run time (the navigation bar, the panels' tab strips). The first call in a
  // process answers 65421459; every call answers one more than the last.
  static int32_t NextSerial();
};
