#pragma once
// Adding an account type to the open set (dialog 57, form 519): a name box
// and 增加类别. A type the set takes closes the dialog with IDOK; one it
// refuses (already listed, or the set's file not written) leaves it open
// and says nothing. Enter does nothing; Escape closes with IDCANCEL.

#include "gui/kit/dlg_base.h"
#include "ui/controls/ui_edit.h"

class CDlgPopAddAccType : public CDlgBase {
 public:
  explicit CDlgPopAddAccType(ui::CUiWindow* parent);

  const char* GetDlgClassName() const override { return "CDlgPopAddAccType"; }
  int GetDlgId() const override { return 57; }

 protected:
  void DoDataExchange(ui::CUiDdx& dx) override;
  bool OnInitDialog() override;
  void OnOK() override {}
  bool OnCommand(int id, int code) override;

 private:
  void AddType();

  ui::CUiEdit m_EditName;
};

// Catalogues form 519 and registers the class with the dialog factory.
void AddDlgPopAddAccType();
