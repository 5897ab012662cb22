/*
 * Creates a finance set from a typed form and takes its first user straight into it. Enter and 创建
 * both lead to Create, which stops at the first fault CheckForm names, creates the set, and passes
 * one EnterLogin to the shared login steps and then to RememberLogin. Field limits and reads use
 * the same byte rooms, so the checked, created and remembered texts agree. IDOK is given only
 * after the login was remembered; leaving through SwitchToDialog ends with Cancel.
 */
#include "gui/start/dlg_register.h"

#include <cstring>
#include <string>

#include "base/text/fixed_field.h"
#include "biz_fa_src/finace/zel_finace.h"
#include "biz_fa_src/system/zel_system.h"
#include "gui/kit/client_system.h"
#include "gui/kit/dialog_factory.h"
#include "gui/kit/result_box.h"
#include "gui/start/enter_finace.h"
#include "ui/windows/ui_form.h"
#include "ui/windows/ui_modal_hook.h"

namespace {

// Control ids count only within their form: 1013 switches to the login here, while the login form
// uses it for its own login button. The tests repeat these numbers, so change both together.
constexpr int kFormId = 130;
constexpr int kComboFinace = 1045;
constexpr int kEditName = 1004;
constexpr int kEditUser = 1000;
constexpr int kEditPassword = 1001;
constexpr int kEditConfirm = 1003;
constexpr int kBtnCreate = 1010;
constexpr int kBtnToLogin = 1013;
constexpr int kLoginDlgId = 9;

constexpr uint32_t kTab = ui::WS_VISIBLE | ui::WS_TABSTOP;

// The room counts GBK bytes and no character is split: with room 14, a text of 15 bytes that ends
// in a two-byte character comes back as 13 bytes.
std::string Typed(const ui::CUiWindow& control, size_t room = kEnterTextRoom) {
  return CutEnterText(control.GetWindowText(), room);
}

}  // namespace

CDlgRegister::CDlgRegister(ui::CUiWindow* parent) : CDlgBase(kFormId, parent) {}

void CDlgRegister::DoDataExchange(ui::CUiDdx& dx) {
  dx.Bind(kComboFinace, m_ComboFinace);
  dx.Bind(kEditName, m_EditName);
  dx.Bind(kEditUser, m_EditUser);
  dx.Bind(kEditPassword, m_EditPassword);
  dx.Bind(kEditConfirm, m_EditConfirm);
}

bool CDlgRegister::OnInitDialog() {
  CDlgBase::OnInitDialog();
  if (g_system != nullptr) {
    for (const FinaceFile& set : g_system->get_finace_mgr()->GetList())
      m_ComboFinace.AddString(base::FieldText(set.name).c_str());
  }
  m_ComboFinace.SetCurSel(-1);  // the sets are offered, none is chosen
  m_ComboFinace.LimitText(kSetNameRoom);
  m_EditName.SetLimitText(kUserNameRoom);
  for (ui::CUiEdit* edit : {&m_EditUser, &m_EditPassword, &m_EditConfirm}) edit->SetLimitText(kEnterTextRoom);
  return true;
}

// Enter is the default button 创建.
void CDlgRegister::OnOK() { Create(); }

bool CDlgRegister::OnCommand(int id, int code) {
  if (code != ui::BN_CLICKED || (id != kBtnCreate && id != kBtnToLogin)) return CDlgBase::OnCommand(id, code);
  if (id == kBtnCreate) {
    Create();
  } else {
    // Returns only after the login dialog has closed, and by then this dialog has been ended as
    // well.
    SwitchToDialog(this, kLoginDlgId);
  }
  return true;
}

// The order decides which message appears: with an existing set "A" and an empty name, the answer
// is that the set exists. The lookup uses the cut name, which is also the one Create passes on.
const char* CDlgRegister::CheckForm() const {
  const std::string set = Typed(m_ComboFinace, kSetNameRoom);
  if (set.empty()) return "账务名称不能为空";
  if (g_system != nullptr && g_system->get_finace_mgr()->Find(set.c_str()) != nullptr) return "账务已经存在";
  if (Typed(m_EditName, kUserNameRoom).empty()) return "名字不可为空";
  const std::string password = Typed(m_EditPassword);
  if (password.empty()) return "密码不能为空";
  if (password != Typed(m_EditConfirm)) return "两次密码输入不相符合";
  return nullptr;
}

