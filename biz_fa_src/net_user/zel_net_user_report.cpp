#include "biz_fa_src/net_user/zel_net_user_report.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <vector>

#include "base/net/http_client.h"
#include "base/system/sys_info.h"
#include "biz_fa_src/net_user/zel_net_user.h"
#include "biz_fa_src/runtime/system_context.h"
#include "host/api/halcor_module.h"
#include "host/api/halcor_root.h"
#include "host/api/vexo_xml.h"
#include "md/accounting_dto.h"
#include "tables/xml_table/table_document.h"

namespace {

constexpr auto kCheckStep = std::chrono::milliseconds(100);

std::atomic<int> g_uploads_running{0};

// Counts an upload as ended when its thread leaves, whatever the way out.
struct UploadEnds {
  ~UploadEnds() { g_uploads_running.fetch_sub(1); }
};

// A whole exchange of a report may take this long; the thread checks
// whether the uploads are over between exchanges.
constexpr int kReportDeadlineMs = 30000;

struct ReportTask {
  std::shared_ptr<NetReportLink> link;
  CHalcorRoot* root;
  std::vector<RpcRoute> routes;
  std::string log_path;
};

// The report thread's own connection to the server: an HTTP client and a
// request document of its own.
class ReportSender {
 public:
  explicit ReportSender(CHalcorRoot* root) : http_(nullptr) {
    CHalcorModule* module = root != nullptr ? root->GetXmlModule() : nullptr;
    if (module != nullptr) xml_ = static_cast<CVexoXML*>(module->Create(reinterpret_cast<intptr_t>("CZELNetUser")));
    http_.SetDeadlineMs(kReportDeadlineMs);
  }
  ~ReportSender() {
    if (xml_ != nullptr) xml_->Release();
  }
  ReportSender(const ReportSender&) = delete;
  ReportSender& operator=(const ReportSender&) = delete;

  // 0 when the server took the report: a 2xx status and a reply record
  // (of any type: it is not read). Otherwise the exchange's code, 17 for
  // a status other than 2xx and 16 for a reply without a record.
  int32_t Send(const std::vector<RpcRoute>& routes, const PrgStartClose& entry) {
    const ZelPgrStartClose request =
        NewRunReport(entry.finace.c_str(), entry.t_start, entry.t_close, entry.user_br_cnt);
    RpcReply reply;
    int32_t status = 0;
    const int32_t code = RpcExchange(xml_, &http_, routes, MdClassOf<ZelPgrStartClose>(), &request, &reply, &status);
    const bool has_record = reply.record != nullptr;
    RpcFreeReply(&reply);
    if (code != kRpcOk) return code;
    if (status < 200 || status > 299) return kRpcNoResponse;
    return has_record ? kRpcOk : kRpcBadReply;
  }

 private:
  CHttpClient http_;
  CVexoXML* xml_ = nullptr;
};

// Read under the link's lock while the owner is attached: the system
// object outlives the network user.
bool Closing() { return g_sysContext != nullptr && g_sysContext->closing.load() != 0; }

bool Ended(const NetReportLink& link) { return link.owner == nullptr || link.stop || Closing(); }

// Waits `ms` milliseconds; false as soon as the uploads of this run are over.
bool PauseUnlessEnded(NetReportLink* link, int32_t ms) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(ms, 0));
  std::unique_lock<std::mutex> hold(link->mutex);
  for (;;) {
    if (Ended(*link)) return false;
    const auto now = std::chrono::steady_clock::now();
    if (now >= deadline) return true;
    link->changed.wait_for(hold, std::min<std::chrono::steady_clock::duration>(deadline - now, kCheckStep));
  }
}

bool SameRun(const PrgStartClose& a, const PrgStartClose& b) {
  return a.t_start == b.t_start && a.t_close == b.t_close && a.finace == b.finace;
}

// Marks `entry` sent in the log as it is now on disk (the shut-down may
// have changed it since it was read).
void MarkSent(const ReportTask& task, const PrgStartClose& entry) {
  std::lock_guard<std::mutex> hold(ProgramLogLock());
  CTableDocument document(task.root, "temp");
  ProgramLogs log;
  if (!document.Load(task.log_path.c_str(), MdClassOf<ProgramLogs>(), &log)) return;
  for (PrgStartClose& run : log.vec_prg_sc) {
    if (run.b_notified || !SameRun(run, entry)) continue;
    run.b_notified = true;
    // An unsaved mark only means the run is reported again next time.
    (void)document.Save(task.log_path.c_str(), MdClassOf<ProgramLogs>(), &log, kVexoXmlAttributeForm);
    return;
  }
}

