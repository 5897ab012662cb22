#pragma once
// The pop-up that would add a contact (dialog 23, form 158): the captions
// of a contact's fields, without input controls yet, beside a tree of
// contact groups. Nothing stores a contact; OK (完成) and Cancel close it.

#include "gui/kit/dlg_base.h"
#include "ui/lists/ui_tree_view.h"

class CDlgPopAddContact : public CDlgBase {
 public:
  explicit CDlgPopAddContact(ui::CUiWindow* parent);

  const char* GetDlgClassName() const override { return "CDlgPopAddContact"; }
  int GetDlgId() const override { return 23; }

 protected:
  void DoDataExchange(ui::CUiDdx& dx) override;

 private:
  ui::CUiTreeView m_TreeGroup;
};

// Catalogues form 158 and registers the class with the dialog factory.
void AddDlgPopAddContact();