void CDlgRegister::Create() {
  CZELFinace* finace = g_system != nullptr ? g_system->get_zel_finace() : nullptr;
  if (finace == nullptr) return;
  if (const char* failed = CheckForm()) {
    ui::UiMessageBox(this, failed, "", platform::MB_OK);
    return;
  }
  EnterLogin login;
  // password_hash stays empty, which makes LoginAndOpenBook log in with the typed password.
  login.set = Typed(m_ComboFinace, kSetNameRoom);
  login.login = Typed(m_EditUser);
  login.password = Typed(m_EditPassword);
  const int32_t created = finace->create_finace(login.set.c_str(), login.login.c_str(), login.password.c_str(),
                                                Typed(m_EditName, kUserNameRoom).c_str());
  if (created != 0) {
    ShowResultBox(this, created, finace->get_extend_err_description());
    return;
  }
  switch (LoginAndOpenBook(this, login)) {
    case EnterResult::kEntered: break;
    case EnterResult::kBookRefused:
      // The set exists now: another 创建 could only say so. The user goes
      // on in the login dialog.
      SwitchToDialog(this, kLoginDlgId);
      return;
    // The set was not entered, so nothing is remembered and the dialog stays. A refused login has
    // already shown its box in LoginAndOpenBook.
    default: return;
  }
  // Has to follow the login, since it reads the login name and the stored hash from the user now
  // logged in.
  RememberLogin(login, true);
  EndDialog(ui::IDOK);
}

void AddDlgRegister() {
  ui::UiForm form{kFormId, "注册新的账务", 288, 184};
  // Rows are 28 apart: the fields start at 8, 36, 64, 92 and 120, each 24 high, with the label 4
  // lower. A new row moves everything below it and the form's height by 28.
  form.items = {
      {-1, ui::UiItemKind::kStatic, "账务名称:", {8, 12, 84, 28}},
      {kComboFinace, ui::UiItemKind::kComboBox, "", {88, 8, 280, 32}, kTab | ui::CBS_DROPDOWN},
      {-1, ui::UiItemKind::kStatic, "名字：", {8, 40, 84, 56}},
      {kEditName, ui::UiItemKind::kEdit, "", {88, 36, 280, 60}, kTab | ui::ES_AUTOHSCROLL},
      {-1, ui::UiItemKind::kStatic, "用户名：", {8, 68, 84, 84}},
      {kEditUser, ui::UiItemKind::kEdit, "", {88, 64, 280, 88}, kTab | ui::ES_AUTOHSCROLL},
      {-1, ui::UiItemKind::kStatic, "密码：", {8, 96, 84, 112}},
      {kEditPassword, ui::UiItemKind::kEdit, "", {88, 92, 280, 116}, kTab | ui::ES_AUTOHSCROLL | ui::ES_PASSWORD},
      {-1, ui::UiItemKind::kStatic, "确认密码：", {8, 124, 84, 140}},
      {kEditConfirm, ui::UiItemKind::kEdit, "", {88, 120, 280, 144}, kTab | ui::ES_AUTOHSCROLL | ui::ES_PASSWORD},
      {kBtnCreate, ui::UiItemKind::kButton, "创建", {88, 152, 172, 176}, kTab | ui::BS_DEFPUSHBUTTON},
      {kBtnToLogin, ui::UiItemKind::kButton, "从已有账户登录", {176, 152, 280, 176}, kTab},
  };
  ui::UiFormCatalog::Add(form);
  // 34 is the dialog id that GetDlgId returns, not the form id. The caller owns the new object;
  // SwitchToDialog holds it in a unique_ptr.
  RegisterDialogFactory(34, [] { return new CDlgRegister(nullptr); });
}
