/*
 * Makes document paths full and hands a target to the desktop, with a message box when that fails.
 */
#include "gui/kit/open_for_user.h"

#include "base/files/file_sys_util.h"
#include "platform/shell_open.h"
#include "ui/windows/ui_modal_hook.h"

std::string DocumentTarget(const std::string& target) {
  if (target.empty() || target.find("://") != std::string::npos) return target;
  return CFileSysUtil().GetFullPath(target);
}

bool OpenForUser(ui::CUiWindow* owner, const std::string& target) {
  if (target.empty()) {
    // The start data leave the address of this link unset.
    ui::UiMessageBox(owner, "这个链接还没有设置地址。", "", platform::MB_OK);
    return false;
  }
  if (platform::ShellOpen(target.c_str(), nullptr)) return true;
  const std::string text = "没有找到打开文档的程序（xdg-open），请手工打开：\n" + target;
  ui::UiMessageBox(owner, text.c_str(), "", platform::MB_OK);
  return false;
}
