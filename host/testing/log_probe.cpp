// Writes one line to a log of its own ("probe.log") and one to the error
// log ("log/error.log") without closing them, and ends as its argument
// says: none, normally; "quick_exit", as the client ends; "kill", killed,
// so the files keep the zero room their writers had made. "start" writes
// nothing: a later run that only makes the logs.
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>

#include "host/api/log_factory.h"
#include "host/api/log_vexo.h"
#include "host/testing/test_root.h"

int main(int argc, char** argv) {
  const std::string end = argc > 1 ? argv[1] : "";
  CHalcorRoot* root = zel_test::TestRoot();
  if (root == nullptr) return 2;
  LogConfig config{};
  config.utc = 1;
  std::strcpy(config.path, "probe.log");
  CLogFactory* logs = root->GetLogFactory();
  CLogVexo* log = logs->CreateLog("probe", &config);
  if (log == nullptr) return 3;
  if (end == "start") return 0;
  if (!log->WriteLine("last words") || !logs->GetErrorLog()->WriteLine("last error")) return 3;
  if (end == "quick_exit") std::quick_exit(0);
  if (end == "kill") std::raise(SIGKILL);
  return 0;
}
