// The start chain of CZELSystem and the windows it opens.

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>

#include "base/files/file_sys_util.h"
#include "base/files/leftover_temps.h"
#include "base/net/socket_util.h"
#include "base/system/process_util.h"
#include "base/time/local_now.h"
#include "biz_fa_src/finace/zel_finace.h"
#include "biz_fa_src/runtime/biz_local_now.h"
#include "biz_fa_src/system/zel_program_log.h"
#include "biz_fa_src/system/zel_system.h"
#include "biz_fa_src/system/zel_system_ids.h"
#include "host/api/halcor_root.h"
#include "host/api/metadata_manager.h"
#include "md/__dat_act_segment.h"
#include "md/accounting_chart.h"
#include "md/accounting_db_def.h"
#include "md/accounting_gui.h"
#include "md/accounting_rpc.h"
#include "md/gui_src.h"
#include "md/render_data_def.h"
#include "platform/disk_calls.h"
#include "platform/path_normalize.h"

namespace {

// The length of one pre-command record.
constexpr long kPreCmdRecordSize = 260;

}  // namespace

int32_t CZELSystem::biz_fa_start(BizFAArgs* /*args*/) {
  t_start_ = base::LocalNow();
  return 15;
}

int32_t CZELSystem::biz_fa_end(BizFAArgs* /*args*/) { return 0; }

int32_t CZELSystem::is_need_console(BizFAArgs* /*args*/) { return kAnswerNo; }

// Standard output already goes to the terminal the program runs in.
int32_t CZELSystem::create_console(BizFAArgs* /*args*/) { return kCheckRunOneProcess; }

int32_t CZELSystem::check_run_one_process(BizFAArgs* /*args*/) {
  return CProcessUtil().CreateSingleInstanceMutex(kZelInstanceName, true) ? kOperOk : kOperFail;
}

int32_t CZELSystem::show_other_running(BizFAArgs* /*args*/) {
  failed_step_ = "check_run_one_process";
  return kTempStop;
}

bool CZELSystem::RegisterPackages() {
  CMetaDataManager* manager = root_ != nullptr ? root_->GetMetaDataManager() : nullptr;
  if (manager == nullptr) return false;
  const MdPackageDef* const packages[] = {
      &md_package_accounting_db_def, &md_package_accounting_dto, &md_package_accounting_cfg,
      &md_package_accounting_chart,  &md_package_accounting_gui, &md_package_gui_src,
      &md_package_render_data_def,   &md_package_accounting_rpc, &md_package_dat_act_segment,
  };
  for (const MdPackageDef* package : packages) {
    // A package some part of the process registered already is the same one.
    if (manager->FindPackage(package->name) != nullptr) continue;
    if (!manager->RegisterPackage(package)) return false;
  }
  return true;
}

int32_t CZELSystem::sys_init(BizFAArgs* /*args*/) {
  if (!CSocketUtil().SocketStartup() || !drawing_.Startup()) return kOperFail;
  if (!RegisterPackages()) return kOperFail;
  if (root_ == nullptr || root_->GetXmlModule() == nullptr) return kOperFail;
  if (document_ == nullptr) document_ = new CTableDocument(root_, "CZELSystem");
  return kOperOk;
}

int32_t CZELSystem::load_sys_init_root(BizFAArgs* /*args*/) {
  if (!document_->Load(kZelInitRootFile, MdClassOf<ZelInitRoot>(), &init_root_)) return kOperFail;
  context_.init_root = &init_root_;
  if (!document_->Load(init_root_.sta_version.file.c_str(), MdClassOf<ZelVersion>(), &version_)) return kOperFail;
  // Written once the main window shows: the start never waits on the disk.
  (void)log_start_.Prepare(document_, init_root_.sys_program_log.file, BizUtcNow());
  return kOperOk;
}

