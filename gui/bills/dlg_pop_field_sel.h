#pragma once
// The field selector (dialog 30, form 504 "字段选择器"): one checked row per
// column caption of a list, in display order, ticked for the shown
// columns. 上移 and 下移 move the selected row with its tick; 完成 appends
// the ticked captions, top down, to the caller's chosen list and closes
// with IDOK; Cancel closes with IDCANCEL and leaves the lists untouched.

#include "gui/controls/lists/data_list_ctrl.h"
#include "gui/kit/dlg_base.h"
#include "gui/zel_gui_dis_func/lists/field_sel_dialog.h"

class CDlgPopFieldSel : public CDlgBase, public IFieldSelDialog {
 public:
  // `lists` (may be null: no rows, nothing chosen) must outlive the dialog.
  CDlgPopFieldSel(FieldSelLists* lists, ui::CUiWindow* parent);

  const char* GetDlgClassName() const override { return "CDlgPopFieldSel"; }
  int GetDlgId() const override { return kDlgFieldSel; }

  // Runs a selector over `lists` under `parent` (the factory makes this
  // object without either; it only launches that one).
  int RunFieldSel(FieldSelLists* lists, ui::CUiWindow* parent) override;

 protected:
  void DoDataExchange(ui::CUiDdx& dx) override;
  bool OnInitDialog() override;
  void OnOK() override;
  bool OnCommand(int id, int code) override;
  bool OnNotify(int id, ui::UiNotify& notify) override;

 private:
  void FillRows();
  // Enables the move buttons for the selected row.
  void UpdateMoveButtons();
  // Swaps the selected row with the one `step` (-1 up, 1 down) away.
  void MoveSelected(int step);

  FieldSelLists* lists_;
  CDataListCtrl list_;
};

// Catalogues form 504 and registers the class as dialog 30.
void AddDlgPopFieldSel();
