// CZELUser: the table files of the set that a login or a bill book needs
// and that do not load. The person is told which file and why, the error
// log has a line for it, and the file stays as it is.

#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "biz_fa_src/user/object/user_error_log.h"
#include "biz_fa_src/user/object/zel_user_impl.h"
#include "host/api/halcor_root.h"
#include "platform/disk_calls.h"
#include "platform/message_box.h"

namespace {

// Why a table file did not load.
enum class Unloaded { kMissing, kEmpty, kDamaged };

// What is no file at all (a folder, a FIFO) in a file's place is never
// opened, and told as a damaged file.
Unloaded WhyNotLoaded(const std::string& path) {
  struct stat info {};
  if (platform::StatPath(path.c_str(), &info) != 0) return Unloaded::kMissing;
  return info.st_size == 0 && S_ISREG(info.st_mode) ? Unloaded::kEmpty : Unloaded::kDamaged;
}

// Whether the file at `path` is there with bytes in it.
bool HoldsBytes(const std::string& path) { return WhyNotLoaded(path) == Unloaded::kDamaged; }

}  // namespace

std::string CZELUserImpl::OpenLoginTables() {
  if (!roles_.Open(paths_.GetRoleFile())) return paths_.GetRoleFile();
  if (!profiles_.Open(paths_.GetDataProfileFile())) return paths_.GetDataProfileFile();
  if (!companies_.Open(paths_.GetCompanyFile())) return paths_.GetCompanyFile();
  if (!users_.Open(paths_.GetUserFile())) return paths_.GetUserFile();
  if (!persons_.Open(paths_.GetAccPersonFile())) return paths_.GetAccPersonFile();
  const std::string accounts = paths_.GetAccountingAccountFile();
  const std::string transfers = paths_.GetAccTransferFile();
  if (!accounts_.Open(accounts.c_str(), transfers.c_str())) {
    // One of the two did not load: a missing or empty one, else the one
    // whose bytes did not read.
    if (!HoldsBytes(accounts)) return accounts;
    if (!HoldsBytes(transfers)) return transfers;
    return accounts_.IsDamaged() ? accounts : transfers;
  }
  if (!bill_types_.Open(paths_.GetBillTypeFile())) return paths_.GetBillTypeFile();
  if (!bill_books_.Open(paths_.GetBillBookFile())) return paths_.GetBillBookFile();
  return "";
}

void CZELUserImpl::TellTableNotLoaded(const std::string& path, const char* stopped, const char* stopped_log) {
  const Unloaded why = WhyNotLoaded(path);
  const char* const why_log = why == Unloaded::kMissing ? "missing" : why == Unloaded::kEmpty ? "empty" : "damaged";
  LogUserError(root_, "table file %s, %s: %s", why_log, stopped_log, path.c_str());
  char text[1024];
  if (why == Unloaded::kMissing) {
    std::snprintf(text, sizeof(text), "找不到账套文件“%s”，%s。请从备份中恢复该文件后再试。", path.c_str(), stopped);
  } else if (why == Unloaded::kEmpty) {
    std::snprintf(text, sizeof(text), "账套文件“%s”是空的，%s。请从备份中恢复该文件后再试。", path.c_str(), stopped);
  } else {
    std::snprintf(text, sizeof(text),
                  "无法读取账套文件“%s”（文件已损坏），%s。该文件已原样保留，不会被改写；"
                  "请修复该文件或从备份中恢复后再试。",
                  path.c_str(), stopped);
  }
  platform::ShowMessageBox(text, nullptr, platform::MB_OK | platform::MB_ICONERROR);
}
