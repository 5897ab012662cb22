#pragma once
// The configuration a log is created with; the log keeps its own copy.

#include <cstdint>

struct LogConfig {
  uint8_t echo;            // 1: every line is also printed to the console
  uint8_t buffered;        // 1: short pieces are gathered in memory first
  uint8_t daily;           // 1: `path` is a folder with one file per day
  uint8_t utc;             // 1: UTC time text and day names; 0: local
  int32_t buffer_size;     // bytes of the memory buffer
  int32_t flush_interval;  // seconds; older buffered bytes go out at the next line
  int32_t time_id;         // time text form: 64, 65 or 66
  char path[256];          // folder of a daily log, else the log file
};

// Time text forms of a log line. These ids are the log's own: the host
// clock numbers its texts 64, 65 and 66 too, for other forms (host_tm.h).
enum : int32_t {
  LOG_TIME_HMS = 64,      // "%02d:%02d:%02d"
  LOG_TIME_MD_HMS = 65,   // "%02d-%02d %02d:%02d:%02d"
  LOG_TIME_YMD_HMS = 66,  // "%04d-%02d-%02d %02d:%02d:%02d"
};
