/*
 * Fills the login form from the stored configuration and, on a click of the login button, opens
 * the named set, logs the user in and stores the login. Remembered logins reach the controls
 * through ApplyRememberedLogin, at opening and when another set is chosen. It also keeps the set,
 * user name and hash that belong together, and Login compares them with the form before it uses
 * the hash. Entering a set goes in a fixed order: open the set, log in and open a book, remember
 * the login, close the dialog.
 */
#include "gui/start/dlg_login.h"

#include <cstring>
#include <string>

#include "base/text/fixed_field.h"
#include "biz_fa_src/finace/zel_finace.h"
#include "biz_fa_src/runtime/system_context.h"
#include "biz_fa_src/system/zel_system.h"
#include "gui/kit/client_system.h"
#include "gui/kit/dialog_factory.h"
#include "gui/kit/gui_resources.h"
#include "gui/kit/result_box.h"
#include "gui/start/enter_finace.h"
#include "gui/zel_gui_dis_func/trees/combo_refill.h"
#include "md/accounting_cfg.h"
#include "ui/controls/ui_combo_box.h"
#include "ui/windows/ui_form.h"

namespace {

constexpr int kFormId = 132;
constexpr int kComboFinace = 1045;
constexpr int kEditUser = 1000;
constexpr int kEditPassword = 1001;
constexpr int kCheckRemember = 1067;
constexpr int kBtnLogin = 1013;
constexpr int kBtnRegister = 1046;
constexpr int kPlayer = 1193;  // a hidden place without a role
constexpr int kRegisterDlgId = 34;

constexpr char kSavedHint[] = "已保存";

constexpr uint32_t kTab = ui::WS_VISIBLE | ui::WS_TABSTOP;

// Null while there is no system context or it has no configuration; the dialog then behaves as if
// no login were remembered.
const ZelSystemCfg* SystemCfg() { return g_sysContext != nullptr ? g_sysContext->sys_cfg : nullptr; }

}  // namespace

CDlgLogin::CDlgLogin(ui::CUiWindow* parent) : CDlgBase(kFormId, parent), m_ComboFinace(g_GuiResourcesPtr) {}

void CDlgLogin::DoDataExchange(ui::CUiDdx& dx) {
  dx.Bind(kComboFinace, m_ComboFinace);
  dx.Bind(kEditUser, m_EditUser);
  dx.Bind(kEditPassword, m_EditPassword);
  dx.Bind(kCheckRemember, m_CheckRemember);
  dx.Bind(kBtnLogin, m_BtnLogin);
  dx.Bind(kBtnRegister, m_BtnRegister);
}

bool CDlgLogin::OnInitDialog() {
  CDlgBase::OnInitDialog();
  m_BtnLogin.SetImage("./pic/__bt_login.png");
  m_BtnLogin.SetToolTipText("登录已有账户");
  m_BtnRegister.SetImage("./pic/__bt_register.png");
  m_BtnRegister.SetToolTipText("注册一个新的账户");
  m_ComboFinace.LimitText(kSetNameRoom);
  m_EditUser.SetLimitText(kEnterTextRoom);
  m_EditPassword.SetLimitText(kEnterTextRoom);
  if (g_system != nullptr) {
    for (const FinaceFile& set : g_system->get_finace_mgr()->GetList())
      m_ComboFinace.AddString(base::FieldText(set.name).c_str());
  }
  m_ComboFinace.SetCurSel(-1);  // the sets are offered, none is chosen
  const ZelSystemCfg* cfg = SystemCfg();
  // Without a last set the box starts checked, so a first login is remembered unless the user
  // clears it. A last set that has no remembered login takes neither this branch nor the next one,
  // and the box stays unchecked.
  if (cfg == nullptr || cfg->last_finace.empty()) {
    m_CheckRemember.SetCheck(ui::BST_CHECKED);
    return true;
  }
  if (const RemberedUser* login = RememberedLoginOf(cfg->last_finace)) ApplyRememberedLogin(*login);
  return true;
}

// Enter neither logs in nor closes the dialog.
void CDlgLogin::OnOK() {}

bool CDlgLogin::OnCommand(int id, int code) {
  switch (id) {
    case kBtnLogin:
      if (code == ui::BN_CLICKED) Login();
      return true;
    case kBtnRegister:
      if (code == ui::BN_CLICKED) SwitchToDialog(this, kRegisterDlgId);
      return true;
    case kComboFinace:
      if (code == ui::CBN_SELCHANGE) OnSetChosen();
      return true;
    case kEditPassword:
      // A typed password is checked as typed: the remembered hash is dropped.
      if (code == ui::EN_CHANGE && !filling_) {
        // Clearing the hash is enough: Login tests it first, so the set and user name still held
        // in saved_set_ and saved_login_ have no effect.
        saved_hash_.clear();
        m_EditPassword.SetCueBanner("");
      }
      return true;
    default: return CDlgBase::OnCommand(id, code);
  }
}

const RemberedUser* CDlgLogin::RememberedLoginOf(const std::string& set) {
  const ZelSystemCfg* cfg = SystemCfg();
  if (cfg == nullptr) return nullptr;
  // Names are compared exactly, so "a" does not find the login of "A". The result points into the
  // configuration's vector and holds good until that vector changes.
  for (const RemberedUser& login : cfg->vec_rembered_user)
    if (login.finace == set) return &login;
  return nullptr;
}

