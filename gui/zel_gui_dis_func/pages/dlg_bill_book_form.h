#pragma once
// The base of the two dialogs that create a bill book: their one form (a
// name of 30 bytes at most, a comment of 62, a box that asks to switch to
// the new book, one button that creates it), its controls, creating the
// book the form describes and the switch to it. What happens after a
// refused book or a failed switch is the dialog's own.

#include <string>

#include "gui/kit/dlg_base.h"
#include "ui/controls/ui_button.h"
#include "ui/controls/ui_edit.h"

// The texts and ids that set one dialog's form apart.
struct BillBookFormTexts {
  int form_id;
  const char* title;
  const char* name_label;
  const char* switch_label;
  int button_id;  // the creating button: its own id or IDOK
  const char* button_label;
};

// Catalogues the form `texts` describe.
void AddBillBookForm(const BillBookFormTexts& texts);

class CDlgBillBookForm : public CDlgBase {
 protected:
  CDlgBillBookForm(int form_id, ui::CUiWindow* parent);

  void DoDataExchange(ui::CUiDdx& dx) override;
  // The name and comment edits take what the new book keeps.
  bool OnInitDialog() override;

  // Creates the book the form describes; a form without a name says that
  // one is needed, a book the user object refuses shows its result text.
  // False when no book was created.
  bool CreateBook();
  // After CreateBook: with the box checked, closes the open book and opens
  // the new one; a failed step shows its text. True when done or not asked.
  bool SwitchWhenAsked();

 private:
  ui::CUiEdit m_EditName;
  ui::CUiEdit m_EditComment;
  ui::CUiButton m_CheckSwitch;
  std::string created_;  // the name of the book CreateBook made
  bool switch_asked_ = false;
};
