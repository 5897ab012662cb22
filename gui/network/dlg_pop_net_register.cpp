/*
 * Collects the name and the twice-typed password for a new network account in a modal prompt. OnOK
 * first compares the passwords, then copies name and password into info_, and ends with OK only if
 * both steps succeed; otherwise the prompt stays for another try. Clear text is wiped once it has
 * served: the compared copies at once, the result block on a refusal and in the destructor, so the
 * caller reads GetRegisterInfo while the object lives. The login button hands over to the context
 * and ends with Cancel.
 */
#include "gui/network/dlg_pop_net_register.h"

#include <string>

#include "gui/controls/helpers/ctrl_helper.h"
#include "gui/kit/dialog_factory.h"
#include "gui/network/net_form_grid.h"
#include "gui/network/net_secret.h"
#include "gui/network/net_text_field.h"
#include "platform/message_box.h"
#include "ui/controls/ui_button.h"
#include "ui/windows/ui_form.h"
#include "ui/windows/ui_modal_hook.h"

namespace {

constexpr int kFormId = 522;
constexpr int kEditLogin = 1280;
constexpr int kEditPassword = 1001;
constexpr int kEditConfirm = 1002;
constexpr int kCheckAutoLogin = 1277;
constexpr int kBtnLogin = 1013;
// The registration request carries each text in a field of 32 bytes.
constexpr size_t kTextRoom = 32;

// The text of edit `id`, cleared by its owner after the comparison.
std::string Secret(const ui::CUiWindow& dialog, int id) { return dialog.GetDlgItem(id)->GetWindowText(); }

}  // namespace

CDlgPopNetRegister::CDlgPopNetRegister(CNetAccountPrompt* context, ui::CUiWindow* parent)
    : CDlgBase(kFormId, parent), context_(context) {}

CDlgPopNetRegister::~CDlgPopNetRegister() { WipeSecret(&info_, sizeof info_); }

bool CDlgPopNetRegister::OnInitDialog() {
  CDlgBase::OnInitDialog();
  // The confirmation has the same limit as the password; with different limits a long password
  // could be cut in one edit only and would never match.
  for (int id : {kEditLogin, kEditPassword, kEditConfirm}) CCtrlHelper::LimitTyping(*this, id, kTextRoom - 1);
  return true;
}

void CDlgPopNetRegister::OnOK() {
  std::string password = Secret(*this, kEditPassword);
  std::string confirm = Secret(*this, kEditConfirm);
  // The outcome is kept in a flag so that both copies are wiped on either branch, and before the
  // message box, which may stay open for long.
  const bool same = password == confirm;
  WipeSecret(password.data(), password.size());
  WipeSecret(confirm.data(), confirm.size());
  if (!same) {
    ui::UiMessageBox(this, "两次输入的密码不一致", "", platform::MB_OK | platform::MB_ICONWARNING);
    return;
  }
  // ReadWholeText is told kTextRoom rather than the arrays' size, so the build stops if the two
  // drift apart. With the ending zero, 31 bytes fit and 32 are refused.
  static_assert(sizeof info_.login == kTextRoom && sizeof info_.password == kTextRoom);
  // The password is read from its edit again, because the compared copies are already wiped.
  if (!ReadWholeText(*this, kEditLogin, "用户名", info_.login, kTextRoom) ||
      !ReadWholeText(*this, kEditPassword, "密码", info_.password, kTextRoom)) {
    WipeSecret(info_.login, sizeof info_.login);
    WipeSecret(info_.password, sizeof info_.password);
    return;
  }
  info_.auto_login = static_cast<ui::CUiButton*>(GetDlgItem(kCheckAutoLogin))->GetCheck() == ui::BST_CHECKED;
  EndDialog(ui::IDOK);
}

bool CDlgPopNetRegister::OnCommand(int id, int code) {
  if (id != kBtnLogin) return CDlgBase::OnCommand(id, code);
  ShowWindow(ui::SW_HIDE);
  // Runs while this prompt is only hidden, so context_ has to outlive it, and the caller's DoModal
  // returns after the login prompt has finished.
  if (context_ != nullptr) context_->LoginPrompt();
  EndDialog(ui::IDCANCEL);
  return true;
}

void AddDlgPopNetRegister() {
  using namespace net_form;
  ui::UiForm form{kFormId, "还没有网络账号？注册网络账务", kWidth, RowTop(5)};
  // A label starts 4 below the top of its row and is 16 high, which centres it beside an edit of
  // 24.
  const auto label = [](const char* text, int row) {
    return ui::UiFormItem{-1, ui::UiItemKind::kStatic, text, {8, RowTop(row) + 4, kLabelRight, RowTop(row) + 20}};
  };
  const auto edit = [](int id, int row, uint32_t style) {
    return ui::UiFormItem{id, ui::UiItemKind::kEdit, "", {kFieldLeft, RowTop(row), kRight, RowTop(row) + 24}, style};
  };
  const uint32_t masked = kTab | ui::ES_PASSWORD | ui::ES_AUTOHSCROLL;
  form.items = {
      label("用户名：", 0),
      edit(kEditLogin, 0, kTab | ui::ES_AUTOHSCROLL),
      label("密码：", 1),
      edit(kEditPassword, 1, masked),
      label("密码确认：", 2),
      edit(kEditConfirm, 2, masked),
      {kCheckAutoLogin,
       ui::UiItemKind::kButton,
       "自动登录",
       {kFieldLeft, RowTop(3), kFieldLeft + 88, RowTop(3) + 20},
       kTab | ui::BS_AUTOCHECKBOX},
      {kBtnLogin, ui::UiItemKind::kButton, "登录已有网络账户", {8, RowTop(4) - 4, 136, RowTop(4) + 20}, kTab},
      {ui::IDOK,
       ui::UiItemKind::kButton,
       "注册",
       {kRight - 80, RowTop(4) - 4, kRight, RowTop(4) + 20},
       kTab | ui::BS_DEFPUSHBUTTON},
  };
  ui::UiFormCatalog::Add(form);
  RegisterDialogFactory(60, [] { return new CDlgPopNetRegister(nullptr, nullptr); });
}
