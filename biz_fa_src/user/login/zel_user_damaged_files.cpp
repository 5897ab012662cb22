// CZELUser: the template and rule files that exist but cannot be read. The
// login and the bill book go on without them; the file stays byte for byte
// as it is until the user repairs it, its changes are refused and no rule
// runs from it.

#include <cstdio>

#include "biz_fa_src/user/object/user_error_log.h"
#include "biz_fa_src/user/object/zel_user_impl.h"
#include "biz_fa_src/user/records/zel_user_refusal_texts.h"
#include "host/api/halcor_root.h"
#include "platform/message_box.h"
#include "tables/xml_table/table_result.h"

namespace {

void LogDamaged(CHalcorRoot* root, const char* path) {
  LogUserError(root, "table file not readable, left as it is: %s", path);
}

// `what` names the file's contents; `until` says what waits for the repair.
void ShowDamaged(const char* what, const char* path, const char* until) {
  char text[768];
  std::snprintf(text, sizeof(text), "无法读取%s文件“%s”，该文件已原样保留，不会被改写。修复该文件之前，%s。", what,
                path, until);
  platform::ShowMessageBox(text, nullptr, platform::MB_OK | platform::MB_ICONWARNING);
}

}  // namespace

void CZELUserImpl::OpenTemplates() {
  if (templates_.Open(paths_.GetBrTemplateFile()) || !templates_.IsDamaged()) return;
  LogDamaged(root_, paths_.GetBrTemplateFile());
  ShowDamaged("账单模板", paths_.GetBrTemplateFile(), "不能添加或删除账单模板");
}

// The login opens the rules and so does every bill book after it: the box
// is shown once for a file that stays damaged between the two.
void CZELUserImpl::OpenRules(bool login) {
  if (login) rules_damage_shown_ = false;
  if (rules_.Open(paths_.GetBrAutomationFile()) || !rules_.IsDamaged()) {
    rules_damage_shown_ = false;
    return;
  }
  LogDamaged(root_, paths_.GetBrAutomationFile());
  if (rules_damage_shown_) return;
  rules_damage_shown_ = true;
  ShowDamaged("自动记账规则", paths_.GetBrAutomationFile(), "不会执行其中的规则，也不能更改规则");
}

int32_t CZELUserImpl::RefuseDamagedTemplates() {
  LogDamaged(root_, paths_.GetBrTemplateFile());
  return ConcludeWithReason(kTableFileError,
                            DamagedFileText("账单模板", paths_.GetBrTemplateFile(), "不能添加或删除账单模板"));
}

int32_t CZELUserImpl::RefuseDamagedRules() {
  LogDamaged(root_, paths_.GetBrAutomationFile());
  return ConcludeWithReason(kTableFileError,
                            DamagedFileText("自动记账规则", paths_.GetBrAutomationFile(), "不能更改或执行规则"));
}