bool UploadsEnded(NetReportLink* link) {
  std::lock_guard<std::mutex> hold(link->mutex);
  return Ended(*link);
}

// Sends one report until the server takes it, then marks it sent; false
// when the uploads of this run end instead (the program closes, the
// network user ended, or the report has no route, which no retry mends).
bool SendUntilTaken(const ReportTask& task, ReportSender* sender, const PrgStartClose& entry) {
  for (;;) {
    if (UploadsEnded(task.link.get())) return false;
    const int32_t code = sender->Send(task.routes, entry);
    if (code == kRpcOk) {
      MarkSent(task, entry);  // taken by the server: never sent again
      return true;
    }
    if (code == kRpcNoRoute) return false;
    if (!PauseUnlessEnded(task.link.get(), GetNetUserPauses().report_retry_ms)) return false;
  }
}

// One upload at a time: the upload of a new login reads the log only once
// the one of the login before (stopped, but perhaps still marking the
// report it just sent) is over, so no report goes out twice.
std::mutex& UploadTurn() {
  static std::mutex turn;
  return turn;
}

// The proxy call: every run of the log but the newest (the running one)
// that was not reported yet, oldest first.
void UploadProgramLogsThread(intptr_t /*net_user*/, intptr_t raw_task, intptr_t /*unused*/) {
  UploadEnds ends;
  std::unique_ptr<ReportTask> task(reinterpret_cast<ReportTask*>(raw_task));
  std::lock_guard<std::mutex> turn(UploadTurn());
  ProgramLogs log;
  {
    std::lock_guard<std::mutex> hold(ProgramLogLock());
    CTableDocument document(task->root, "temp");
    if (!document.Load(task->log_path.c_str(), MdClassOf<ProgramLogs>(), &log)) return;
  }
  ReportSender sender(task->root);
  for (size_t i = 0; i + 1 < log.vec_prg_sc.size(); ++i) {
    const PrgStartClose& entry = log.vec_prg_sc[i];
    if (!entry.b_notified && !SendUntilTaken(*task, &sender, entry)) return;
  }
}

}  // namespace

ZelPgrStartClose NewRunReport(const char* finace, int32_t t_start, int32_t t_close, int32_t user_br_cnt) {
  ZelPgrStartClose request;
  CSysInfo info;
  request.os_info.os_name = info.GetOsName();
  request.os_info.os_version = info.GetOsEdition();
  request.os_info.t_os_install = info.GetOsInstallDate();
  request.os_info.user_name = info.GetComputerNameString();
  request.finace = finace != nullptr ? finace : "";
  request.t_start = t_start;
  request.t_close = t_close;
  request.user_br_cnt = user_br_cnt;
  return request;
}

std::mutex& ProgramLogLock() {
  static std::mutex lock;
  return lock;
}

// A thread of its own: a server that stays away keeps it retrying for the
// whole run, which must not hold up the other proxy calls.
bool HandReportUpload(CZELNetUser* net_user, const std::shared_ptr<NetReportLink>& link, CHalcorRoot* root,
                      const std::vector<RpcRoute>& routes, const std::string& log_path) {
  auto* task = new ReportTask{link, root, routes, log_path};
  g_uploads_running.fetch_add(1);
  if (net_user->ProxyCall(&UploadProgramLogsThread, reinterpret_cast<intptr_t>(task), 0, 1) == 0) {
    g_uploads_running.fetch_sub(1);
    delete task;
    return false;
  }
  return true;
}

int ReportUploadsRunning() { return g_uploads_running.load(); }

void StopReportUpload(NetReportLink* link) {
  std::lock_guard<std::mutex> hold(link->mutex);
  link->stop = true;
  link->changed.notify_all();
}

void DetachReportLink(NetReportLink* link) {
  std::lock_guard<std::mutex> hold(link->mutex);
  link->owner = nullptr;
  link->stop = true;
  link->changed.notify_all();
}
