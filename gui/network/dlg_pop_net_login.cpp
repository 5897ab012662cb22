/*
 * Asks for a network account's name and password in a modal prompt. OnInitDialog limits the
 * typing, and OnOK copies both texts into info_ and ends with OK only when each could be read
 * whole. The caller has to take the result from GetLoginInfo while the dialog object lives,
 * because the destructor wipes it. The register button leaves by another way: OnCommand hands over
 * to the context and ends with Cancel. AddDlgPopNetLogin has to run first, as the constructor
 * relies on form 521.
 */
#include "gui/network/dlg_pop_net_login.h"

#include "gui/controls/helpers/ctrl_helper.h"
#include "gui/kit/dialog_factory.h"
#include "gui/network/net_form_grid.h"
#include "gui/network/net_secret.h"
#include "gui/network/net_text_field.h"
#include "ui/controls/ui_button.h"
#include "ui/windows/ui_form.h"

namespace {

constexpr int kFormId = 521;
constexpr int kEditLogin = 1000;
constexpr int kEditPassword = 1001;
constexpr int kCheckSave = 1067;
constexpr int kBtnRegister = 1010;
// Each text is read with room for 62 characters: a longer one is refused.
constexpr size_t kTextRoom = 63;

}  // namespace

CDlgPopNetLogin::CDlgPopNetLogin(CNetAccountPrompt* context, ui::CUiWindow* parent)
    : CDlgBase(kFormId, parent), context_(context) {}

CDlgPopNetLogin::~CDlgPopNetLogin() { WipeSecret(&info_, sizeof info_); }

bool CDlgPopNetLogin::OnInitDialog() {
  CDlgBase::OnInitDialog();
  // The room of 63 includes the ending zero, which leaves 62 to type. OnOK checks the length again
  // by itself.
  for (int id : {kEditLogin, kEditPassword}) CCtrlHelper::LimitTyping(*this, id, kTextRoom - 1);
  return true;
}

void CDlgPopNetLogin::OnOK() {
  // The || stops at the first refused text. A good name followed by a password that is too long
  // has already filled info_.login, so both fields are wiped before the prompt stays open.
  if (!ReadWholeText(*this, kEditLogin, "网络名", info_.login, kTextRoom) ||
      !ReadWholeText(*this, kEditPassword, "密码", info_.password, kTextRoom)) {
    WipeSecret(info_.login, sizeof info_.login);
    WipeSecret(info_.password, sizeof info_.password);
    return;
  }
  info_.save = static_cast<ui::CUiButton*>(GetDlgItem(kCheckSave))->GetCheck() == ui::BST_CHECKED;
  EndDialog(ui::IDOK);
}

bool CDlgPopNetLogin::OnCommand(int id, int code) {
  if (id != kBtnRegister) return CDlgBase::OnCommand(id, code);
  ShowWindow(ui::SW_HIDE);
  // This prompt is hidden but still running meanwhile, so context_ has to outlive it; DoModal
  // returns to the caller only after RegisterPrompt has.
  if (context_ != nullptr) context_->RegisterPrompt();
  EndDialog(ui::IDCANCEL);
  return true;
}

void AddDlgPopNetLogin() {
  using namespace net_form;
  // The items fill rows 0 to 3, so the top of row 4 serves as the form's height.
  ui::UiForm form{kFormId, "登录网络账务", kWidth, RowTop(4)};
  form.items = {
      {-1, ui::UiItemKind::kStatic, "网络名：", {8, RowTop(0) + 4, kLabelRight, RowTop(0) + 20}},
      {kEditLogin, ui::UiItemKind::kEdit, "", {kFieldLeft, RowTop(0), kRight, RowTop(0) + 24}, kTab},
      {-1, ui::UiItemKind::kStatic, "密码：", {8, RowTop(1) + 4, kLabelRight, RowTop(1) + 20}},
      {kEditPassword,
       ui::UiItemKind::kEdit,
       "",
       {kFieldLeft, RowTop(1), kRight, RowTop(1) + 24},
       kTab | ui::ES_PASSWORD | ui::ES_AUTOHSCROLL},
      {kCheckSave,
       ui::UiItemKind::kButton,
       "保存用户名，密码",
       {kFieldLeft, RowTop(2), kRight, RowTop(2) + 20},
       kTab | ui::BS_AUTOCHECKBOX},
      {kBtnRegister, ui::UiItemKind::kButton, "注册网络账户", {8, RowTop(3) - 4, 120, RowTop(3) + 20}, kTab},
      {ui::IDOK,
       ui::UiItemKind::kButton,
       "登录",
       {kRight - 80, RowTop(3) - 4, kRight, RowTop(3) + 20},
       kTab | ui::BS_DEFPUSHBUTTON},
  };
  ui::UiFormCatalog::Add(form);
  RegisterDialogFactory(61, [] { return new CDlgPopNetLogin(nullptr, nullptr); });
}
