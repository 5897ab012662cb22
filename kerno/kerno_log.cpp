/*
 * Asks the root's log factory for one log with a fixed configuration; a null root or one without a
 * factory is answered with null, as is a log that cannot be made.
 */
#include "kerno/kerno_log.h"

#include <cstring>

#include "base/text/fixed_field.h"
#include "host/api/halcor_root.h"
#include "host/api/log_factory.h"
#include "host/api/log_vexo.h"

namespace kerno {

CLogVexo* CreateKernoLog(CHalcorRoot* root) {
  CLogFactory* factory = root != nullptr ? root->GetLogFactory() : nullptr;
  if (factory == nullptr) return nullptr;
  // Braces leave no plain field indeterminate.
  LogConfig config{};
  config.echo = 0;
  config.buffered = 0;
  config.daily = 0;
  config.utc = 1;  // the root's first clock set
  config.buffer_size = 0;
  config.flush_interval = 0;
  config.time_id = LOG_TIME_YMD_HMS;
  base::CopyToField(config.path, "Kerno.log");
  return factory->CreateLog("Kerno", &config);
}

}  // namespace kerno
