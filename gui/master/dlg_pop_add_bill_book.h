#pragma once
// Creating a bill book (dialog 54, form 516 "增加新账本..."): its name (30
// bytes at most), a comment (62) and whether to switch to it at once.
// 创建账本 and Enter create it; a book the user object refuses shows the
// result text and the dialog stays open. With the switch, the open book is
// closed and the new one opened; a failed step shows its text and leaves
// the dialog open (the book stays created). Done, the dialog closes with
// IDOK; Escape and the close box give IDCANCEL: nothing was created.

#include "gui/zel_gui_dis_func/pages/dlg_bill_book_form.h"

class CDlgPopAddBillBook : public CDlgBillBookForm {
 public:
  explicit CDlgPopAddBillBook(ui::CUiWindow* parent);

  const char* GetDlgClassName() const override { return "CDlgPopAddBillBook"; }
  int GetDlgId() const override { return 54; }

 protected:
  void OnOK() override;
  bool OnCommand(int id, int code) override;
};

// Catalogues form 516 and registers the class with the dialog factory.
void AddDlgPopAddBillBook();
