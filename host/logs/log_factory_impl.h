#pragma once
// The host's log factory: the three standard logs and the named ones. The
// files of the standard logs in its folder, and those of a named log when
// it is made, are cut to their text first: a killed run leaves them with
// the zero room its writers had made.

#include <map>
#include <string>

#include "host/api/log_factory.h"
#include "host/api/service_lock.h"

class CLogVexoImpl;

class CLogFactoryImpl : public CLogFactory {
 public:
  explicit CLogFactoryImpl(CHalcorRoot* root);
  // Releases the debug, error and main logs, then the named ones.
  ~CLogFactoryImpl() override;

  void SetLogDir(const char* folder) override;
  CLogVexo* GetMainLog() override;
  CLogVexo* GetErrorLog() override;
  CLogVexo* GetDebugLog() override;
  CLogVexo* CreateLog(const char* name, const LogConfig* config) override;
  CLogVexo* FindLog(const char* name) override;
  int GetLogCount() override;
  void FreeBuffer(void* block) override;
  CHalcorRoot* GetRoot() override { return root_; }

  // Closes every log's file (writing out what waits); lines written later
  // reopen them. Runs when the process ends normally.
  void CloseAllFiles();

 private:
  // The configuration of a standard log: a daily one in the log folder
  // (`file_name` null), or that one file in it.
  LogConfig StandardConfig(int32_t time_id, const char* file_name) const;
  // Cuts the files of the standard logs in the log folder to their text
  // (log_file_cut.h).
  void CutStandardLogFiles() const;
  CLogVexoImpl* MakeStandardLog(const char* name, int32_t time_id, const char* file_name);

  CServiceLock lock_;
  std::string folder_ = "./log";
  CLogVexoImpl* main_ = nullptr;
  CLogVexoImpl* error_ = nullptr;
  CLogVexoImpl* debug_ = nullptr;
  std::map<std::string, CLogVexoImpl*> named_;  // std::string compares as unsigned bytes
  CHalcorRoot* root_;
};
