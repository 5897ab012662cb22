#include "gui/master/dlg_pop_add_acc_type.h"

#include <string>

#include "base/text/blank_trim.h"
#include "biz_fa_src/finace/zel_finace.h"
#include "biz_fa_src/system/zel_system.h"
#include "gui/kit/client_system.h"
#include "gui/kit/dialog_factory.h"
#include "md/accounting_db_def.h"
#include "platform/message_box.h"
#include "ui/controls/ui_button.h"
#include "ui/windows/ui_form.h"
#include "ui/windows/ui_modal_hook.h"

namespace {

constexpr int kFormId = 519;
constexpr int kEditName = 1004;
constexpr int kBtnAdd = 1016;
// What an account keeps of its type (TB_AccountingAccount::type).
constexpr size_t kAccTypeBytes = sizeof(TB_AccountingAccount::type) - 1;

constexpr uint32_t kTab = ui::WS_VISIBLE | ui::WS_TABSTOP;

}  // namespace

CDlgPopAddAccType::CDlgPopAddAccType(ui::CUiWindow* parent) : CDlgBase(kFormId, parent) {}

void CDlgPopAddAccType::DoDataExchange(ui::CUiDdx& dx) { dx.Bind(kEditName, m_EditName); }

bool CDlgPopAddAccType::OnInitDialog() {
  CDlgBase::OnInitDialog();
  // An account keeps 15 bytes of its type: a longer type could be listed but
  // an account would keep only its start, which the account page then
  // matches with another type that begins the same.
  m_EditName.SetLimitText(kAccTypeBytes);
  return true;
}

bool CDlgPopAddAccType::OnCommand(int id, int code) {
  if (id == kBtnAdd && code == ui::BN_CLICKED) {
    AddType();
    return true;
  }
  return CDlgBase::OnCommand(id, code);
}

void CDlgPopAddAccType::AddType() {
  CZELFinace* finace = g_system != nullptr ? g_system->get_zel_finace() : nullptr;
  if (finace == nullptr) return;
  const std::string name = m_EditName.GetWindowText();
  // A type of nothing but blanks would be stored as a type no one can read.
  if (base::TrimBlanks(name).empty()) {
    ui::UiMessageBox(this, "账户类别不能为空", "", platform::MB_OK | platform::MB_ICONWARNING);
    return;
  }
  if (finace->add_acc_type(name.c_str()) != 0) EndDialog(ui::IDOK);
}

void AddDlgPopAddAccType() {
  ui::UiForm form{kFormId, "增加新账本...", 304, 68};
  form.items = {
      {-1, ui::UiItemKind::kStatic, "新账户类别:", {8, 12, 88, 28}},
      {kEditName, ui::UiItemKind::kEdit, "", {96, 8, 296, 32}, kTab | ui::ES_AUTOHSCROLL},
      {kBtnAdd, ui::UiItemKind::kButton, "增加类别", {208, 36, 296, 60}, kTab | ui::BS_DEFPUSHBUTTON},
  };
  ui::UiFormCatalog::Add(form);
  RegisterDialogFactory(57, [] { return new CDlgPopAddAccType(nullptr); });
}
