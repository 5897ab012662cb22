/*
 * Waits for the client named in a script to exit, terminating it only if the script permits, and
 * starts its program again; both steps are logged, but only the restart tells the caller how it
 * went.
 */
#include "kerno/client_process.h"

#include "base/system/process_util.h"
#include "host/api/log_vexo.h"
#include "platform/process.h"

namespace kerno {

void WaitForClient(const Vec_UpdateIns& script, CLogVexo* log) {
  if ((script.act_to_parent & ACT_WAIT_PARENT_EXIT) == 0) return;
  const int32_t pid = script.parent_process_id;
  log->Printf("wait parent process: %d", pid);
  CProcessUtil processes;
  if (processes.WaitProcessExit(pid, script.wait_parent_seconds)) return;
  log->Printf("wait parent process failed");
  if ((script.act_to_parent & ACT_TERMINATE_PARENT_IF_NEED) == 0) return;
  // The system can give the id of an exited process to a new one, so the kill goes ahead only
  // while the id belongs to the script's program.
  if (!platform::ProcessRunsProgram(pid, script.parent_module)) {
    log->Printf("parent process %d does not run %s, not terminated", pid, script.parent_module.c_str());
    return;
  }
  log->Printf("terminate parent process!");
  processes.KillProcessById(pid);
}

bool RestartClient(const Vec_UpdateIns& script, CLogVexo* log) {
  // No folder is named: the client inherits this process's, the script's
  // work folder once it was made current.
  log->Printf("create process: %s, argument: %s, work dir: %s", script.parent_module.c_str(),
              script.restart_argument.c_str(), script.work_dir.c_str());
  ProcessInformation info{};
  const bool started =
      CProcessUtil().StartProcess(script.parent_module.c_str(), script.restart_argument.c_str(), &info);
  log->Printf("%s", started ? "create process ok" : "create process failed");
  return started;
}

}  // namespace kerno
