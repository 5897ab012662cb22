#pragma once
// The business-log layer of every business object. Log flags: bit 1 also
// prints calls and returns (traces 7 and 8) on the console, bit 2 writes the
// shared log "./biz_log/all.txt", bit 4 the object's own log
// "./biz_log/<definition>-<id>.txt" (started afresh on its first line,
// closed with the shared logs when the process ends, continued after its
// text should a line come after that). Error lines always reach
// "./biz_log/err.txt". Logging never fails the operation that logs.

#include <cstdarg>
#include <cstdint>
#include <string>

#include "base/mapped/map_file_writer.h"
#include "biz_fa_src/runtime/biz_fa_base.h"

class CBizFASaveAct : public CBizFABase {
 public:
  enum : int32_t { kLogConsole = 1, kLogShared = 2, kLogOwn = 4 };

  // Writes trace `code` to the logs the flags ask for (errors, codes other
  // than 7 and 8, also to err.txt with the shared log), then to the console
  // writer for errors, or for every code with flag bit 1.
  void Trace(int32_t code, int32_t method, intptr_t extra) override;
  // A log line: the printf text (cut to 5116 characters, ended by "\r\n")
  // after the time text and a tab, to the logs the flags ask for.
  void Log(const char* format, ...) __attribute__((format(printf, 2, 3)));
  // An error line (cut to 8188 characters): always to err.txt, and marked
  // "error at time: " to the logs the flags ask for.
  void LogError(const char* format, ...) __attribute__((format(printf, 2, 3)));
  int32_t GetLogFlags() const { return log_flags_; }

 protected:
  CBizFASaveAct(CBizFABase* parent, const BizFADef* def, int32_t log_flags);
  ~CBizFASaveAct() override;

 private:
  // Appends to the own log; the caller holds the shared logs' lock.
  void WriteOwn(const char* text);

  // The own log's life: made afresh by its first line (a failure there
  // stops it for good), then open, or closed by CBizLogFiles::Close.
  enum class OwnLog { kNotMade, kMade, kFailed };

  CMapFileWriter own_log_;
  OwnLog own_log_state_ = OwnLog::kNotMade;
  const int32_t log_flags_;
};

// The printf text cut to `room` - 1 characters, then ended by "\r\n" (added
// when missing, a lone "\n" end made "\r\n"); every business log line.
std::string FormatBizLogLine(size_t room, const char* format, va_list args) __attribute__((format(printf, 2, 0)));
