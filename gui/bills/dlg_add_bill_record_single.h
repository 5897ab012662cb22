#pragma once
// The bill entry page (dialog 1, form 138): an entry form over the pool
// item "View_MgrBillRecord" above the list of the open book's latest bills.
// The user adds, changes and deletes bills, picks or saves templates and
// sets how many bills the list shows. Made once as a tab page; it never
// unsubscribes.

#include <cstdint>
#include <vector>

#include "gui/bills/bill_form_controls.h"
#include "gui/controls/buttons/gdip_button.h"
#include "gui/controls/buttons/hyper_link.h"
#include "gui/controls/combos/style_combo_box.h"
#include "gui/controls/lists/data_list_ctrl.h"
#include "gui/kit/dlg_base.h"
#include "gui/zel_gui_dis_func/lists/view_change_sink.h"
#include "md/accounting_dto.h"
#include "ui/controls/ui_static.h"

class CDlgAddBillRecordSingle : public CDlgBase, public IViewChangeSink {
 public:
  explicit CDlgAddBillRecordSingle(ui::CUiWindow* parent);
  // Leaves the pool's items (the page lives as long as the main window).
  ~CDlgAddBillRecordSingle() override;

  const char* GetDlgClassName() const override { return "CDlgAddBillRecordSingle"; }
  int GetDlgId() const override { return 1; }

  // Fills the form from the published "View_MgrBillRecord".
  void OnViewChanged(const void* data) override;

  CDataListCtrl& List() { return m_ListBillRecord; }

 protected:
  void DoDataExchange(ui::CUiDdx& dx) override;
  bool OnInitDialog() override;
  // Enter and Esc never close the page.
  void OnOK() override {}
  void OnCancel() override {}
  bool OnCommand(int id, int code) override;
  bool OnNotify(int id, ui::UiNotify& notify) override;
  void OnSize(int cx, int cy) override;

 private:
  // Keeps the controls of a row from covering each other on a narrow page.
  void KeepRowsApart();
  bool PlacedRect(int id, ui::UiRect* rect);
  // The form as a view record; false (and a box saying why) when
  // `need_amount` and the amount is no amount or 0.
  bool CollectForm(View_MgrBillRecord* view, bool need_amount);
  // Turns the form to `income` or expense; `wanted` is the category to
  // show when it is of that kind (null: the one shown).
  void SwitchKind(bool income, const char* wanted);
  void AddBill();
  void ModifyBill();
  // Publishes `view` with what the store keeps of bill `id` (after a
  // change the page made), so later refills show that.
  void ShowStoredBill(View_MgrBillRecord view, int32_t id);
  // After the bill pop-up: the form's record as the store now keeps it.
  void FollowStoredRecord();
  void OnSelectionChanged();
  void AskShowCount();
  void OnTemplatePicked();
  void SaveTemplate();
  const View_MgrBillRecord* CurrentView();

  CBillFormControls form_;
  CStyleComboBox m_ComboTemplate;
  CGdipButton m_BtnAdd;
  CGdipButton m_BtnModify;
  CGdipButton m_BtnDelete;
  CHyperLink m_LinkCount;
  ui::CUiStatic m_TextLeft;
  CDataListCtrl m_ListBillRecord;

  std::vector<int32_t> last_selection_;  // the bills of the last selection change
};

// Catalogues form 138 and registers the class with the dialog factory.
void AddDlgAddBillRecordSingle();
