/*
 * Sends traces and log lines to the shared log, the object's own log, the error log and the
 * console, as the log flags choose. Text is formatted first and then written under two locks, the
 * object's own and after it the one shared by all business logs. The own log is made only when its
 * first line arrives and is registered with the shared log files, which may close it; WriteOwn
 * then opens it again on the next line.
 */
#include "biz_fa_src/runtime/biz_fa_save_act.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <memory>

#include "biz_fa_src/runtime/biz_fa_trace_text.h"
#include "biz_fa_src/runtime/biz_log_files.h"
#include "host/api/halcor_root.h"
#include "platform/disk_calls.h"

namespace {

constexpr int32_t kLogWindow = 2 * 1024 * 1024;
constexpr uint32_t kLogInitialSize = 512 * 1024;
constexpr size_t kLogLineRoom = 5117;
constexpr size_t kErrorLineRoom = 8189;

CBizLogFiles& Files(CBizFAFrame* frame) { return CBizLogFiles::Get(frame != nullptr ? frame->GetRoot() : nullptr); }

}  // namespace

std::string FormatBizLogLine(size_t room, const char* format, va_list args) {
  // The text takes at most room - 1 characters and the line end two more: with room 5117 that is
  // 5118 of the 5119 bytes.
  std::unique_ptr<char[]> buffer(new char[room + 2]);
  // vsnprintf uses up the list it is given, so it works on a copy.
  va_list copy;
  va_copy(copy, args);
  const int printed = vsnprintf(buffer.get(), room, format, copy);
  va_end(copy);
  // Measured in the buffer because printed is the uncut length: 6000 characters in a room of 5117
  // give 6000 there but 5116 here.
  size_t length = printed < 0 ? 0 : std::strlen(buffer.get());
  // A "\n" or "\r\n" end is dropped, then "\r\n" ends every line.
  if (length > 0 && buffer[length - 1] == '\n') {
    --length;
    if (length > 0 && buffer[length - 1] == '\r') --length;
  }
  buffer[length++] = '\r';
  buffer[length++] = '\n';
  return std::string(buffer.get(), length);
}

CBizFASaveAct::CBizFASaveAct(CBizFABase* parent, const BizFADef* def, int32_t log_flags)
    : CBizFABase(parent, def), own_log_(kLogWindow, kLogInitialSize), log_flags_(log_flags) {
  if (log_flags_ != 0) Files(GetFrame());  // the shared lock and time text exist from now on
}

CBizFASaveAct::~CBizFASaveAct() {
  // Only a log that was made has been registered with the shared files.
  if (own_log_state_ != OwnLog::kMade) return;
  CBizLogFiles& files = Files(GetFrame());
  CLockGuard shared(files.Lock());
  // Taken off the watch list under the shared lock before the member goes away, so the shared
  // files keep no pointer to it.
  files.ForgetOwnLog(&own_log_);
  own_log_.Close();
}

void CBizFASaveAct::WriteOwn(const char* text) {
  if (!own_log_.IsOpen()) {
    if (own_log_state_ == OwnLog::kFailed) return;
    char path[300];
    snprintf(path, sizeof(path), "./biz_log/%s-%u.txt", GetName(), static_cast<unsigned>(GetInstanceId()));
    if (own_log_state_ == OwnLog::kMade) {
      // Closed with the shared logs: continued after its text.
      if (!own_log_.Open(path, true)) return;
    } else {
      // Every run starts its own log afresh.
      own_log_state_ = OwnLog::kFailed;
      if (!MakeBizLogFolder()) return;
      platform::UnlinkPath(path);
      if (!own_log_.Open(path, false)) return;
      own_log_state_ = OwnLog::kMade;
      Files(GetFrame()).WatchOwnLog(&own_log_);
      own_log_.WriteString("\r\n");
    }
  }
  own_log_.WriteString(text);
}

void CBizFASaveAct::Trace(int32_t code, int32_t method, intptr_t extra) {
  const bool call_or_return = code == BIZ_FA_CALL || code == BIZ_FA_RETURN;
  if ((log_flags_ & (kLogOwn | kLogShared)) != 0) {
    // The object's lock comes before the shared one, as in Log and LogError; taking them the other
    // way round in one place could deadlock two threads.
    CLockGuard own(GetLock());
    CBizLogFiles& files = Files(GetFrame());
    char time_text[32];
    files.CopyTimeText(time_text);
    const BizFATraceFacts facts = GetRunner()->Describe(code, method, extra);
    char line[512];
    CLockGuard shared(files.Lock());
    // When the formatter answers false for a code, nothing is written for it.
    if ((log_flags_ & kLogOwn) != 0 &&
        FormatBizFATrace(BizFATraceWriter::kOwnLog, facts, time_text, line, sizeof(line))) {
      WriteOwn(line);
    }
    if ((log_flags_ & kLogShared) != 0 &&
        FormatBizFATrace(BizFATraceWriter::kSharedLog, facts, time_text, line, sizeof(line))) {
      files.WriteShared(line);
      // Inside the shared branch, so with flags 0 an illegal event reaches the console but not
      // err.txt.
      if (!call_or_return) files.WriteError(line);
    }
  }
  // Both locks are released by now. With flags 0 a call trace ends here, while an error still goes
  // on to the base class.
  if ((log_flags_ & kLogConsole) != 0 || !call_or_return) CBizFABase::Trace(code, method, extra);
}

void CBizFASaveAct::Log(const char* format, ...) {
  // Returns before formatting, so a log line costs next to nothing when logging is off.
  if (log_flags_ == 0) return;
  va_list args;
  va_start(args, format);
  const std::string text = FormatBizLogLine(kLogLineRoom, format, args);
  va_end(args);
  CLockGuard own(GetLock());
  if ((log_flags_ & (kLogShared | kLogOwn)) != 0) {
    CBizLogFiles& files = Files(GetFrame());
    char time_text[32];
    files.CopyTimeText(time_text);
    const std::string line = std::string(time_text) + "\t" + text;
    CLockGuard shared(files.Lock());
    if ((log_flags_ & kLogShared) != 0) files.WriteShared(line.c_str());
    if ((log_flags_ & kLogOwn) != 0) WriteOwn(line.c_str());
  }
  // Passed through "%s" because the finished text may itself contain percent signs.
  if ((log_flags_ & kLogConsole) != 0 && GetFrame() != nullptr) GetFrame()->Print(this, "%s", text.c_str());
}

void CBizFASaveAct::LogError(const char* format, ...) {
  va_list args;
  va_start(args, format);
  const std::string text = FormatBizLogLine(kErrorLineRoom, format, args);
  va_end(args);
  CLockGuard own(GetLock());
  CBizLogFiles& files = Files(GetFrame());
  char time_text[32];
  files.CopyTimeText(time_text);
  {
    CLockGuard shared(files.Lock());
    // Written whatever the flags are, and without the "error at time: " mark that the other logs
    // get.
    files.WriteError((std::string(time_text) + "\t" + text).c_str());
    const std::string marked = std::string("error at time: ") + time_text + "\t" + text;
    if ((log_flags_ & kLogShared) != 0) files.WriteShared(marked.c_str());
    if ((log_flags_ & kLogOwn) != 0) WriteOwn(marked.c_str());
  }
  // The shared lock ended with the block above; only the object's own lock is still held while
  // printing.
  if ((log_flags_ & kLogConsole) != 0 && GetFrame() != nullptr) GetFrame()->Print(this, "%s", text.c_str());
}
