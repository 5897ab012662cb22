#include "gui/master/dlg_pop_add_bill_book.h"

#include "biz_fa_src/user/zel_user.h"
#include "gui/kit/dialog_factory.h"
#include "gui/kit/result_box.h"
#include "gui/zel_gui_dis_func/bill_book_switch.h"
#include "ui/ui_form.h"

namespace {

constexpr int kFormId = 516;
constexpr int kEditName = 1004;
constexpr int kEditComment = 1005;
constexpr int kCheckSwitch = 1067;
constexpr int kBtnCreate = 1088;

constexpr uint32_t kTab = ui::WS_VISIBLE | ui::WS_TABSTOP;

}  // namespace

CDlgPopAddBillBook::CDlgPopAddBillBook(ui::CUiWindow* parent) : CDlgBase(kFormId, parent) {}

void CDlgPopAddBillBook::DoDataExchange(ui::CUiDdx& dx) {
  dx.Bind(kEditName, m_EditName);
  dx.Bind(kEditComment, m_EditComment);
  dx.Bind(kCheckSwitch, m_CheckSwitch);
}

void CDlgPopAddBillBook::OnOK() {
  if (CreateBillBook()) EndDialog(ui::IDOK);
}

bool CDlgPopAddBillBook::OnCommand(int id, int code) {
  if (id == kBtnCreate && code == ui::BN_CLICKED) {
    OnOK();
    return true;
  }
  return CDlgBase::OnCommand(id, code);
}

bool CDlgPopAddBillBook::CreateBillBook() {
  if (g_curUser == nullptr) return false;
  BillBook book = NewBillBookRecord(m_EditName.GetWindowText(), m_EditComment.GetWindowText());
  const int32_t result = g_curUser->create_bill_book(&book);
  if (result != 0) {
    ShowResultBox(this, result);
    return false;
  }
  if (m_CheckSwitch.GetCheck() != ui::BST_CHECKED) return true;
  return SwitchToBillBook(*g_curUser, this, book.name) == 0;
}

void AddDlgPopAddBillBook() {
  ui::UiForm form{kFormId, "增加新账本...", 304, 124};
  form.items = {
      {-1, ui::UiItemKind::kStatic, "新账本名字:", {8, 12, 88, 28}},
      {kEditName, ui::UiItemKind::kEdit, "", {96, 8, 296, 32}, kTab | ui::ES_AUTOHSCROLL},
      {-1, ui::UiItemKind::kStatic, "备注:", {8, 40, 88, 56}},
      {kEditComment, ui::UiItemKind::kEdit, "", {96, 36, 296, 60}, kTab | ui::ES_AUTOHSCROLL},
      {kCheckSwitch, ui::UiItemKind::kButton, "新增后，切换到该账本", {96, 64, 296, 84}, kTab | ui::BS_AUTOCHECKBOX},
      {kBtnCreate, ui::UiItemKind::kButton, "创建账本", {208, 92, 296, 116}, kTab | ui::BS_DEFPUSHBUTTON},
  };
  ui::UiFormCatalog::Add(form);
  RegisterDialogFactory(54, [] { return new CDlgPopAddBillBook(nullptr); });
}
