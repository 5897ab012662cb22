// CZELUser: what the person is told about the set beyond a result code:
// journals that could not be retired.

#include <cstdio>
#include <string>

#include "biz_fa_src/user/object/zel_user_impl.h"
#include "host/api/halcor_root.h"
#include "platform/message_box.h"

void CZELUserImpl::TellJournalsNotRetired(size_t count, const std::string& history) {
  char text[1024];
  std::snprintf(text, sizeof(text),
                "有 %zu 个变更日志已经写入账单文件，但无法移入历史文件夹“%s”（磁盘可能已满，或该文件夹无法写入）。"
                "它们仍留在账套文件夹中，下次登录时会再次移动，账单没有丢失。",
                count, history.c_str());
  platform::ShowMessageBox(text, nullptr, platform::MB_OK | platform::MB_ICONWARNING);
}
