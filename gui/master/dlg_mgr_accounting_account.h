#pragma once
// The accounts page (dialog 10, form 134): a form for one account above the
// list of the set's accounts. The form follows the pool item
// "View_MgrAccountingAccount": a list selection publishes the chosen account
// as that view through the user object, and the view's change refills the
// form. 新增, 修改 and 删除 send the form to the user object; 有误? 重算资金!
// recomputes the balances. Made once as a tab page; Enter and Esc never
// close it.

#include <cstdint>
#include <string>
#include <vector>

#include "gui/controls/color_palette_button.h"
#include "gui/controls/data_list_ctrl.h"
#include "gui/controls/style_combo_box.h"
#include "gui/kit/dlg_base.h"
#include "gui/zel_gui_dis_func/view_change_sink.h"
#include "md/accounting_dto.h"
#include "ui/ui_edit.h"

class CDlgMgrAccountingAccount : public CDlgBase, public IViewChangeSink {
 public:
  explicit CDlgMgrAccountingAccount(ui::CUiWindow* parent);
  // Leaves the pool's items (the page lives as long as the main window).
  ~CDlgMgrAccountingAccount() override;

  const char* GetDlgClassName() const override { return "CDlgMgrAccountingAccount"; }
  int GetDlgId() const override { return 10; }

  // Refills the form from the published view record.
  void OnViewChanged(const void* data) override;
  // The form as a view record: the id of the view on show, the texts cut to
  // their buffers, the colour (-1 for white).
  void ReadForm(View_MgrAccountingAccount* view);

  CDataListCtrl& List() { return m_ListAcc; }

  // The page's timer that enables 有误? 重算资金! again.
  static constexpr uintptr_t kFixTimer = 1;

 protected:
  void DoDataExchange(ui::CUiDdx& dx) override;
  bool OnInitDialog() override;
  void OnOK() override {}
  void OnCancel() override {}
  bool OnCommand(int id, int code) override;
  bool OnNotify(int id, ui::UiNotify& notify) override;
  void OnTimer(uintptr_t id) override;

 private:
  const View_MgrAccountingAccount* ShownView();
  void UpdateButtons(const View_MgrAccountingAccount& view);
  void OnAdd();
  void OnModify();
  void OnDelete();
  void OnFixBalance();
  void OnSelectionChanged();
  void OnDoubleClick();
  void OnTypePicked();

  CStyleComboBox m_ComboPerson;
  CStyleComboBox m_ComboType;
  ui::CUiEdit m_EditName;
  CColorPaletteButton m_BtnColor;
  CDataListCtrl m_ListAcc;

  std::vector<int> last_selection_;  // the rows of the last published selection
  std::string chosen_type_;          // the type selected before "新增类别..."
};

// Catalogues form 134 and registers the class with the dialog factory.
void AddDlgMgrAccountingAccount();
