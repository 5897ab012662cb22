#include "gui/start/dlg_create_bill_book.h"

#include "biz_fa_src/user/zel_user.h"
#include "gui/kit/dialog_factory.h"
#include "gui/kit/result_box.h"
#include "gui/zel_gui_dis_func/bill_book_switch.h"
#include "ui/ui_form.h"

namespace {

constexpr int kFormId = 145;
constexpr int kEditName = 1004;
constexpr int kEditComment = 1005;
constexpr int kCheckGoTo = 1067;

constexpr uint32_t kTab = ui::WS_VISIBLE | ui::WS_TABSTOP;

}  // namespace

CDlgCreateBillBook::CDlgCreateBillBook(ui::CUiWindow* parent) : CDlgBase(kFormId, parent) {}

void CDlgCreateBillBook::DoDataExchange(ui::CUiDdx& dx) {
  dx.Bind(kEditName, m_EditName);
  dx.Bind(kEditComment, m_EditComment);
  dx.Bind(kCheckGoTo, m_CheckGoTo);
}

void CDlgCreateBillBook::OnOK() {
  if (g_curUser == nullptr) return;
  BillBook book = NewBillBookRecord(m_EditName.GetWindowText(), m_EditComment.GetWindowText());
  const bool go_to = m_CheckGoTo.GetCheck() == ui::BST_CHECKED;
  const int32_t result = g_curUser->create_bill_book(&book);
  if (result != 0) {
    ShowResultBox(this, result);
    return;
  }
  // The book exists now: a failed switch has shown its text, and the
  // dialog closes all the same.
  if (go_to) (void)SwitchToBillBook(*g_curUser, this, book.name);
  EndDialog(ui::IDOK);
}

void AddDlgCreateBillBook() {
  ui::UiForm form{kFormId, "创建新的账本", 304, 124};
  form.items = {
      {-1, ui::UiItemKind::kStatic, "账本名称:", {8, 12, 88, 28}},
      {kEditName, ui::UiItemKind::kEdit, "", {96, 8, 296, 32}, kTab | ui::ES_AUTOHSCROLL},
      {-1, ui::UiItemKind::kStatic, "备注:", {8, 40, 88, 56}},
      {kEditComment, ui::UiItemKind::kEdit, "", {96, 36, 296, 60}, kTab | ui::ES_AUTOHSCROLL},
      {kCheckGoTo, ui::UiItemKind::kButton, "创建后，跳转到该账本", {96, 64, 296, 84}, kTab | ui::BS_AUTOCHECKBOX},
      {ui::IDOK, ui::UiItemKind::kButton, "确认", {208, 92, 296, 116}, kTab | ui::BS_DEFPUSHBUTTON},
  };
  ui::UiFormCatalog::Add(form);
  RegisterDialogFactory(5, [] { return new CDlgCreateBillBook(nullptr); });
}
