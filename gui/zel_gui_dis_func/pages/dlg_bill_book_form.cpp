/*
 * Lays out the form shared by the dialogs that create a bill book and carries out its two steps,
 * the creation and the switch. DoDataExchange ties the controls to the members the other methods
 * read. CreateBook keeps the new book's name and the state of the box, and SwitchWhenAsked works
 * from those two alone, so it belongs after a CreateBook that returned true.
 */
#include "gui/zel_gui_dis_func/pages/dlg_bill_book_form.h"

#include "base/text/blank_trim.h"
#include "biz_fa_src/user/object/zel_user.h"
#include "gui/zel_gui_dis_func/pages/bill_book_switch.h"
#include "gui/zel_gui_dis_func/pages/user_call_result.h"
#include "ui/windows/ui_form.h"
#include "ui/windows/ui_modal_hook.h"

namespace {

constexpr int kEditName = 1004;
constexpr int kEditComment = 1005;
constexpr int kCheckSwitch = 1067;

constexpr uint32_t kTab = ui::WS_VISIBLE | ui::WS_TABSTOP;

}  // namespace

void AddBillBookForm(const BillBookFormTexts& texts) {
  ui::UiForm form{texts.form_id, texts.title, 304, 124};
  form.items = {
      {-1, ui::UiItemKind::kStatic, texts.name_label, {8, 12, 88, 28}},
      {kEditName, ui::UiItemKind::kEdit, "", {96, 8, 296, 32}, kTab | ui::ES_AUTOHSCROLL},
      {-1, ui::UiItemKind::kStatic, "备注:", {8, 40, 88, 56}},
      {kEditComment, ui::UiItemKind::kEdit, "", {96, 36, 296, 60}, kTab | ui::ES_AUTOHSCROLL},
      {kCheckSwitch, ui::UiItemKind::kButton, texts.switch_label, {96, 64, 296, 84}, kTab | ui::BS_AUTOCHECKBOX},
      {texts.button_id, ui::UiItemKind::kButton, texts.button_label, {208, 92, 296, 116}, kTab | ui::BS_DEFPUSHBUTTON},
  };
  ui::UiFormCatalog::Add(form);
}

CDlgBillBookForm::CDlgBillBookForm(int form_id, ui::CUiWindow* parent) : CDlgBase(form_id, parent) {}

void CDlgBillBookForm::DoDataExchange(ui::CUiDdx& dx) {
  dx.Bind(kEditName, m_EditName);
  dx.Bind(kEditComment, m_EditComment);
  dx.Bind(kCheckSwitch, m_CheckSwitch);
}

bool CDlgBillBookForm::OnInitDialog() {
  CDlgBase::OnInitDialog();
  m_EditName.SetLimitText(kBillBookNameBytes);
  m_EditComment.SetLimitText(kBillBookCommentBytes);
  return true;
}

bool CDlgBillBookForm::CreateBook() {
  if (g_curUser == nullptr) return false;
  if (base::TrimBlanks(m_EditName.GetWindowText()).empty()) {
    ui::UiMessageBox(this, "账本需要一个名字：请填写新账本的名字。", "", platform::MB_OK);
    return false;
  }
  // The trimmed text serves only the check above; blanks around a typed name go into the record.
  BillBook book = NewBillBookRecord(m_EditName.GetWindowText(), m_EditComment.GetWindowText());
  switch_asked_ = m_CheckSwitch.GetCheck() == ui::BST_CHECKED;
  const int32_t result = g_curUser->create_bill_book(&book);
  if (result != 0) {
    ShowUserCallResult(this, result);
    return false;
  }
  // Taken from the record, not the edit, so the switch opens the name as it was cut: 16 two-byte
  // characters (32 bytes) become 15 (30 bytes).
  created_ = book.name;
  return true;
}

bool CDlgBillBookForm::SwitchWhenAsked() {
  // With no user logged in this also answers true, though nothing was switched.
  if (!switch_asked_ || g_curUser == nullptr) return true;
  return SwitchToBillBook(*g_curUser, this, created_.c_str()) == 0;
}
