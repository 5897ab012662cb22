#include "biz_fa_src/runtime/biz_log_files.h"

#include <cstring>

#include "base/files/file_sys_util.h"
#include "base/text/fixed_field.h"
#include "host/api/halcor_root.h"
#include "host/api/host_tm.h"

namespace {

constexpr int32_t kLogWindow = 2 * 1024 * 1024;
constexpr uint32_t kLogInitialSize = 512 * 1024;

CLockFactory* LockFactoryOf(CHalcorRoot* root) { return root != nullptr ? root->GetLockFactory() : nullptr; }

}  // namespace

bool MakeBizLogFolder() { return CFileSysUtil().CreateDirectoryChain("./biz_log"); }

CBizLogFiles& CBizLogFiles::Get(CHalcorRoot* root) {
  static CBizLogFiles files(root);
  return files;
}

CBizLogFiles::CBizLogFiles(CHalcorRoot* root)
    : lock_(LockFactoryOf(root), "CBizFASaveAct", 5),
      shared_(kLogWindow, kLogInitialSize),
      error_(kLogWindow, kLogInitialSize),
      time_text_(root != nullptr ? root->GetNowText(HOST_TIME_TEXT_MD_HMS, 0) : nullptr) {}

void CBizLogFiles::CopyTimeText(char out[32]) const {
  out[0] = '\0';
  const char* text = time_text_ != nullptr ? time_text_->load() : nullptr;
  if (text == nullptr) return;
  // The clock rewrites a text only 8 seconds after it stopped being current.
  base::CopyToField(out, 32, text);
}

void CBizLogFiles::Write(CMapFileWriter* writer, const char* path, const char* text) {
  if (!writer->IsOpen()) {
    if (!MakeBizLogFolder() || !writer->Open(path, true)) return;
    writer->WriteString("\r\n");
  }
  writer->WriteString(text);
}

void CBizLogFiles::Close() {
  CLockGuard hold(lock_);
  shared_.Close();
  error_.Close();
}
