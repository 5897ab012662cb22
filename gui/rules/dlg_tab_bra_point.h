#pragma once
// The points tab of the rule editor (dialog 46, form 180): the occurrence
// points the edited schedules give, with whether each has its bill.

#include <cstdint>
#include <vector>

#include "gui/controls/lists/data_list_ctrl.h"
#include "gui/kit/dlg_base.h"
#include "gui/rules/bra_pages.h"

// The most points the preview lists: SetView runs on every state write.
constexpr size_t kMaxPreviewPoints = 10000;

// The points of `view`'s schedules the tab lists at `now`, the ones a run
// would record: from the earliest schedule's start to the end of
// PreviewWindowEnd, at most one year after `now`, and at most
// kMaxPreviewPoints of them.
std::vector<BRAPoint> PreviewRulePoints(const View_PopBRAutomation& view, int32_t now);

class CDlgTabBraPoint : public CDlgBase, public IBraTabPage {
 public:
  CDlgTabBraPoint();
  ~CDlgTabBraPoint() override;

  const char* GetDlgClassName() const override { return "CDlgTabBraPoint"; }
  int GetDlgId() const override { return 46; }

  void SetView(const View_PopBRAutomation& view) override;
  void Discard() override;
  CDataListCtrl& List() { return m_ListBraPoint; }

 protected:
  void DoDataExchange(ui::CUiDdx& dx) override;
  bool OnInitDialog() override;
  void OnOK() override {}
  void OnCancel() override {}
  void OnDestroy() override { Discard(); }

 private:
  CDataListCtrl m_ListBraPoint;
  bool subscribed_ = false;
};

void AddDlgTabBraPoint();
