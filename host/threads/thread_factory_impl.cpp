/*
 * Starts the host's threads and keeps one record per thread id, all under lock_. CreateThread
 * passes the procedure in a heap block to RunWithinBoundary, which runs it and stops its
 * exceptions from leaving the thread. A record begins with Register, gets its start stamp from
 * ThreadStarted, and moves from registry_ to history_ in ThreadExited. The report sets these
 * records against the threads the system lists for the process.
 */
#include "host/threads/thread_factory_impl.h"

#include <cxxabi.h>
#include <dirent.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <new>
#include <string>

#include "base/system/alloc_boundary.h"
#include "base/text/fixed_field.h"
#include "base/time/date_time_util.h"
#include "host/api/halcor_root.h"
#include "host/api/lock_factory.h"
#include "host/threads/thread_exit_guard.h"
#include "platform/disk_calls.h"
#include "platform/shell_open.h"
#include "platform/thread_id.h"

namespace {

// Ids of every thread of this process (/proc/self/task).
std::vector<uint32_t> ProcessThreadIds() {
  std::vector<uint32_t> ids;
  DIR* dir = opendir("/proc/self/task");
  if (dir == nullptr) return ids;
  while (dirent* entry = readdir(dir)) {
    // Skips the "." and ".." entries, which are not thread ids.
    if (entry->d_name[0] < '0' || entry->d_name[0] > '9') continue;
    ids.push_back(static_cast<uint32_t>(std::strtoul(entry->d_name, nullptr, 10)));
  }
  closedir(dir);
  return ids;
}

}  // namespace

CThreadFactoryImpl::CThreadFactoryImpl(CHalcorRoot* root)
    : lock_(root != nullptr ? root->GetLockFactory() : nullptr, "CThreadFactory", 5), root_(root) {}

int32_t CThreadFactoryImpl::Now() const { return static_cast<int32_t>(std::time(nullptr)); }

// The caller must hold lock_. Registering an id again replaces its name and creation time only.
void CThreadFactoryImpl::Register(uint32_t id, const char* name) {
  // An id seen before keeps its record, its start and end stamps with it.
  auto [it, is_new] = registry_.try_emplace(id);
  ThreadInfo& info = it->second;
  if (is_new) {
    info.id = id;
    info.started = 0;
    info.exited = 0;
  }
  base::CopyToField(info.name, name);
  info.created = Now();
}

// Takes ownership of the start block, so it is freed however the thread ends. The guard sits
// inside the try block and reports while the exception unwinds, before a handler runs. If the
// procedure has a guard of its own, that one reports first and this second report finds no record
// and changes nothing.
uint32_t CThreadFactoryImpl::RunWithinBoundary(intptr_t raw) {
  std::unique_ptr<BoundaryStart> start(reinterpret_cast<BoundaryStart*>(raw));
  try {
    CThreadExitGuard guard(start->root);
    return start->proc(start->arg);
  } catch (abi::__forced_unwind&) {
    throw;  // a cancelled thread must unwind to its end
  } catch (...) {
    // The guard has reported the end; only this thread ends.
    return kThreadEndedByException;
  }
}

// Answers null when no thread could be started; the start block is then still owned here and
// freed. The returned object belongs to threads_, so callers must not delete it.
CThreadObject* CThreadFactoryImpl::CreateThread(const char* name, ThreadProc proc, intptr_t arg) {
  return base::AnswerOnAllocFailure<CThreadObject*>(nullptr, [&]() -> CThreadObject* {
    std::unique_ptr<BoundaryStart> start(new BoundaryStart{proc, arg, root_});
    // Held until the record exists, so the new thread's ThreadStarted finds it.
    CLockGuard hold(lock_);
    // The running thread uses its object: once it starts, the object must be
    // kept even when the record below cannot be made.
    threads_.reserve(threads_.size() + 1);
    std::unique_ptr<CThreadObject> thread =
        platform::Thread::Start(&CThreadFactoryImpl::RunWithinBoundary, reinterpret_cast<intptr_t>(start.get()), name);
    if (thread == nullptr) return nullptr;
    start.release();  // the thread owns it now
    threads_.push_back(std::move(thread));
    CThreadObject* started = threads_.back().get();
    Register(static_cast<uint32_t>(started->Id()), name);
    return started;
  });
}

bool CThreadFactoryImpl::RegisterCurrentThread(const char* name) {
  return base::AnswerOnAllocFailure(false, [&] {
    CLockGuard hold(lock_);
    Register(static_cast<uint32_t>(platform::CurrentThreadId()), name);
    return true;
  });
}

// An unknown id leaves `out` untouched, so callers that print it must set it beforehand.
bool CThreadFactoryImpl::GetThreadName(uint32_t id, char out[64]) {
  CLockGuard hold(lock_);
  auto it = registry_.find(id);
  if (it == registry_.end()) return false;
  base::CopyToField(out, 64, it->second.name);
  return true;
}

bool CThreadFactoryImpl::IsThreadRegistered(uint32_t id) {
  CLockGuard hold(lock_);
  return registry_.count(id) > 0;
}

bool CThreadFactoryImpl::ThreadStarted(uint32_t id) {
  CLockGuard hold(lock_);
  auto it = registry_.find(id);
  if (it == registry_.end()) return false;
  it->second.started = Now();
  return true;
}

// The record is copied to the history before it is erased, so a failed allocation leaves it
// registered. The exit that takes the history past kHistoryLimit empties it completely, its own
// record included. A second report for the same id answers false.
bool CThreadFactoryImpl::ThreadExited(uint32_t id) {
  return base::AnswerOnAllocFailure(false, [&] {
    CLockGuard hold(lock_);
    auto it = registry_.find(id);
    if (it == registry_.end()) return false;
    it->second.exited = Now();
    history_.push_back(it->second);
    if (history_.size() > kHistoryLimit) history_.clear();
    registry_.erase(it);
    return true;
  });
}

std::vector<ThreadInfo> CThreadFactoryImpl::History() {
  CLockGuard hold(lock_);
  return history_;
}

// Threads without a record are listed as unknown and added to the total: with 5 running threads, 3
// of them registered, it is 2 + 3 = 5. A record whose thread never reported its end still counts.
bool CThreadFactoryImpl::ShowReport(const char* file, uint8_t list_unknown, uint8_t open) {
  return base::AnswerOnAllocFailure(false, [&] {
    std::unique_ptr<FILE, int (*)(FILE*)> report(platform::OpenStdFile(file, "wb"), std::fclose);
    if (report == nullptr) return false;
    FILE* out = report.get();
    std::vector<uint32_t> all = ProcessThreadIds();
    {
      CLockGuard hold(lock_);
      std::vector<uint32_t> unknown;
      for (uint32_t id : all)
        if (registry_.count(id) == 0) unknown.push_back(id);
      std::fprintf(out, "total thread: %d\r\n\r\n", static_cast<int>(unknown.size() + registry_.size()));
      if (list_unknown == 1) {
        for (uint32_t id : unknown) std::fprintf(out, "unknow thread: %d\r\n", static_cast<int>(id));
        std::fprintf(out, "\r\n");
      }
      for (const auto& entry : registry_) {
        const ThreadInfo& info = entry.second;
        std::string when = CDateTimeUtil().FormatDateTime(info.created, false);
        std::fprintf(out, "thread: %-8d%-48s create: %s\r\n", static_cast<int>(info.id), info.name, when.c_str());
      }
    }
    // Closes the file now, so its buffered text is written before the viewer opens it.
    report.reset();
    if (open == 1) {
      platform::ShellOpen(file, platform::CurrentDir().c_str());
    }
    return true;
  });
}