void CDlgLogin::ApplyRememberedLogin(const RemberedUser& login) {
  // Writing the edits can raise EN_CHANGE, which OnCommand would take for typing; filling_ tells
  // the two apart.
  filling_ = true;
  // The login's own set, by its whole name: a set no longer listed never
  // shows another whose name begins with it (or differs in case).
  const int set = dis_func::FindComboItem(m_ComboFinace, login.finace);
  // When the set is not listed the selection stays as it was, while the user name is still filled
  // in. With "A" and "B" listed and a login for "a", a dialog that is just opening keeps -1.
  if (set != ui::CB_ERR) m_ComboFinace.SetCurSel(set);
  m_EditUser.SetWindowText(login.login.c_str());
  m_EditPassword.SetWindowText("");
  filling_ = false;
  // Only the password's hash is remembered: it is never shown, the hint
  // says that it is kept.
  if (login.b_auto_password) {
    // The hash is kept with its owner. Changing the user name from amy to bob makes Login pass
    // over it without dropping it, and typing amy again makes it usable once more.
    saved_set_ = login.finace;
    saved_login_ = login.login;
    saved_hash_ = login.password;
  } else {
    saved_hash_.clear();
  }
  m_EditPassword.SetCueBanner(login.b_auto_password ? kSavedHint : "");
  m_CheckRemember.SetCheck(login.b_auto_password ? ui::BST_CHECKED : ui::BST_UNCHECKED);
}

void CDlgLogin::OnSetChosen() {
  const int index = m_ComboFinace.GetCurSel();
  if (index == ui::CB_ERR) return;
  // A set without a remembered login leaves the user name and the check box as they were. The kept
  // hash still carries the name of its own set, so Login does not use it for this one.
  if (const RemberedUser* login = RememberedLoginOf(m_ComboFinace.GetLBText(index).substr(0, 255)))
    ApplyRememberedLogin(*login);
}

void CDlgLogin::Login() {
  CZELFinace* finace = g_system != nullptr ? g_system->get_zel_finace() : nullptr;
  if (finace == nullptr) return;
  EnterLogin login;
  login.set = CutEnterText(m_ComboFinace.GetWindowText(), kSetNameRoom);
  login.login = CutEnterText(m_EditUser.GetWindowText());
  login.password = CutEnterText(m_EditPassword.GetWindowText());
  // The hint 已保存 says the password is there to use: it is, whether or not
  // the box asks to keep it after this login (RememberLogin then forgets it).
  const bool remember = m_CheckRemember.GetCheck() == ui::BST_CHECKED;
  // The hash stands in for an empty password, and just for the set and user it was saved with.
  // With A and amy saved, choosing B or typing any password sends the login on without it.
  if (!saved_hash_.empty() && login.password.empty() && login.set == saved_set_ && login.login == saved_login_) {
    login.password_hash = saved_hash_;
  }
  // The set has to be open before its users can be checked. A result other than 0 is a refusal:
  // its text is shown and the form keeps what was typed.
  const int32_t opened = finace->open_finace(login.set.c_str());
  if (opened != 0) {
    ShowResultBox(this, opened);
    return;
  }
  // No box is shown here, as LoginAndOpenBook has already told the user why. Returning before
  // RememberLogin keeps a refused login out of the configuration.
  if (LoginAndOpenBook(this, login) != EnterResult::kEntered) return;
  RememberLogin(login, remember);
  EndDialog(ui::IDOK);
}

void AddDlgLogin() {
  ui::UiForm form{kFormId, "登录本地账务", 280, 152};
  form.items = {
      {-1, ui::UiItemKind::kStatic, "账务", {8, 12, 72, 28}},
      {kComboFinace,
       ui::UiItemKind::kComboBox,
       "",
       {76, 8, 272, 32},
       kTab | ui::CBS_DROPDOWN | ui::CBS_OWNERDRAWFIXED | ui::CBS_HASSTRINGS},
      {-1, ui::UiItemKind::kStatic, "用户名：", {8, 40, 72, 56}},
      {kEditUser, ui::UiItemKind::kEdit, "", {76, 36, 272, 60}, kTab | ui::ES_AUTOHSCROLL},
      {-1, ui::UiItemKind::kStatic, "密码：", {8, 68, 72, 84}},
      {kEditPassword, ui::UiItemKind::kEdit, "", {76, 64, 272, 88}, kTab | ui::ES_AUTOHSCROLL | ui::ES_PASSWORD},
      {kCheckRemember, ui::UiItemKind::kButton, "保存用户名，密码", {76, 92, 272, 112}, kTab | ui::BS_AUTOCHECKBOX},
      {kBtnLogin, ui::UiItemKind::kButton, "登录", {76, 120, 172, 144}, kTab},
      {kBtnRegister, ui::UiItemKind::kButton, "注册", {176, 120, 272, 144}, kTab},
      {kPlayer, ui::UiItemKind::kCustom, "", {8, 120, 24, 136}, 0},
  };
  ui::UiFormCatalog::Add(form);
  // The same 9 that GetDlgId returns; the first-use dialog switches to this one by that number.
  RegisterDialogFactory(9, [] { return new CDlgLogin(nullptr); });
}
