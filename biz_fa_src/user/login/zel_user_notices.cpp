// CZELUser: what the person is told about the set beyond a result code:
// journals that could not be retired, and copies of journals replayed
// before, set aside.

#include <cstdio>
#include <string>

#include "biz_fa_src/user/object/user_error_log.h"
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

void CZELUserImpl::TellJournalSetAside(const std::string& journal, const std::string& kept_as) {
  LogUserError(root_, "journal replayed before, not replayed again, %s: %s",
               kept_as.empty() ? "left where it is" : ("kept as " + kept_as).c_str(), journal.c_str());
  char kept[768];
  if (kept_as.empty()) {
    std::snprintf(kept, sizeof(kept), "该文件无法改名，仍留在原处，以后登录也不会记入。");
  } else {
    std::snprintf(kept, sizeof(kept), "该文件已原样改名为“%s”，不会再记入。", kept_as.c_str());
  }
  char text[2048];
  std::snprintf(text, sizeof(text),
                "变更日志“%s”中的变更已经记入过账单文件（历史文件夹中有它记入时的副本），这次没有再记入："
                "再记入一次会把之后改过的账单改回当时的样子。%s",
                journal.c_str(), kept);
  platform::ShowMessageBox(text, nullptr, platform::MB_OK | platform::MB_ICONWARNING);
}
