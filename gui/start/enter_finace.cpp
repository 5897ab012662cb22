#include "gui/start/enter_finace.h"

#include <cstring>
#include <memory>
#include <vector>

#include "base/text/fixed_field.h"
#include "biz_fa_src/admin/login_password.h"
#include "biz_fa_src/finace/zel_finace.h"
#include "biz_fa_src/runtime/zel_system_hooks.h"
#include "biz_fa_src/system/zel_system.h"
#include "biz_fa_src/user/object/zel_user.h"
#include "gui/kit/client_system.h"
#include "gui/kit/dialog_factory.h"
#include "gui/zel_gui_dis_func/pages/user_call_result.h"
#include "tables/master/tb_bill_book.h"

namespace {

constexpr int32_t kNavFunctionPage = -87;

CZELFinace* CurrentFinace() { return g_system != nullptr ? g_system->get_zel_finace() : nullptr; }

}  // namespace

std::string CutEnterText(const std::string& text, size_t room) { return base::CutGbk(text, room); }

std::string ChooseBillBook(CZELUser* user) {
  CTBBillBook* books = user->get_ptr_bill_book();
  if (books == nullptr) return "";
  const ZelUserCfg* cfg = user->get_ptr_user_cfg();
  const std::string last = cfg != nullptr ? base::FieldText(cfg->bill_book_last_open) : "";
  if (!last.empty() && books->FindByName(last.c_str()) != nullptr) return last;
  std::vector<TB_BillBook> all;
  books->GetAll(all);
  return all.empty() ? "" : base::FieldText(all.front().name);
}

EnterResult LoginAndOpenBook(ui::CUiWindow* owner, const EnterLogin& login) {
  CZELFinace* finace = CurrentFinace();
  CZELUser* user = g_curUser;
  if (finace == nullptr || user == nullptr) return EnterResult::kNoSet;
  const int32_t logged_in =
      login.password_hash.empty()
          ? user->login(login.set.c_str(), login.login.c_str(), login.password.c_str())
          : user->login_by_hash(login.set.c_str(), login.login.c_str(), login.password_hash.c_str());
  if (logged_in != 0) {
    ShowUserCallResult(owner, logged_in);
    // Undoing what was done: the refusal shown is the answer that matters.
    (void)finace->close_finace();
    return EnterResult::kLoginRefused;
  }
  const int32_t opened = user->open_bill_book(ChooseBillBook(user).c_str());
  if (opened != 0) {
    ShowUserCallResult(owner, opened);
    (void)user->log_out();
    (void)finace->close_finace();
    return EnterResult::kBookRefused;
  }
  return EnterResult::kEntered;
}

namespace {

// The hash a typed password was just checked against, when it is the one
// remembering the login would make: the user's stored hash is salted with
// the open set's name and the login name, so it is that hash when the set
// was typed as the set is named. "" otherwise (a password in the older
// form that could not be replaced by its hash, another spelling of the set).
std::string CheckedPasswordHash(const EnterLogin& login, const TB_User* user) {
  if (user == nullptr || !login.password_hash.empty()) return "";
  CZELFinace* finace = CurrentFinace();
  const FinaceFile* set = finace != nullptr ? finace->get_cur_finace() : nullptr;
  const std::string stored = base::FieldText(user->password);
  if (set == nullptr || base::FieldText(set->name) != login.set || !IsLoginPasswordHash(stored.c_str())) return "";
  return stored;
}

}  // namespace

void RememberLogin(const EnterLogin& login, bool auto_password) {
  if (g_system == nullptr || g_curUser == nullptr) return;
  const TB_User* user = g_curUser->get_personal_info();
  const std::string login_name = user != nullptr ? base::FieldText(user->login_name) : login.login;
  // The password hash is slow by design: the one the login checked is kept,
  // not made a second time.
  const std::string checked = CheckedPasswordHash(login, user);
  const std::string& hash = checked.empty() ? login.password_hash : checked;
  // A configuration that could not be written keeps the login in memory;
  // the user is in the set all the same.
  if (hash.empty()) {
    (void)g_system->rember_user(login.set.c_str(), login_name.c_str(), login.password.c_str(), auto_password);
  } else {
    (void)g_system->rember_user_hash(login.set.c_str(), login_name.c_str(), hash.c_str(), auto_password);
  }
}

void RequestFunctionNav() {
  if (CZELSystemWindows* windows = GetZelSystemHooks().windows) windows->PostNavAction(kNavFunctionPage, 0);
}

void SwitchToDialog(CDlgBase* dialog, int dlg_id) {
  dialog->ShowWindow(ui::SW_HIDE);
  std::unique_ptr<CDlgBase> other(NewDialogById(dlg_id));
  if (other->DoModal() == ui::IDOK) RequestFunctionNav();
  dialog->EndDialog(ui::IDCANCEL);
}
