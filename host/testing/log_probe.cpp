// Writes one line to a log and ends normally without closing it: the file
// must be trimmed to its text all the same.
#include <cstring>

#include "host/api/log_factory.h"
#include "host/api/log_vexo.h"
#include "host/testing/test_root.h"

int main() {
  CHalcorRoot* root = zel_test::TestRoot();
  if (root == nullptr) return 2;
  LogConfig config{};
  config.utc = 1;
  std::strcpy(config.path, "probe.log");
  CLogVexo* log = root->GetLogFactory()->CreateLog("probe", &config);
  return log != nullptr && log->WriteLine("last words") ? 0 : 3;
}
