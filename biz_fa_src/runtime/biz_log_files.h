#pragma once
// The business logs every business object shares: "./biz_log/all.txt" (the
// shared log) and "./biz_log/err.txt" (the error log), relative to the
// working folder, each opened on its first line after the existing text.
// They, and the objects' own logs, are written only under the lock
// "CBizFASaveAct", taken after any business object's lock. Set up on first
// use, when what a killed run left of every log in "./biz_log" is cut to
// its text; lives until the process ends, and closes the shared logs and
// the own logs it watches then, also when the process ends through
// quick_exit (as the client does, its business objects still alive).

#include <memory>
#include <vector>

#include "base/mapped/map_file_writer.h"
#include "host/api/service_lock.h"

class CHalcorRoot;

class CBizLogFiles {
 public:
  // The process's instance, made on the first call with the lock factory
  // and the clock of `root` (may be null: no registered lock, no time text).
  static CBizLogFiles& Get(CHalcorRoot* root);

  CBizLogFiles(const CBizLogFiles&) = delete;
  CBizLogFiles& operator=(const CBizLogFiles&) = delete;

  // The lock every write of the shared logs holds.
  CServiceLock& Lock() { return lock_; }
  // Append `text` to the shared or the error log (caller holds Lock()); a
  // log that cannot be opened drops the line.
  void WriteShared(const char* text);
  void WriteError(const char* text);
  // Copies the current time text ("%02d-%02d %02d:%02d:%02d", month-day and
  // time of day) into `out`; empty when the host's clock gives none.
  void CopyTimeText(char out[32]) const;
  // Closes both logs and every own log watched (under the lock); the next
  // line opens them again, in the working folder of that moment.
  void Close();
  // Makes `log` (an object's own log, alive until ForgetOwnLog) one that
  // Close closes; the caller holds Lock().
  void WatchOwnLog(CMapFileWriter* log);
  void ForgetOwnLog(CMapFileWriter* log);

 private:
  explicit CBizLogFiles(CHalcorRoot* root);
  void Write(CMapFileWriter* writer, const char* path, const char* text);

  CServiceLock lock_;
  CMapFileWriter shared_;
  CMapFileWriter error_;
  std::vector<CMapFileWriter*> own_logs_;
  const std::atomic<const char*>* time_text_;
};

// Cuts what a killed run left of every log in "./biz_log" (the zero tail of
// a writer never closed) to its text; a log another process still writes
// is left to it. Done once, when the business logs are first used.
void CutLeftoverBizLogs();

// The folder of the business logs, made when missing; false when it cannot be.
bool MakeBizLogFolder();
