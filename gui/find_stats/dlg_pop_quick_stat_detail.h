#pragma once
// The condition pop-up of the quick statistics page (dialog 64, form 525
// "统计范畴条件规格"): one list of (label, value) rows that spells out the
// condition the page last sent: its times, mode, person, account, and the
// names of the categories and projects it counts. Long name lists wrap
// onto rows of their own; the list stays 5 pixels inside the client area.

#include <cstdint>
#include <string>
#include <vector>

#include "gui/controls/lists/data_list_ctrl.h"
#include "gui/kit/dlg_base.h"
#include "gui/zel_gui_dis_func/pages/quick_stat_detail_dialog.h"

class CDlgPopQuickStatDetail : public CDlgBase, public IQuickStatDetailDialog {
 public:
  // `filter` (may be null: every row shows "no limit") must outlive the
  // dialog; `show_chart` is kept as the page gave it, no row shows it.
  CDlgPopQuickStatDetail(const QuickSummaryFilter* filter, int list_type, bool show_chart, ui::CUiWindow* parent);

  const char* GetDlgClassName() const override { return "CDlgPopQuickStatDetail"; }
  int GetDlgId() const override { return kDlgQuickStatDetail; }

  // Runs a pop-up over the page's condition under `parent` (the factory
  // makes this object without one; it only launches that one).
  int RunQuickStatDetail(const QuickSummaryFilter& filter, int list_type, bool show_chart,
                         ui::CUiWindow* parent) override;

 protected:
  void DoDataExchange(ui::CUiDdx& dx) override;
  bool OnInitDialog() override;
  void OnSize(int cx, int cy) override;

 private:
  void FillRows();
  void AddRow(const char* label, const std::string& value);
  // The names of `ids` joined by ",", on the row of `label` and on
  // continuation rows with an empty label: a row is written as soon as its
  // text grows past 64 bytes. An empty set gives the label row, empty.
  void AddNameRows(const char* label, const std::vector<int32_t>& ids, std::string (*name_of)(int32_t));
  void PlaceList(int cx, int cy);

  const QuickSummaryFilter* filter_;
  int list_type_;
  bool show_chart_;
  CDataListCtrl m_ListStatDetail;
};

// Catalogues form 525 and registers the class as dialog 64.
void AddDlgPopQuickStatDetail();
