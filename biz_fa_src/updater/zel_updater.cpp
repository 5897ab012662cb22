// The updater's object, its start, its pauses and its result methods.

#include "biz_fa_src/updater/zel_updater.h"

#include <unistd.h>

#include "base/files/file_sys_util.h"
#include "base/net/http_client.h"
#include "biz_fa_src/runtime/biz_fa_call.h"
#include "biz_fa_src/runtime/system_context.h"
#include "biz_fa_src/system/zel_system.h"
#include "biz_fa_src/updater/zel_update_list.h"
#include "biz_fa_src/updater/zel_updater_hooks.h"
#include "biz_fa_src/updater/zel_updater_ids.h"
#include "host/api/host_lock_source.h"

const char kZelDevMarker[] = "zel_client.dsw";

namespace {

CHalcorRoot* ContextRoot() { return g_sysContext != nullptr ? g_sysContext->root : nullptr; }

// Sleeps in steps of a second; false once the program is closing.
bool SleepUnlessClosing(int32_t seconds) {
  for (int32_t i = 0; i < seconds; ++i) {
    if (g_sysContext != nullptr && g_sysContext->closing.load() != 0) return false;
    sleep(1);
  }
  return true;
}

bool Pause(int32_t seconds) {
  const ZelUpdaterHooks& hooks = GetZelUpdaterHooks();
  return hooks.pause != nullptr ? hooks.pause(seconds) : SleepUnlessClosing(seconds);
}

}  // namespace

CZELUpdater::CZELUpdater(const char* resource_file, CZELSystem* system)
    : CBizFAModule(system, &kZELUpdaterDef),
      runner_(&kZELUpdaterDef, kActions),
      system_(system),
      resource_file_(resource_file != nullptr ? resource_file : ""),
      locks_(new CHostLockSource(ContextRoot())),
      http_(new CHttpClient(locks_)),
      document_(ContextRoot(), "CZELUpdater") {
  BindRunner();
}

CZELUpdater::~CZELUpdater() {
  runner_.Reset();
  delete http_;
  delete locks_;
}

CBizFABase* MakeZelUpdater(const char* resource_file, CBizFABase* parent) {
  return new CZELUpdater(resource_file, static_cast<CZELSystem*>(parent));
}

bool CZELUpdater::is_update_stopped() { return BizResultAs<bool>(CallDirect(kIsUpdateStopped, BizFrame<>())); }

int32_t CZELUpdater::is_update_stopped_act(BizFAArgs* args) {
  args->result = stopped_ ? 1 : 0;
  return 0;
}

int32_t CZELUpdater::biz_fa_start(BizFAArgs* /*args*/) { return kIsAllowUpdate; }

int32_t CZELUpdater::biz_fa_end(BizFAArgs* /*args*/) { return 0; }

int32_t CZELUpdater::is_allow_update(BizFAArgs* /*args*/) {
  return CFileSysUtil::FileExists(kZelDevMarker) ? kAnswerNo : kAnswerYes;
}

int32_t CZELUpdater::has_buffered_dl(BizFAArgs* /*args*/) { return downloaded_.empty() ? kAnswerNo : kAnswerYes; }

int32_t CZELUpdater::data_clean(BizFAArgs* /*args*/) {
  stopped_ = false;
  downloaded_.clear();
  list_buffer_.clear();
  update_files_.clear();
  download_index_ = 0;
  return kLoadResCfg;
}

int32_t CZELUpdater::has_restart_file(BizFAArgs* /*args*/) { return downloaded_.empty() ? kAnswerNo : kAnswerYes; }

int32_t CZELUpdater::is_continue_update(BizFAArgs* /*args*/) { return kAnswerYes; }

int32_t CZELUpdater::set_update_stopped(BizFAArgs* /*args*/) {
  stopped_ = true;
  return kTempStop;
}

// Each failed try in a row waits longer, so that a server that is down is
// not asked every few seconds for ever. A pause cut short by the closing
// program ends the run where it is.
int32_t CZELUpdater::sleep_for_fail(BizFAArgs* /*args*/) {
  fail_pause_ = NextFailPause(fail_pause_, local_list_.sleep_for_fail);
  if (!Pause(fail_pause_)) return 0;
  return runner_.GetNextState() == 30 ? kDownloadFile : kGetResUrlXml;
}

int32_t CZELUpdater::sleep_for_loop(BizFAArgs* /*args*/) {
  if (!Pause(LoopPause(local_list_.sleep_for_loop))) return 0;
  return 18;  // has_buffered_dl
}

int32_t CZELUpdater::temp_stop(BizFAArgs* /*args*/) { return 0; }

int32_t CZELUpdater::oper_ok(BizFAArgs* /*args*/) {
  return BizFAResultNext(kZELUpdaterResults[0], runner_.GetNextState());
}

int32_t CZELUpdater::oper_fail(BizFAArgs* /*args*/) {
  return BizFAResultNext(kZELUpdaterResults[1], runner_.GetNextState());
}

int32_t CZELUpdater::answer_yes(BizFAArgs* /*args*/) {
  return BizFAResultNext(kZELUpdaterResults[2], runner_.GetNextState());
}

int32_t CZELUpdater::answer_no(BizFAArgs* /*args*/) {
  return BizFAResultNext(kZELUpdaterResults[3], runner_.GetNextState());
}
