#pragma once
// What the harnesses that run the module host share.

#include <cstring>

#include "host/api/halcor_root.h"
#include "host/api/log_config.h"
#include "host/api/log_factory.h"
#include "host/api/log_vexo.h"

namespace zel_fuzz {

// Sends the error log of `root` to /dev/null: loaders write a line for
// every damaged input, and a fuzzing run would fill a disk with them.
inline void SilenceErrorLog(CHalcorRoot* root) {
  LogConfig config{};
  config.utc = 1;
  config.time_id = LOG_TIME_MD_HMS;
  std::strncpy(config.path, "/dev/null", sizeof(config.path) - 1);
  root->GetLogFactory()->GetErrorLog()->SetConfig(&config);
}

}  // namespace zel_fuzz
