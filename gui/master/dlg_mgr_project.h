#pragma once
// The project page (dialog 16, form 137): the projects of the open bill
// book in a tree under a form that follows the tree's selection through
// "View_MgrProject". The buttons add, change, delete and move projects
// among their siblings; a project may have a parent and a validity period.
// A double click asks for the project's bill page. With no bill book open
// the form stays empty and every button disabled.

#include <cstdint>

#include "gui/controls/check_combo_box.h"
#include "gui/controls/color_palette_button.h"
#include "gui/controls/gdip_button.h"
#include "gui/controls/styled_tree_ctrl.h"
#include "gui/kit/dlg_base.h"
#include "gui/zel_gui_dis_func/view_change_sink.h"
#include "md/accounting_dto.h"
#include "ui/ui_button.h"
#include "ui/ui_date_time.h"
#include "ui/ui_edit.h"

class CGuiDataPool;

class CDlgMgrProject : public CDlgBase, public IViewChangeSink {
 public:
  explicit CDlgMgrProject(ui::CUiWindow* parent);
  ~CDlgMgrProject() override;

  const char* GetDlgClassName() const override { return "CDlgMgrProject"; }
  int GetDlgId() const override { return 16; }

  CStyledTreeCtrl& tree() { return m_Tree; }

  // The form refill: texts, parent, validity, colour, arrows, buttons.
  void OnViewChanged(const void* data) override;
  // The form into a zeroed view.
  void ReadForm(View_MgrProject* view);

 protected:
  void DoDataExchange(ui::CUiDdx& dx) override;
  bool OnInitDialog() override;
  bool OnCommand(int id, int code) override;
  bool OnNotify(int id, ui::UiNotify& notify) override;
  void OnOK() override {}
  void OnCancel() override {}

 private:
  void ShowNoBook();
  void OnAdd();
  void OnModify();
  void OnDelete();
  void OnShift(int16_t offset);
  void OnSelChanged(const ui::UiNmTreeView& change);
  void EnableValidity(bool enable);
  // The business calls need a user with a bill book open.
  static bool BookOpen();

  CGuiDataPool* pool_ = nullptr;  // the pool the page subscribed to
  ui::CUiEdit m_EditName;
  CColorPaletteButton m_BtnColor;
  ui::CUiButton m_CheckParent;
  CCheckComboBox m_ComboParent;
  ui::CUiButton m_CheckValid;
  ui::CUiDateTime m_TimeFrom;
  ui::CUiDateTime m_TimeTo;
  CGdipButton m_BtnUp;
  CGdipButton m_BtnDown;
  CStyledTreeCtrl m_Tree;
};

// Catalogues form 137 and registers the class with the dialog factory.
void AddDlgMgrProject();
