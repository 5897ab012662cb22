#pragma once
// The prompt for a bill template's name (dialog 29, form 502): an editable
// combo listing the logged-in user's templates, so the user types a new
// name or picks one to replace.

#include "gui/kit/dlg_base.h"
#include "ui/controls/ui_combo_box.h"

class CDlgPopBRTemplate : public CDlgBase {
 public:
  // The name buffer's size, terminator included.
  static constexpr int kNameBytes = 64;

  // `name` (kNameBytes bytes) receives the name when the user presses 保存,
  // cut to whole GBK characters; it is left alone on Cancel. 保存 with no
  // name says that one is needed and keeps the prompt open. `name` must
  // outlive the dialog.
  CDlgPopBRTemplate(char* name, ui::CUiWindow* parent);

  const char* GetDlgClassName() const override { return "CDlgPopBRTemplate"; }
  int GetDlgId() const override { return 29; }

 protected:
  void DoDataExchange(ui::CUiDdx& dx) override;
  // Lists the logged-in user's templates in the table's order (none
  // without a user).
  bool OnInitDialog() override;
  void OnOK() override;

 private:
  char* name_;
  ui::CUiComboBox m_ComboName;
};

// Catalogues form 502 and registers the class with the dialog factory.
void AddDlgPopBRTemplate();
