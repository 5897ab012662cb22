#pragma once
// Owns every log of the host: the main log (one file per UTC day under the
// log folder), the error and debug logs, and logs created by name. Logs live
// as long as the factory, which lives until the process ends.

#include "host/api/log_config.h"

class CHalcorRoot;
class CLogVexo;

class CLogFactory {
 public:
  // Replaces the log folder ("./log" at first); logs made before keep theirs.
  virtual void SetLogDir(const char* folder) = 0;
  // The standard logs, created on first request; null when out of memory.
  virtual CLogVexo* GetMainLog() = 0;
  virtual CLogVexo* GetErrorLog() = 0;
  virtual CLogVexo* GetDebugLog() = 0;
  // The log named `name`: an existing one is returned as it is (`config`
  // unused); otherwise a new one is made from `config`.
  virtual CLogVexo* CreateLog(const char* name, const LogConfig* config) = 0;
  // The log created under `name`, or null (standard logs are not named).
  virtual CLogVexo* FindLog(const char* name) = 0;
  // The number of named logs.
  virtual int GetLogCount() = 0;
  virtual void FreeBuffer(void* block) = 0;
  virtual CHalcorRoot* GetRoot() = 0;

  virtual ~CLogFactory() {}
};
