/*
 * Keeps the shared and the error log behind one instance and one lock. The first Get builds it,
 * cuts the leftovers of earlier runs and registers the closing for quick_exit; a file is opened
 * only when a line is written to it. Close leaves the writers reusable, so a later line opens its
 * file again.
 */
#include "biz_fa_src/runtime/biz_log_files.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/files/file_sys_util.h"
#include "base/text/fixed_field.h"
#include "host/api/halcor_root.h"
#include "host/api/host_tm.h"

namespace {

constexpr int32_t kLogWindow = 2 * 1024 * 1024;
constexpr uint32_t kLogInitialSize = 512 * 1024;
constexpr char kLogFolder[] = "./biz_log";
constexpr char kSharedPath[] = "./biz_log/all.txt";
constexpr char kErrorPath[] = "./biz_log/err.txt";

CLockFactory* LockFactoryOf(CHalcorRoot* root) { return root != nullptr ? root->GetLockFactory() : nullptr; }

}  // namespace

bool MakeBizLogFolder() { return CFileSysUtil().CreateDirectoryChain(kLogFolder); }

void CutLeftoverBizLogs() {
  std::vector<std::string> logs;
  CFileSysUtil().EnumFiles(kLogFolder, "*.txt", logs, false, 0);
  // The result is ignored, so a log that cannot be cut does not hold up the others.
  for (const std::string& log : logs) (void)CMapFileWriter::CutZeroTail(log.c_str());
}

CBizLogFiles& CBizLogFiles::Get(CHalcorRoot* root) {
  // Only the root of the first call counts; later arguments are ignored, which is why
  // CloseAtQuickExit can pass null.
  static CBizLogFiles files(root);
  return files;
}

namespace {

// The client ends through quick_exit, which destroys no static object.
void CloseAtQuickExit() { CBizLogFiles::Get(nullptr).Close(); }

}  // namespace

CBizLogFiles::CBizLogFiles(CHalcorRoot* root)
    : lock_(LockFactoryOf(root), "CBizFASaveAct", 5),
      shared_(kLogWindow, kLogInitialSize),
      error_(kLogWindow, kLogInitialSize),
      time_text_(root != nullptr ? root->GetNowText(HOST_TIME_TEXT_MD_HMS, 0) : nullptr) {
  // What a killed run left of every log ends at its text, as the host's
  // logs do.
  CutLeftoverBizLogs();
  std::at_quick_exit(&CloseAtQuickExit);
}

void CBizLogFiles::CopyTimeText(char out[32]) const {
  out[0] = '\0';
  // Null can mean that there was no root to ask for a clock, or that the clock holds no text.
  const char* text = time_text_ != nullptr ? time_text_->load() : nullptr;
  if (text == nullptr) return;
  // The clock rewrites a text only 8 seconds after it stopped being current.
  base::CopyToField(out, 32, text);
}

void CBizLogFiles::WriteShared(const char* text) { Write(&shared_, kSharedPath, text); }

void CBizLogFiles::WriteError(const char* text) { Write(&error_, kErrorPath, text); }

void CBizLogFiles::Write(CMapFileWriter* writer, const char* path, const char* text) {
  if (!writer->IsOpen()) {
    if (!MakeBizLogFolder() || !writer->Open(path, true)) return;
    // Written at each opening, this sets the new lines apart from the text already in the file.
    writer->WriteString("\r\n");
  }
  writer->WriteString(text);
}

void CBizLogFiles::Close() {
  // Taken here, unlike in the write methods, which leave it to their caller.
  CLockGuard hold(lock_);
  shared_.Close();
  error_.Close();
  for (CMapFileWriter* log : own_logs_) log->Close();
}

void CBizLogFiles::WatchOwnLog(CMapFileWriter* log) {
  if (std::find(own_logs_.begin(), own_logs_.end(), log) == own_logs_.end()) own_logs_.push_back(log);
}

// Must happen before the log is destroyed, or Close would follow a dangling pointer.
void CBizLogFiles::ForgetOwnLog(CMapFileWriter* log) { std::erase(own_logs_, log); }
