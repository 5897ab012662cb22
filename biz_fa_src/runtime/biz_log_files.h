#pragma once
// The business logs every business object shares: "./biz_log/all.txt" (the
// shared log) and "./biz_log/err.txt" (the error log), relative to the
// working folder, each opened on its first line after the existing text.
// They are written only under the lock "CBizFASaveAct", taken after any
// business object's lock. Set up on first use, when what a killed run left
// of them is cut to its text; lives until the process ends, and is closed
// then also when the process ends through quick_exit.

#include <memory>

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
  // Closes both logs (under the lock); the next line opens them again,
  // in the working folder of that moment.
  void Close();

 private:
  explicit CBizLogFiles(CHalcorRoot* root);
  void Write(CMapFileWriter* writer, const char* path, const char* text);

  CServiceLock lock_;
  CMapFileWriter shared_;
  CMapFileWriter error_;
  const std::atomic<const char*>* time_text_;
};

// The folder of the business logs, made when missing; false when it cannot be.
bool MakeBizLogFolder();
