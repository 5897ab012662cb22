// CZELUser: what the person is told about the set beyond a result code:
// bill ids used up, and journals that could not be retired.

#include <cstdio>
#include <string>

#include "biz_fa_src/user/object/zel_user_impl.h"
#include "host/api/halcor_root.h"
#include "host/api/log_factory.h"
#include "host/api/log_vexo.h"
#include "platform/message_box.h"
#include "tables/pattern/table_result.h"

namespace {

void ErrorLogLine(CHalcorRoot* root, const char* what, const std::string& path) {
  CLogFactory* logs = root != nullptr ? root->GetLogFactory() : nullptr;
  CLogVexo* log = logs != nullptr ? logs->GetErrorLog() : nullptr;
  if (log != nullptr) log->Printf("%s: %s", what, path.c_str());
}

}  // namespace

// The table answers 8 for one thing only: no id is left above the largest
// of the bill file.
int32_t CZELUserImpl::AddBill(TB_BillRecord* bill) {
  const int32_t code = bill_records_.Add(bill);
  if (code != kTableBadParam) return code;
  const std::string path = paths_.GetBillRecordFile();
  ErrorLogLine(root_, "bill ids used up, bill refused", path);
  add_refusal_told_ = true;  // now or earlier: the caller adds no box of its own
  if (bill_ids_used_up_told_) return code;
  bill_ids_used_up_told_ = true;
  char text[1024];
  std::snprintf(text, sizeof(text),
                "账单文件“%s”中的账单编号已经用到最大值 2147483647，不能再添加新的账单。已有的账单不受影响。",
                path.c_str());
  platform::ShowMessageBox(text, nullptr, platform::MB_OK | platform::MB_ICONERROR);
  return code;
}

void CZELUserImpl::TellJournalsNotRetired(size_t count, const std::string& history) {
  char text[1024];
  std::snprintf(text, sizeof(text),
                "有 %zu 个变更日志已经写入账单文件，但无法移入历史文件夹“%s”（磁盘可能已满，或该文件夹无法写入）。"
                "它们仍留在账套文件夹中，下次登录时会再次移动，账单没有丢失。",
                count, history.c_str());
  platform::ShowMessageBox(text, nullptr, platform::MB_OK | platform::MB_ICONWARNING);
}
