#include "gui/nav/render_page_actions.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "base/text/fixed_field.h"
#include "biz_fa_src/system/zel_system.h"
#include "gui/kit/client_system.h"
#include "gui/kit/dialog_factory.h"
#include "gui/kit/open_for_user.h"
#include "gui/nav/dlg_nav_accounting.h"
#include "gui/zel_gui_dis_func/trees/nav_tree_display.h"
#include "ui/windows/ui_modal_hook.h"

namespace {

constexpr int kDlgLogin = 9;
constexpr int kDlgRegister = 34;
// The longest message of an unknown action, in bytes.
constexpr size_t kMaxMessage = 511;

struct PageAction {
  const char* action;
  int32_t nav_kind;
};

constexpr PageAction kPageActions[] = {
    {"rs_act_record_br", kNavIncome},       {"rs_act_br_automation", kNavManageRules},
    {"rs_act_statistic", kNavQuickStats},   {"rs_act_accounting_acc", kNavManageAccounts},
    {"rs_act_person", kNavManagePersons},   {"rs_act_project", kNavManageProjects},
    {"rs_act_bill_type", kNavExpenseTypes},
};

struct WebAction {
  const char* action;
  std::string ZelInitRoot::*target;
};

constexpr WebAction kWebActions[] = {
    {"rs_publish_history", &ZelInitRoot::url_publish_history},
    {"rs_bug_and_suggest", &ZelInitRoot::url_bug_and_suggest},
    {"rs_3_minute_tutorial", &ZelInitRoot::doc_3_minute_tutorial},
    {"rs_bax_blog", &ZelInitRoot::url_blog},
};

bool Is(const char* action, const char* name) { return std::strcmp(action, name) == 0; }

void ShowUnknown(const char* callback, const char* action) {
  const std::string text = std::string(callback) + ": unknow rs script: " + action;
  ui::UiMessageBox(nullptr, base::CutGbk(text, kMaxMessage).c_str(), "", platform::MB_OK);
}

// Runs dialog `dlg_id` modally; OK opens the function navigation page.
void RunEntryDialog(int dlg_id) {
  std::unique_ptr<CDlgBase> dialog(NewDialogById(dlg_id));
  if (dialog->DoModal() == ui::IDOK) PostNavAction(kNavFunctions, 0);
}

// Hands what the start data names, read at the click, to the desktop's
// opener: a web address as it stands, a document of the program folder as
// its full path.
void OpenWebAction(const WebAction& web) {
  const ZelInitRoot* start_data = g_system != nullptr ? g_system->get_zel_init_root() : nullptr;
  if (start_data == nullptr) return;
  (void)OpenForUser(nullptr, DocumentTarget(start_data->*web.target));  // a failure was shown
}

}  // namespace

void act_rs_ui_face(const char* action) {
  if (Is(action, "rs_act_login")) return RunEntryDialog(kDlgLogin);
  if (Is(action, "rs_act_register")) return RunEntryDialog(kDlgRegister);
  ShowUnknown("act_rs_ui_face", action);
}

void act_rs_func_navigate(const char* action) {
  for (const PageAction& page : kPageActions) {
    if (Is(action, page.action)) return PostNavAction(page.nav_kind, 0);
  }
  for (const WebAction& web : kWebActions) {
    if (Is(action, web.action)) return OpenWebAction(web);
  }
  // The sync element is left without effect.
  if (Is(action, "rs_act_one_key_sync")) return;
  if (Is(action, "rs_act_exit")) {
    // The shut-down chain asks and ends the program; declined, nothing changes.
    if (g_system != nullptr) (void)g_system->shutdown();
    return;
  }
  ShowUnknown("act_rs_func_navigate", action);
}
