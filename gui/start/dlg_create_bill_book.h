#pragma once
// The older form of creating a bill book (dialog 5, form 145 "创建新的
// 账本"): its name (30 bytes at most), a comment (62) and whether to go to
// it at once. 确认 and Enter create it; a book the user object refuses
// shows the result text and the dialog stays open. A created book closes
// the dialog with IDOK; with the check box the open book is closed and the
// new one opened first, and an open that fails shows its text (the book
// stays created, the dialog still closes). Escape gives IDCANCEL. Nothing
// in the program opens it.

#include "gui/zel_gui_dis_func/pages/dlg_bill_book_form.h"

class CDlgCreateBillBook : public CDlgBillBookForm {
 public:
  explicit CDlgCreateBillBook(ui::CUiWindow* parent);

  const char* GetDlgClassName() const override { return "CDlgCreateBillBook"; }
  int GetDlgId() const override { return 5; }

 protected:
  void OnOK() override;
};

// Catalogues form 145 and registers the class with the dialog factory.
void AddDlgCreateBillBook();
