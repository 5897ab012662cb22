#pragma once
// The bill pop-up (dialog 26, form 152): shows one bill of a list and lets
// the user change it, delete it, or add a new bill from the shown values
// and go on. Modal; its listeners leave the pool before it closes. It opens
// at its form's size, wider where the open book's name needs it, and is
// never made smaller than that.

#include <string>

#include "gui/bills/bill_form_controls.h"
#include "gui/bills/renamed_records.h"
#include "gui/controls/buttons/gdip_button.h"
#include "gui/kit/dlg_base.h"
#include "gui/zel_gui_dis_func/lists/bill_list_commands.h"
#include "md/accounting_dto.h"
#include "ui/controls/ui_button.h"

class CDlgPopBillRecordView : public CDlgBase, public IBillRecordViewer {
 public:
  // `list` is the list the bill came from (may be null); the bill is copied.
  CDlgPopBillRecordView(CDataListCtrl* list, const BillRecord& bill, ui::CUiWindow* parent);
  ~CDlgPopBillRecordView() override;

  const char* GetDlgClassName() const override { return "CDlgPopBillRecordView"; }
  int GetDlgId() const override { return 26; }
  void SetBillRecord(CDataListCtrl* list, const BillRecord& bill) override;

  // The bill the pop-up acts on (its id changes after 新增并继续).
  const BillRecord& Record() const { return bill_; }

 protected:
  void DoDataExchange(ui::CUiDdx& dx) override;
  bool OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  bool OnCommand(int id, int code) override;

 private:
  void FillForm();
  void SwitchKind(bool income, const char* wanted, bool wanted_of_any_kind = false);
  // Makes stored bill `id` the pop-up's bill; false (nothing changed) when
  // it is gone.
  bool TakeStoredBill(int32_t id);
  // The form as a bill; false (and a box saying why) for an amount that is
  // no amount or 0.
  bool CollectForm(BillRecord* bill);
  void Modify();
  void Delete();
  void AddAndContinue();
  void ShowCaption();
  void LeavePool();

  // The bill and each kind's last category follow a rename of the record
  // of `kind` from `before` to `after`, as the pickers do.
  void FollowRename(BillNameKind kind, const std::string& before, const std::string& after);

  CDataListCtrl* list_ = nullptr;
  BillRecord bill_{};
  std::string income_text_;
  std::string expense_text_;
  CRenamedRecords renamed_{[this](BillNameKind kind, const std::string& before, const std::string& after) {
    FollowRename(kind, before, after);
  }};
  CBillFormControls form_;
  ui::CUiButton m_BtnAddContinue;
  ui::CUiButton m_BtnModify;
  CGdipButton m_BtnDelete;
};

// Catalogues form 152 and registers the class with the dialog factory.
void AddDlgPopBillRecordView();
