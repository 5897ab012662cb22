/*
 * Makes and keeps the host's logs: three standard ones, made when first asked for, and named ones
 * held in a map. Each factory enters itself in a process-wide list, which a handler walks at exit
 * or quick_exit to close the files. lock_ guards the folder, the log pointers and the map;
 * g_factories_mutex guards the list and is taken first when both are held.
 */
#include "host/logs/log_factory_impl.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

#include "base/system/alloc_boundary.h"
#include "base/text/fixed_field.h"
#include "host/api/halcor_root.h"
#include "host/api/lock_factory.h"
#include "host/logs/log_file_cut.h"
#include "host/logs/log_vexo_impl.h"

namespace {

constexpr char kErrorLogName[] = "error.log";
constexpr char kDebugLogName[] = "debug.log";

// Factories whose logs are closed when the process ends normally: through
// exit, or through quick_exit, with which the client ends.
std::mutex g_factories_mutex;
std::vector<CLogFactoryImpl*>* g_factories = nullptr;

void CloseLogsAtExit() {
  // Held for the whole walk, so that no factory is destroyed under it: the destructor has to pass
  // ForgetAtExit first.
  std::lock_guard<std::mutex> hold(g_factories_mutex);
  if (g_factories == nullptr) return;
  for (CLogFactoryImpl* factory : *g_factories) factory->CloseAllFiles();
}

void WatchAtExit(CLogFactoryImpl* factory) {
  std::lock_guard<std::mutex> hold(g_factories_mutex);
  // The first factory makes the list and registers the handler, so later ones do not register it
  // again. quick_exit does not run what atexit registered, hence both calls.
  if (g_factories == nullptr) {
    g_factories = new std::vector<CLogFactoryImpl*>();
    std::atexit(&CloseLogsAtExit);
    std::at_quick_exit(&CloseLogsAtExit);
  }
  g_factories->push_back(factory);
}

void ForgetAtExit(CLogFactoryImpl* factory) {
  std::lock_guard<std::mutex> hold(g_factories_mutex);
  if (g_factories == nullptr) return;
  for (auto it = g_factories->begin(); it != g_factories->end(); ++it) {
    if (*it == factory) {
      g_factories->erase(it);
      break;
    }
  }
}

}  // namespace

CLogFactoryImpl::CLogFactoryImpl(CHalcorRoot* root)
    : lock_(root != nullptr ? root->GetLockFactory() : nullptr, "CLogFactory", 5), root_(root) {
  WatchAtExit(this);
  CutStandardLogFiles();
}

CLogFactoryImpl::~CLogFactoryImpl() {
  // Done before lock_ is taken: the exit handler locks the list and then a factory, and the
  // opposite order here could deadlock.
  ForgetAtExit(this);
  CLockGuard hold(lock_);
  for (CLogVexoImpl** log : {&debug_, &error_, &main_}) {
    if (*log != nullptr) (*log)->Release();
    *log = nullptr;
  }
  for (auto& entry : named_)
    if (entry.second != nullptr) entry.second->Release();
  named_.clear();
}

// Logs already made keep the folder copied into their configuration, so the folder has to be set
// before the first request for a standard log.
void CLogFactoryImpl::SetLogDir(const char* folder) {
  base::RunOnAllocFailureQuietly([&] {
    CLockGuard hold(lock_);
    folder_ = folder != nullptr ? folder : "";
    CutStandardLogFiles();
  });
}

// With the folder ./log, the name error.log gives ./log/error.log, and a null name gives ./log
// with daily set. Fields not set here stay zero, so standard logs are not buffered.
LogConfig CLogFactoryImpl::StandardConfig(int32_t time_id, const char* file_name) const {
  LogConfig config{};
  config.echo = 1;
  config.utc = 1;
  config.time_id = time_id;
  if (file_name == nullptr) {
    config.daily = 1;
    base::CopyToField(config.path, folder_);
  } else {
    base::CopyToField(config.path, folder_ + "/" + file_name);
  }
  return config;
}

