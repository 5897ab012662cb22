// The shut-down chain of CZELSystem and the end of the process.

#include <unistd.h>

#include <cstdio>
#include <mutex>

#include "base/net/socket_util.h"
#include "base/system/process_util.h"
#include "biz_fa_src/finace/zel_finace.h"
#include "biz_fa_src/net_user/zel_net_user_report.h"
#include "biz_fa_src/runtime/biz_local_now.h"
#include "biz_fa_src/system/zel_program_log.h"
#include "biz_fa_src/system/zel_system.h"
#include "biz_fa_src/system/zel_system_ids.h"
#include "host/api/halcor_root.h"
#include "host/api/log_factory.h"
#include "host/api/log_vexo.h"
#include "tables/xml_table/table_write_behind.h"

namespace {

void WriteAssertion(CHalcorRoot* root, ProgramLogClose outcome) {
  CLogFactory* logs = root != nullptr ? root->GetLogFactory() : nullptr;
  CLogVexo* log = logs != nullptr ? logs->GetErrorLog() : nullptr;
  if (log != nullptr) log->Printf("ASSERT FILE: %s - %d\n", "biz_fa_src/ZELSystem", static_cast<int32_t>(outcome));
}

}  // namespace

int32_t CZELSystem::shutdown_act(BizFAArgs* /*args*/) { return kHasUncompleteProcedure; }

int32_t CZELSystem::has_uncomplete_procedure(BizFAArgs* /*args*/) { return kAnswerNo; }

int32_t CZELSystem::wish_to_wait(BizFAArgs* /*args*/) { return kAnswerYes; }

int32_t CZELSystem::set_cloes_flag(BizFAArgs* /*args*/) {
  context_.closing.store(1);
  return kStopChildBiz;
}

int32_t CZELSystem::stop_child_biz(BizFAArgs* /*args*/) {
  if (finace_) {
    if (finace_->is_finace_open()) {
      cur_finace_name_ = finace_->get_cur_finace()->name;
      // Shutting down: a set that fails to close has logged why, and the
      // set object is released next whatever the answer.
      (void)finace_->close_finace();
    }
    finace_->Stop();
    finace_.Release();
  }
  return kDestroyGui;
}

int32_t CZELSystem::destroy_gui(BizFAArgs* /*args*/) {
  if (CZELSystemWindows* windows = GetZelSystemHooks().windows) windows->HideMainWindow();
  return kSaveSysCfg;
}

int32_t CZELSystem::save_sys_cfg(BizFAArgs* /*args*/) {
  sys_cfg_.SetPath(kZelSysCfgFile);
  // The exit goes on: an unsaved configuration keeps the one on disk.
  (void)sys_cfg_.Save(kVexoXmlAttributeForm);
  return 39;
}

int32_t CZELSystem::is_data_changed(BizFAArgs* /*args*/) { return kAnswerNo; }

// Never reached: is_data_changed answers no.
int32_t CZELSystem::ask_need_backup(BizFAArgs* /*args*/) { return kAnswerNo; }

int32_t CZELSystem::do_backup(BizFAArgs* /*args*/) { return 0; }

int32_t CZELSystem::temp_stop(BizFAArgs* /*args*/) {
  // A start that did not get through says which step stopped it.
  if (failed_step_ != nullptr) std::fprintf(stderr, "zel_client: the start failed at '%s'\n", failed_step_);
  return kNetCleanup;
}

int32_t CZELSystem::net_cleanup(BizFAArgs* /*args*/) {
  CSocketUtil().SocketCleanup();
  return kSysCleanup;
}

int32_t CZELSystem::sys_real_exit(BizFAArgs* /*args*/) {
  if (document_ != nullptr) {
    // A start that never showed its main window writes its entry now.
    (void)log_start_.Finish();
    std::lock_guard<std::mutex> hold(ProgramLogLock());  // the report thread may be marking a run
    const ProgramLogClose outcome =
        CloseProgramLog(document_, init_root_.sys_program_log.file, cur_finace_name_, books_.GetList(), BizUtcNow());
    if (outcome != ProgramLogClose::kDone) WriteAssertion(root_, outcome);
  }
  // The account file may still be written behind the user object's back.
  CTableWriteBehind::WaitForAll();
  std::fflush(nullptr);
  // A start that did not get through (another client runs, or a step
  // failed) ends with status 1, so whoever started the program can tell.
  const int status = failed_step_ != nullptr ? 1 : 0;
  const ZelSystemHooks& hooks = GetZelSystemHooks();
  if (hooks.end_process != nullptr) {
    hooks.end_process(status);
  } else {
    CProcessUtil().KillProcessById(static_cast<int32_t>(getpid()));
  }
  return 0;
}
