#pragma once
// The project page (dialog 16, form 137): the projects of the open bill
// book in a tree under a form that follows the tree's selection through
// "View_MgrProject". The buttons add, change, delete and move projects
// among their siblings; a project may have a parent and a validity period.
// A double click asks for the project's bill page. With no bill book open
// the form stays empty and every button disabled.

#include "gui/master/tree_record_page.h"
#include "md/accounting_dto.h"
#include "ui/controls/ui_button.h"
#include "ui/controls/ui_date_time.h"

class CDlgMgrProject : public CTreeRecordPage<ProjectPageKind> {
 public:
  explicit CDlgMgrProject(ui::CUiWindow* parent);

  const char* GetDlgClassName() const override { return "CDlgMgrProject"; }
  int GetDlgId() const override { return 16; }

 protected:
  // The validity period; with no bill book open, the emptied form alone.
  bool ShowFields(const View_MgrProject& view) override;
  void ReadFields(View_MgrProject* view) override;
  bool OnFieldCommand(int id, int code) override;
  GuiDisplayFn TreeFiller() const override;
  void DoDataExchange(ui::CUiDdx& dx) override;
  bool OnInitDialog() override;

 private:
  void ShowNoBook();
  void EnableValidity(bool enable);

  ui::CUiButton m_CheckValid;
  ui::CUiDateTime m_TimeFrom;
  ui::CUiDateTime m_TimeTo;
};

// Catalogues form 137 and registers the class with the dialog factory.
void AddDlgMgrProject();
