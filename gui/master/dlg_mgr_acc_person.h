#pragma once
// The persons page (dialog 11, form 170): a form for one person above the
// list of the set's persons. The form follows the pool item
// "View_MgrAccPerson": a list selection publishes the chosen person as that
// view through the user object, and the view's change refills the form.
// 新增, 修改 and 删除 send the form to the user object. Made once as a tab
// page; Enter and Esc never close it.

#include <vector>

#include "gui/controls/color_palette_button.h"
#include "gui/controls/data_list_ctrl.h"
#include "gui/kit/dlg_base.h"
#include "gui/zel_gui_dis_func/view_change_sink.h"
#include "md/accounting_dto.h"
#include "ui/ui_edit.h"

class CDlgMgrAccPerson : public CDlgBase, public IViewChangeSink {
 public:
  explicit CDlgMgrAccPerson(ui::CUiWindow* parent);
  // Leaves the pool's items (the page lives as long as the main window).
  ~CDlgMgrAccPerson() override;

  const char* GetDlgClassName() const override { return "CDlgMgrAccPerson"; }
  int GetDlgId() const override { return 11; }

  // Refills the form from the published view record.
  void OnViewChanged(const void* data) override;
  // The form as a view record: the id of the view on show, the texts cut to
  // their buffers, the colour (-1 for white).
  void ReadForm(View_MgrAccPerson* view);

  CDataListCtrl& List() { return m_ListPerson; }

 protected:
  void DoDataExchange(ui::CUiDdx& dx) override;
  bool OnInitDialog() override;
  void OnOK() override {}
  void OnCancel() override {}
  bool OnCommand(int id, int code) override;
  bool OnNotify(int id, ui::UiNotify& notify) override;

 private:
  const View_MgrAccPerson* ShownView();
  void UpdateButtons(const View_MgrAccPerson& view);
  void OnAdd();
  void OnModify();
  void OnDelete();
  void OnSelectionChanged();
  void OnDoubleClick();

  ui::CUiEdit m_EditName;
  CColorPaletteButton m_BtnColor;
  CDataListCtrl m_ListPerson;

  std::vector<int> last_selection_;  // the rows of the last published selection
};

// Catalogues form 170 and registers the class with the dialog factory.
void AddDlgMgrAccPerson();
