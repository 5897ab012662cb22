#include "gui/start/dlg_create_bill_book.h"

#include "gui/kit/dialog_factory.h"

namespace {

constexpr int kFormId = 145;

}  // namespace

CDlgCreateBillBook::CDlgCreateBillBook(ui::CUiWindow* parent) : CDlgBillBookForm(kFormId, parent) {}

// The book exists once created: a failed switch has shown its text, and the
// dialog closes all the same.
void CDlgCreateBillBook::OnOK() {
  if (!CreateBook()) return;
  (void)SwitchWhenAsked();
  EndDialog(ui::IDOK);
}

void AddDlgCreateBillBook() {
  AddBillBookForm({kFormId, "创建新的账本", "账本名称:", "创建后，跳转到该账本", ui::IDOK, "确认"});
  RegisterDialogFactory(5, [] { return new CDlgCreateBillBook(nullptr); });
}
