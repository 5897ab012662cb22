#pragma once
// The upload of the run reports of the program log, on a thread of the
// frame's proxy invoker, and the one lock of every writer of the program
// log.
//
// The thread holds no reference to the network user: it reaches it
// through a link that the network user cuts off when it ends. A call
// into the network user (and the marking of the report it sent) runs
// with the link marked busy, and cutting the link waits for that, so the
// object never goes while the thread uses it.

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

class CHalcorRoot;
class CZELNetUser;

// Taken by every writer of the program log (the report thread and the
// shut-down), so that one change never overwrites another.
std::mutex& ProgramLogLock();

// What the network user and its report thread share.
struct NetReportLink {
  std::mutex mutex;
  std::condition_variable changed;
  CZELNetUser* owner = nullptr;  // null once cut off
  bool stop = false;             // the network user ended: no more tries
  bool busy = false;             // the thread is inside a call of the owner
};

// Hands the upload of the log at `log_path` to a thread of `net_user`'s
// frame; false when none took it.
bool HandReportUpload(CZELNetUser* net_user, const std::shared_ptr<NetReportLink>& link, CHalcorRoot* root,
                      const std::string& log_path);
// Asks the thread to end (it stops at its next check); no waiting, so it
// may run under the network user's lock.
void StopReportUpload(NetReportLink* link);
// Cuts the thread off, waiting until it is outside any call of the owner;
// the owner's destructor calls it.
void DetachReportLink(NetReportLink* link);
