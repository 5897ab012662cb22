#pragma once
// One thread known to the thread factory.

#include <cstdint>

struct ThreadInfo {
  uint32_t id;      // the system's thread id
  char name[64];    // NUL-terminated, at most 63 characters
  int32_t created;  // UTC seconds when the record was made
  int32_t started;  // UTC seconds of the start report, 0 until then
  int32_t exited;   // UTC seconds of the end report, 0 until then
};
