#pragma once
// The host's thread registry: live threads by id, and the history of ended
// ones (emptied whenever it would exceed 1024 records). Every thread it
// starts runs inside a boundary: an exception that leaves the thread's
// procedure ends that thread only, its end is reported like a normal one,
// and its exit code is kThreadEndedByException.

#include <map>
#include <memory>
#include <vector>

#include "host/api/service_lock.h"
#include "host/api/thread_factory.h"
#include "host/api/thread_info.h"

class CThreadFactoryImpl : public CThreadFactory {
 public:
  explicit CThreadFactoryImpl(CHalcorRoot* root);
  ~CThreadFactoryImpl() override = default;

  CThreadObject* CreateThread(const char* name, ThreadProc proc, intptr_t arg) override;
  bool RegisterCurrentThread(const char* name) override;
  bool GetThreadName(uint32_t id, char out[64]) override;
  bool IsThreadRegistered(uint32_t id) override;
  bool ShowReport(const char* file, uint8_t list_unknown, uint8_t open) override;
  CHalcorRoot* GetRoot() override { return root_; }
  bool ThreadStarted(uint32_t id) override;
  bool ThreadExited(uint32_t id) override;

  static constexpr size_t kHistoryLimit = 1024;
  static constexpr uint32_t kThreadEndedByException = 0xFFFFFFFF;
  // Test view of the history.
  std::vector<ThreadInfo> History();

 private:
  // What a started thread needs to run its procedure inside the boundary.
  struct BoundaryStart {
    ThreadProc proc;
    intptr_t arg;
    CHalcorRoot* root;
  };
  static uint32_t RunWithinBoundary(intptr_t start);
  void Register(uint32_t id, const char* name);
  int32_t Now() const;

  CServiceLock lock_;
  std::map<uint32_t, ThreadInfo> registry_;
  std::vector<ThreadInfo> history_;
  // Every thread object handed out stays alive for the process's life.
  std::vector<std::unique_ptr<CThreadObject>> threads_;
  CHalcorRoot* root_;
};
