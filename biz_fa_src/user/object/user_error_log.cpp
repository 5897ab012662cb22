/*
 * Formats a message into the error log, reached through the root's log factory; a null on the way
 * ends the call early.
 */
#include "biz_fa_src/user/object/user_error_log.h"

#include <cstdarg>

#include "host/api/halcor_root.h"
#include "host/api/log_factory.h"
#include "host/api/log_vexo.h"

void LogUserError(CHalcorRoot* root, const char* format, ...) {
  CLogFactory* logs = root != nullptr ? root->GetLogFactory() : nullptr;
  CLogVexo* log = logs != nullptr ? logs->GetErrorLog() : nullptr;
  if (log == nullptr) return;
  va_list args;
  va_start(args, format);
  log->VPrintf(format, args);
  va_end(args);
}
