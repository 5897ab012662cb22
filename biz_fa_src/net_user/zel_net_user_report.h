#pragma once
// The upload of the run reports of the program log, on a thread of the
// frame's proxy invoker, and the one lock of every writer of the program
// log.
//
// The thread never calls into the network user and never takes its lock:
// it sends each report over an HTTP client and a request document of its
// own, to the routes copied when the upload was handed over, so the
// network user's public calls answer at once while a report is in flight.
// A link that the network user cuts off when it ends tells the thread to
// stop at its next check; cutting it never waits for an exchange.
//
// A report counts as sent only when the server answered with a 2xx status
// and a reply record; anything else is tried again after a pause.

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "md/accounting_rpc.h"
#include "metadata/codecs/rpc_exchange.h"

class CHalcorRoot;
class CZELNetUser;

// Taken by every writer of the program log (the report thread and the
// shut-down), so that one change never overwrites another.
std::mutex& ProgramLogLock();

// What the network user and its report thread share.
struct NetReportLink {
  std::mutex mutex;
  std::condition_variable changed;
  CZELNetUser* owner = nullptr;  // null once cut off (never called through)
  bool stop = false;             // the network user ended: no more tries
};

// The request of one run report (set, start, end and bill count of the
// run, with this machine's description).
ZelPgrStartClose NewRunReport(const char* finace, int32_t t_start, int32_t t_close, int32_t user_br_cnt);

// Hands the upload of the log at `log_path` to a thread of `net_user`'s
// frame, sending to `routes` (sorted); false when no thread took it.
bool HandReportUpload(CZELNetUser* net_user, const std::shared_ptr<NetReportLink>& link, CHalcorRoot* root,
                      const std::vector<RpcRoute>& routes, const std::string& log_path);
// The uploads handed over whose thread has not ended yet.
int ReportUploadsRunning();
// Asks the thread to end (it stops at its next check); no waiting, so it
// may run under the network user's lock.
void StopReportUpload(NetReportLink* link);
// Cuts the thread off for good; the owner's destructor calls it. No
// waiting: the thread no longer touches the owner.
void DetachReportLink(NetReportLink* link);