// The logs of a run that was killed end at their text before this run
// writes to them, whether or not it does.
void CLogFactoryImpl::CutStandardLogFiles() const {
  host::CutLogFilesToText(StandardConfig(LOG_TIME_HMS, nullptr));
  host::CutLogFilesToText(StandardConfig(LOG_TIME_MD_HMS, kErrorLogName));
  host::CutLogFilesToText(StandardConfig(LOG_TIME_MD_HMS, kDebugLogName));
}

CLogVexoImpl* CLogFactoryImpl::MakeStandardLog(const char* name, int32_t time_id, const char* file_name) {
  const LogConfig config = StandardConfig(time_id, file_name);
  // A process that logs nothing, such as a client refused as a second
  // instance, leaves no log folder in its program folder.
  return new CLogVexoImpl(name, root_, &config, CLogVexoImpl::FolderMade::kWithFirstLine);
}

CLogVexo* CLogFactoryImpl::GetMainLog() {
  return base::AnswerOnAllocFailure<CLogVexo*>(nullptr, [&]() -> CLogVexo* {
    CLockGuard hold(lock_);
    // Under the lock, two threads asking at once get the same log. If making it fails, main_ stays
    // null and the next call tries again.
    if (main_ == nullptr) main_ = MakeStandardLog("main", LOG_TIME_HMS, nullptr);
    return main_;
  });
}

CLogVexo* CLogFactoryImpl::GetErrorLog() {
  return base::AnswerOnAllocFailure<CLogVexo*>(nullptr, [&]() -> CLogVexo* {
    CLockGuard hold(lock_);
    if (error_ == nullptr) error_ = MakeStandardLog("error", LOG_TIME_MD_HMS, kErrorLogName);
    return error_;
  });
}

CLogVexo* CLogFactoryImpl::GetDebugLog() {
  return base::AnswerOnAllocFailure<CLogVexo*>(nullptr, [&]() -> CLogVexo* {
    CLockGuard hold(lock_);
    if (debug_ == nullptr) debug_ = MakeStandardLog("debug", LOG_TIME_MD_HMS, kDebugLogName);
    return debug_;
  });
}

CLogVexo* CLogFactoryImpl::CreateLog(const char* name, const LogConfig* config) {
  return base::AnswerOnAllocFailure<CLogVexo*>(nullptr, [&]() -> CLogVexo* {
    CLockGuard hold(lock_);
    const std::string key = name != nullptr ? name : "";
    auto found = named_.find(key);
    // A name already in use gets its existing log back, and the new configuration is ignored.
    if (found != named_.end() && found->second != nullptr) return found->second;
    // Has to come before the log writes, because a file held by a writer is not cut.
    if (config != nullptr) host::CutLogFilesToText(*config);
    // Made before its entry, so that a failure leaves no empty entry behind.
    std::unique_ptr<CLogVexoImpl> log(new CLogVexoImpl(name, root_, config));
    CLogVexoImpl*& slot = named_[key];
    slot = log.release();
    return slot;
  });
}

CLogVexo* CLogFactoryImpl::FindLog(const char* name) {
  return base::AnswerOnAllocFailure<CLogVexo*>(nullptr, [&]() -> CLogVexo* {
    CLockGuard hold(lock_);
    // find adds no entry on a miss, so GetLogCount stays the same. The standard logs are not in
    // this map.
    auto it = named_.find(name != nullptr ? name : "");
    return it != named_.end() ? it->second : nullptr;
  });
}

int CLogFactoryImpl::GetLogCount() {
  CLockGuard hold(lock_);
  return static_cast<int>(named_.size());
}

void CLogFactoryImpl::FreeBuffer(void* block) { std::free(block); }

void CLogFactoryImpl::CloseAllFiles() {
  CLockGuard hold(lock_);
  for (CLogVexoImpl* log : {main_, error_, debug_})
    if (log != nullptr) log->CloseFile();
  for (auto& entry : named_)
    if (entry.second != nullptr) entry.second->CloseFile();
}
