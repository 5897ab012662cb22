#include "biz_fa_src/net_user/zel_net_user_report.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include "biz_fa_src/net_user/zel_net_user.h"
#include "biz_fa_src/runtime/system_context.h"
#include "host/api/vexo_xml.h"
#include "md/accounting_dto.h"
#include "tables/table_document.h"

namespace {

constexpr auto kCheckStep = std::chrono::milliseconds(100);

struct ReportTask {
  std::shared_ptr<NetReportLink> link;
  CHalcorRoot* root;
  std::string log_path;
};

// Read under the link's lock while the owner is attached: the system
// object outlives the network user.
bool Closing() { return g_sysContext != nullptr && g_sysContext->closing.load() != 0; }

bool Ended(const NetReportLink& link) { return link.owner == nullptr || link.stop || Closing(); }

// Runs `call` on the owner with the link marked busy; false, nothing run,
// once the uploads of this run are over.
template <class Call>
bool CallOwner(NetReportLink* link, Call call) {
  CZELNetUser* owner = nullptr;
  {
    std::lock_guard<std::mutex> hold(link->mutex);
    if (Ended(*link)) return false;
    link->busy = true;
    owner = link->owner;
  }
  call(owner);
  std::lock_guard<std::mutex> hold(link->mutex);
  link->busy = false;
  link->changed.notify_all();
  return true;
}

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
    document.Save(task.log_path.c_str(), MdClassOf<ProgramLogs>(), &log, kVexoXmlAttributeForm);
    return;
  }
}

// Sends one report until the server takes it; false when the uploads of
// this run end instead (the program closes, the network user ended, or
// the report has no route, which no retry mends).
bool SendUntilTaken(const ReportTask& task, const PrgStartClose& entry) {
  for (;;) {
    int32_t code = -1;
    const bool ran = CallOwner(task.link.get(), [&](CZELNetUser* owner) {
      code = owner->prg_start_close_notify(entry.finace.c_str(), entry.t_start, entry.t_close, entry.user_br_cnt);
      if (code == 0) MarkSent(task, entry);
    });
    if (!ran || code == kRpcNoRoute) return false;
    if (code == 0) return true;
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
  std::unique_ptr<ReportTask> task(reinterpret_cast<ReportTask*>(raw_task));
  std::lock_guard<std::mutex> turn(UploadTurn());
  ProgramLogs log;
  {
    std::lock_guard<std::mutex> hold(ProgramLogLock());
    CTableDocument document(task->root, "temp");
    if (!document.Load(task->log_path.c_str(), MdClassOf<ProgramLogs>(), &log)) return;
  }
  for (size_t i = 0; i + 1 < log.vec_prg_sc.size(); ++i) {
    const PrgStartClose& entry = log.vec_prg_sc[i];
    if (!entry.b_notified && !SendUntilTaken(*task, entry)) return;
  }
}

}  // namespace

std::mutex& ProgramLogLock() {
  static std::mutex lock;
  return lock;
}

// A thread of its own: a server that stays away keeps it retrying for the
// whole run, which must not hold up the other proxy calls.
bool HandReportUpload(CZELNetUser* net_user, const std::shared_ptr<NetReportLink>& link, CHalcorRoot* root,
                      const std::string& log_path) {
  auto* task = new ReportTask{link, root, log_path};
  if (net_user->ProxyCall(&UploadProgramLogsThread, reinterpret_cast<intptr_t>(task), 0, 1) == 0) {
    delete task;
    return false;
  }
  return true;
}

void StopReportUpload(NetReportLink* link) {
  std::lock_guard<std::mutex> hold(link->mutex);
  link->stop = true;
  link->changed.notify_all();
}

void DetachReportLink(NetReportLink* link) {
  std::unique_lock<std::mutex> hold(link->mutex);
  link->owner = nullptr;
  link->stop = true;
  link->changed.notify_all();
  link->changed.wait(hold, [link] { return !link->busy; });
}
