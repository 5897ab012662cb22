/*
 * Puts form 516 on top of the shared bill book form. The create button goes through OnOK, so a
 * click and Enter run the same steps.
 */
#include "gui/master/dlg_pop_add_bill_book.h"

#include "gui/kit/dialog_factory.h"

namespace {

constexpr int kFormId = 516;
constexpr int kBtnCreate = 1088;

}  // namespace

CDlgPopAddBillBook::CDlgPopAddBillBook(ui::CUiWindow* parent) : CDlgBillBookForm(kFormId, parent) {}

// A failed switch leaves the dialog open; the book stays created.
void CDlgPopAddBillBook::OnOK() {
  // The && skips the switch when no book was created, and either false leaves the dialog open.
  if (CreateBook() && SwitchWhenAsked()) EndDialog(ui::IDOK);
}

bool CDlgPopAddBillBook::OnCommand(int id, int code) {
  if (id == kBtnCreate && code == ui::BN_CLICKED) {
    OnOK();
    return true;
  }
  return CDlgBillBookForm::OnCommand(id, code);
}

void AddDlgPopAddBillBook() {
  AddBillBookForm({kFormId, "增加新账本...", "新账本名字:", "新增后，切换到该账本", kBtnCreate, "创建账本"});
  RegisterDialogFactory(54, [] { return new CDlgPopAddBillBook(nullptr); });
}
