#pragma once
// The excluded-spans tab of the rule editor (dialog 45, form 179): a span
// from two pickers added with 增加该为【排除时间段】 and the list of the
// rule's excluded spans.

#include "gui/controls/lists/data_list_ctrl.h"
#include "gui/kit/dlg_base.h"
#include "gui/rules/bra_pages.h"
#include "ui/controls/ui_date_time.h"

class CDlgTabBraExcludeTime : public CDlgBase, public IBraTabPage {
 public:
  CDlgTabBraExcludeTime();
  ~CDlgTabBraExcludeTime() override;

  const char* GetDlgClassName() const override { return "CDlgTabBraExcludeTime"; }
  int GetDlgId() const override { return 45; }

  void SetView(const View_PopBRAutomation& view) override;
  void Discard() override;

 protected:
  void DoDataExchange(ui::CUiDdx& dx) override;
  bool OnInitDialog() override;
  void OnOK() override {}
  void OnCancel() override {}
  bool OnCommand(int id, int code) override;
  bool OnNotify(int id, ui::UiNotify& notify) override;
  void OnDestroy() override { Discard(); }

 private:
  void AddSpan();
  void DeleteSelected();

  ui::CUiDateTime m_PickFrom;
  ui::CUiDateTime m_PickTo;
  CDataListCtrl m_ListExclude;
  bool subscribed_ = false;
};

void AddDlgTabBraExcludeTime();
