// CZELNetUser: construction, the public calls, the request core, the
// network-user file and the result methods.

#include "biz_fa_src/net_user/zel_net_user.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <string>

#include "base/net/http_client.h"
#include "biz_fa_src/net_user/net_scramble.h"
#include "biz_fa_src/net_user/zel_net_user_ids.h"
#include "biz_fa_src/net_user/zel_net_user_report.h"
#include "biz_fa_src/pool/gui_data_pool.h"
#include "biz_fa_src/pool/published_data_pool.h"
#include "biz_fa_src/runtime/biz_fa_call.h"
#include "biz_fa_src/runtime/one_text_format.h"
#include "biz_fa_src/runtime/system_context.h"
#include "host/api/halcor_module.h"
#include "host/api/halcor_root.h"
#include "host/api/host_lock_source.h"
#include "host/api/vexo_xml.h"
#include "platform/disk_calls.h"

namespace {

// Pauses in milliseconds, shared by all objects of the process. Each is atomic by itself only, so
// a reader during SetNetUserPauses may see one new value and one old.
std::atomic<int32_t> g_progress_ms{1000};
std::atomic<int32_t> g_report_retry_ms{5000};

// The network-user file holds the scrambled password: readable by its
// owner only. The file is made (empty) or narrowed before the save, whose
// replacement keeps the target's permission bits, so no wider copy ever
// exists.
bool MakeOwnerOnly(const std::string& path) {
  // Never waiting for the other end of a FIFO in the file's place.
  const int fd = platform::OpenPath(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
  if (fd < 0) return false;
  // Narrows a file that was already there with wider permissions, which the open call leaves as
  // they are.
  const bool narrowed = fchmod(fd, 0600) == 0;
  // close stands first in the condition, so the descriptor is closed even when narrowing failed.
  return close(fd) == 0 && narrowed;
}

}  // namespace

void SetNetUserPauses(const NetUserPauses& pauses) {
  g_progress_ms.store(pauses.progress_ms);
  g_report_retry_ms.store(pauses.report_retry_ms);
}

NetUserPauses GetNetUserPauses() {
  NetUserPauses pauses;
  pauses.progress_ms = g_progress_ms.load();
  pauses.report_retry_ms = g_report_retry_ms.load();
  return pauses;
}

CZELNetUser::CZELNetUser(CHalcorRoot* root, const Vec_ZelUrlCall& routes, CBizFABase* owner, const std::string& set_dir)
    : CBizFAModule(owner, &kZELNetUserDef),
      runner_(&kZELNetUserDef, kActions),
      root_(root),
      locks_(new CHostLockSource(root)),
      http_(new CHttpClient(locks_)),
      cfg_(root, MdClassOf<ZelNetCfg>()),
      set_dir_(set_dir),
      report_link_(std::make_shared<NetReportLink>()) {
  for (const ZelUrlCall& call : routes.vec_url_call) routes_.push_back(RpcRoute{call.cmd, call.url});
  SortRpcRoutes(&routes_);
  // The link is a shared object because StartReportUpload hands it on to the upload; its owner
  // field points back here without owning.
  report_link_->owner = this;
  BindRunner();
}

// The report thread may be inside a call: it is cut off and waited for
// before anything of the object goes.
CZELNetUser::~CZELNetUser() {
  DetachReportLink(report_link_.get());
  runner_.Reset();
  if (request_xml_ != nullptr) request_xml_->Release();
  // The client was built with locks_, so it is deleted before them.
  delete http_;
  delete locks_;
}

// The public calls share one pattern: the arguments go into a frame, CallEvent runs the action for
// the id, and the action leaves its answer in the frame's result, which BizResultAs converts to
// the return type. This call presets -1 in the frame.
int32_t CZELNetUser::prg_start_close_notify(const char* finace, int32_t t_start, int32_t t_close, int32_t user_br_cnt) {
  // A refused call must not read as "sent".
  return BizResultAs<int32_t>(CallEvent(kNetPrgStartCloseNotify,
                                        BizFrame<NetReportArgs>(finace, t_start, t_close, user_br_cnt).WithResult(-1)));
}

NetUserRegResp* CZELNetUser::register_net_user(const NetUserRegister& request) {
  return BizResultAs<NetUserRegResp*>(
      CallEvent(kNetRegisterNetUser, BizFrame<NetRecordArgs<NetUserRegister>>(&request)));
}

// True only when the login was also saved to the file; see set_login_info_act.
bool CZELNetUser::set_login_info(const char* login, const char* password, bool auto_login) {
  return BizResultAs<bool>(CallEvent(kNetSetLoginInfo, BizFrame<NetLoginArgs>(login, password, auto_login)));
}

OKSChkResp* CZELNetUser::one_key_sync_check(const OKSCheck& request) {
  return BizResultAs<OKSChkResp*>(CallEvent(kNetOneKeySyncCheck, BizFrame<NetRecordArgs<OKSCheck>>(&request)));
}

OKSUploadResp* CZELNetUser::one_key_sync_upload(const OKSUpload& request) {
  return BizResultAs<OKSUploadResp*>(CallEvent(kNetOneKeySyncUpload, BizFrame<NetRecordArgs<OKSUpload>>(&request)));
}

OKSFullDownloadResp* CZELNetUser::one_key_sync_full_download(const OKSFullDownload& request) {
  return BizResultAs<OKSFullDownloadResp*>(
      CallEvent(kNetOneKeySyncFullDownload, BizFrame<NetRecordArgs<OKSFullDownload>>(&request)));
}

// The record comes as an untyped pointer, so the caller must pass the class it was made with; that
// class destroys it.
void CZELNetUser::mem_free(const MdClassDef* type, void* record) {
  CallEvent(kNetMemFree, BizFrame<NetFreeArgs>(type, record));
}

bool CZELNetUser::has_net_usre() { return BizResultAs<bool>(CallEvent(kNetHasNetUsre, BizFrame<>())); }

ZelNetCfg* CZELNetUser::get_net_cfg() { return BizResultAs<ZelNetCfg*>(CallEvent(kNetGetNetCfg, BizFrame<>())); }

// Defines a call without arguments that sends its id with an empty frame and returns what
// CallEvent gives. The ids are written as plain numbers, so each has to agree with the class's
// method table.
#define ZEL_NET_NOT_BUILT(name, id) \
  intptr_t CZELNetUser::name() { return CallEvent(id, BizFrame<>()); }
ZEL_NET_NOT_BUILT(send_computer_info, 7)
ZEL_NET_NOT_BUILT(send_user_statistic, 8)
ZEL_NET_NOT_BUILT(send_crash_report, 9)
ZEL_NET_NOT_BUILT(send_bug_report, 10)
ZEL_NET_NOT_BUILT(send_suggestion, 11)
ZEL_NET_NOT_BUILT(upload_personal_cfg, 12)
ZEL_NET_NOT_BUILT(download_personal_cfg, 13)
ZEL_NET_NOT_BUILT(upload_system_cfg, 14)
ZEL_NET_NOT_BUILT(download_system_cfg, 15)
ZEL_NET_NOT_BUILT(create_snap_shot, 16)
ZEL_NET_NOT_BUILT(delete_snap_shot, 17)
ZEL_NET_NOT_BUILT(upload_snap_shot, 18)
ZEL_NET_NOT_BUILT(clear_snap_shot, 19)
ZEL_NET_NOT_BUILT(download_snap_shot, 20)
ZEL_NET_NOT_BUILT(get_snap_shot_info, 21)
ZEL_NET_NOT_BUILT(apply_backup_service, 22)
ZEL_NET_NOT_BUILT(upload_backup, 23)
ZEL_NET_NOT_BUILT(download_backup, 24)
ZEL_NET_NOT_BUILT(get_backup_info, 25)
ZEL_NET_NOT_BUILT(get_last_error, 30)
ZEL_NET_NOT_BUILT(get_error_description, 31)
#undef ZEL_NET_NOT_BUILT

NetReply CZELNetUser::Request(const MdClassDef* type, const void* request) {
  RpcReply reply;
  NetReply out;
  out.code = RpcExchange(request_xml_, http_, routes_, type, request, &reply);
  out.reply_type = reply.type;
  out.reply = reply.record;
  return out;
}

void CZELNetUser::PostProgress(const View_OneKeySync& view) {
  CGuiDataPool* pool = GetPublishedDataPool();
  // Without a published pool the progress is dropped, and the work that reports it goes on.
  if (pool == nullptr) return;
  const int32_t batch = pool->BeginUpdate();
  void* item = pool->ModifyData(batch, MdClassOf<View_OneKeySync>(), "View_OneKeySync", nullptr);
  if (item != nullptr) MdClassOf<View_OneKeySync>()->assign(item, &view);
  // Ends the batch even when ModifyData gave no item, so that BeginUpdate is always matched.
  pool->EndUpdate(batch);
}

bool CZELNetUser::StartReportUpload(const std::string& log_path) {
  return HandReportUpload(this, report_link_, root_, routes_, log_path);
}

int32_t CZELNetUser::biz_fa_start(BizFAArgs* /*args*/) {
  CHalcorModule* module = root_ != nullptr ? root_->GetXmlModule() : nullptr;
  // The null check keeps a second start from replacing an object that is still held. Without a
  // root or XML module request_xml_ stays null, and the start still goes on to the configuration.
  if (module != nullptr && request_xml_ == nullptr) {
    request_xml_ = static_cast<CVexoXML*>(module->Create(reinterpret_cast<intptr_t>("CZELNetUser")));
  }
  return kNetLoadCfg;
}

int32_t CZELNetUser::biz_fa_end(BizFAArgs* /*args*/) {
  // The upload is stopped before the XML object is released.
  StopReportUpload(report_link_.get());
  if (request_xml_ != nullptr) request_xml_->Release();
  // Cleared so that the destructor does not release it a second time and a later start makes a new
  // one.
  request_xml_ = nullptr;
  return 0;
}

// A missing file only means that no network account is known yet; the
// path stays set, so the first set_login_info creates the file.
int32_t CZELNetUser::load_cfg(BizFAArgs* /*args*/) {
  const ZelInitRoot* init = g_sysContext != nullptr ? g_sysContext->init_root : nullptr;
  std::string path;
  // When the context, its start data or the formatted path is not available, the path is never
  // set, and set_login_info_act then fails on its empty path.
  if (init == nullptr || !FormatOneText(init->fmt_net_user_cfg.format, set_dir_, 511, &path)) return kNetOperFail;
  cfg_.SetPath(path.c_str());
  return cfg_.Load(path.c_str()) ? kNetOperOk : kNetOperFail;
}

int32_t CZELNetUser::set_login_info_act(BizFAArgs* args) {
  const auto* call = static_cast<NetLoginArgs*>(args);
  std::string scrambled;
  // ScramblePassword stands last because a null password must not be turned into a string. It
  // fails when no mask is known, and the stored login is then left as it was.
  if (call->login == nullptr || call->password == nullptr || !ScramblePassword(call->password, &scrambled)) {
    return kNetOperFail;
  }
  ZelNetCfg* cfg = cfg_.Record<ZelNetCfg>();
  cfg->net_user_login = call->login;
  cfg->net_user_pw = scrambled;
  cfg->b_auto_login = call->auto_login;
  const std::string& path = cfg_.GetPath();
  // The order matters: the path must be known, then the file is made owner-only, and only then is
  // the password written. If the file cannot be narrowed, nothing is saved.
  if (path.empty() || !MakeOwnerOnly(path) || !cfg_.Save(kVexoXmlElementForm)) return kNetOperFail;
  // Reached only after a successful save; on the earlier returns the result keeps the value the
  // frame started with.
  args->result = 1;
  return kNetOperOk;
}

int32_t CZELNetUser::mem_free_act(BizFAArgs* args) {
  const auto* call = static_cast<NetFreeArgs*>(args);
  // A null class or record is ignored, and the call still counts as done.
  if (call->type != nullptr && call->record != nullptr) call->type->destroy(call->record);
  return kNetOperOk;
}

int32_t CZELNetUser::has_net_usre_act(BizFAArgs* args) {
  // Only the login name decides; the password is not looked at.
  args->result = cfg_.Record<ZelNetCfg>()->net_user_login.empty() ? 0 : 1;
  return kNetOperOk;
}

int32_t CZELNetUser::get_net_cfg_act(BizFAArgs* args) {
  // The address of the object's own record, not a copy: it shows later changes by set_login_info
  // and must not be passed to mem_free.
  args->result = reinterpret_cast<intptr_t>(cfg_.Record<ZelNetCfg>());
  return kNetOperOk;
}

// Not part of this client: fails and leaves the object idle.
int32_t CZELNetUser::not_built(BizFAArgs* /*args*/) { return kNetOperFail; }

// These five actions do no work and return 0, where the working actions return kNetOperOk or
// kNetOperFail. They leave the frame alone, so an answer already put in it stays.
int32_t CZELNetUser::oper_ok(BizFAArgs* /*args*/) { return 0; }
int32_t CZELNetUser::oper_fail(BizFAArgs* /*args*/) { return 0; }
int32_t CZELNetUser::answer_yes(BizFAArgs* /*args*/) { return 0; }
int32_t CZELNetUser::answer_no(BizFAArgs* /*args*/) { return 0; }
int32_t CZELNetUser::temp_stop(BizFAArgs* /*args*/) { return 0; }