int32_t CZELSystem::start_updater(BizFAArgs* /*args*/) {
  const ZelSystemHooks& hooks = GetZelSystemHooks();
  // Until the live updater is built in, a program without one runs on.
  if (hooks.make_updater == nullptr) return kOperOk;
  updater_.Assign(hooks.make_updater(init_root_.sta_sync_resource.file.c_str(), this));
  if (updater_) updater_->StartAsync();
  return updater_ ? kOperOk : kOperFail;
}

int32_t CZELSystem::make_dir(BizFAArgs* /*args*/) {
  for (const std::string& dir : init_root_.vec_mk_dir) {
    const std::string path = platform::NormalizePath(dir);
    if (platform::MakeDir(path.c_str(), 0755) == 0) {
      Log("create dir '%s' succes\n", dir.c_str());
    } else if (errno == EEXIST) {
      Log("dir '%s' alread exist.\n", dir.c_str());
    } else {
      const int error = errno;
      Log("fail to create dir '%s', error code: %d, %d\n", dir.c_str(), error, error);
      return kOperFail;
    }
  }
  return kOperOk;
}

// This client is the only one by now: what a run killed while it wrote the
// settings (the list of sets, the remembered logins) left beside them goes.
int32_t CZELSystem::load_sys_cfg(BizFAArgs* /*args*/) {
  base::RemoveLeftoverTempsOf(kZelSysCfgFile);
  return sys_cfg_.Load(kZelSysCfgFile) ? kOperOk : kOperFail;
}

int32_t CZELSystem::correct_sys_cfg(BizFAArgs* /*args*/) { return kOperOk; }

int32_t CZELSystem::has_pre_cmd(BizFAArgs* /*args*/) {
  return CFileSysUtil::FileExists(kZelPreCmdFile) ? kAnswerYes : kAnswerNo;
}

// The pre-commands are read as whole records and none is carried out.
int32_t CZELSystem::exc_pre_cmd_then_clean(BizFAArgs* /*args*/) {
  if (FILE* file = std::fopen(kZelPreCmdFile, "rb")) {
    char record[kPreCmdRecordSize];
    while (std::fread(record, 1, sizeof(record), file) == sizeof(record)) {
    }
    std::fclose(file);
  }
  std::remove(kZelPreCmdFile);
  return kOperOk;
}

int32_t CZELSystem::start_zel_finace(BizFAArgs* /*args*/) {
  finace_.Assign(new CZELFinace(root_, &books_, this));
  finace_->Start();
  return kHasFinaceFile;
}

int32_t CZELSystem::has_finace_file(BizFAArgs* /*args*/) {
  books_.SetRoot(kFinaceDataRoot);
  return books_.Count() > 0 ? kAnswerYes : kAnswerNo;
}

int32_t CZELSystem::show_main_gui_act(BizFAArgs* /*args*/) {
  log_start_.WriteBehind();
  const int32_t next_state = runner_.GetNextState();
  if (next_state == 33) return kPopLoginWnd;
  if (next_state == 34) return kPopTryDemoWnd;
  return -2;
}

int32_t CZELSystem::pop_try_demo_wnd(BizFAArgs* /*args*/) {
  if (CZELSystemWindows* windows = GetZelSystemHooks().windows) windows->RunDemoWindow();
  return 0;
}

int32_t CZELSystem::pop_login_wnd(BizFAArgs* /*args*/) {
  CZELSystemWindows* windows = GetZelSystemHooks().windows;
  // After a login the navigation shows the function page.
  if (windows != nullptr && windows->RunLoginWindow()) windows->PostNavAction(-87, 0);
  return 0;
}

int32_t CZELSystem::pop_live_update_wnd(BizFAArgs* /*args*/) {
  if (CZELSystemWindows* windows = GetZelSystemHooks().windows) windows->ShowLiveUpdateWindow();
  return 0;
}

int32_t CZELSystem::sys_cleanup(BizFAArgs* /*args*/) {
  books_.Close();
  return 45;
}
