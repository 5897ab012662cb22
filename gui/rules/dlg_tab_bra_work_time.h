#pragma once
// The schedules tab of the rule editor (dialog 44, form 177): the
// controls of one schedule, with 增加时段 and 修改时段, above the list of
// the rule's schedules.

#include "gui/controls/lists/data_list_ctrl.h"
#include "gui/kit/dlg_base.h"
#include "gui/rules/bra_pages.h"
#include "gui/rules/bra_work_time_rules.h"
#include "ui/controls/ui_combo_box.h"
#include "ui/controls/ui_date_time.h"

class CDlgTabBraWorkTime : public CDlgBase, public IBraTabPage {
 public:
  CDlgTabBraWorkTime();
  ~CDlgTabBraWorkTime() override;

  const char* GetDlgClassName() const override { return "CDlgTabBraWorkTime"; }
  int GetDlgId() const override { return 44; }

  void SetView(const View_PopBRAutomation& view) override;
  void Discard() override;
  // The schedule the controls give, or the refusal text (null when read).
  const char* ReadWorkTime(BRAWorkTime* work) const;

 protected:
  void DoDataExchange(ui::CUiDdx& dx) override;
  bool OnInitDialog() override;
  void OnOK() override {}
  void OnCancel() override {}
  bool OnCommand(int id, int code) override;
  bool OnNotify(int id, ui::UiNotify& notify) override;
  void OnDestroy() override { Discard(); }

 private:
  void FillCombos(const BRAWorkTime& work);
  void OnPeriodChanged(bool assignment_too);
  void AddOrModify(bool add);
  void OnListClick();
  void DeleteSelected();

  ui::CUiComboBox m_ComboPeriod;
  ui::CUiComboBox m_ComboAssign;
  ui::CUiComboBox m_ComboDay;
  ui::CUiDateTime m_PickAssign;
  ui::CUiDateTime m_PickFrom;
  ui::CUiDateTime m_PickTo;
  CDataListCtrl m_ListWork;
  bool subscribed_ = false;
};

void AddDlgTabBraWorkTime();
