#pragma once
// The find of bill records (dialog 47, form 181, 账目查找): the record
// types to search, the conditions that found records must meet or that
// exclude them, and the found records. It only shows its view record, the
// pool item "View_ComplexFind": the search, the command on the results and
// the adding of conditions have no action yet, and nothing in the program
// opens the dialog.
//
// While its window lives it listens to "View_ComplexFind" and its result
// list to the list's layout and bill records; destroying the window
// (or the object) removes those listeners (the tab pages remove their own).

#include "gui/controls/lists/data_list_ctrl.h"
#include "gui/find_stats/dlg_tab_find_con_exclude.h"
#include "gui/find_stats/dlg_tab_find_con_include.h"
#include "gui/find_stats/dlg_tab_find_type.h"
#include "gui/kit/dlg_base.h"
#include "gui/zel_gui_dis_func/lists/view_change_sink.h"
#include "ui/controls/ui_static.h"
#include "ui/controls/ui_tab_ctrl.h"

class CDlgPopBRComplexFind : public CDlgBase, public IViewChangeSink {
 public:
  explicit CDlgPopBRComplexFind(ui::CUiWindow* parent);
  ~CDlgPopBRComplexFind() override;

  const char* GetDlgClassName() const override { return "CDlgPopBRComplexFind"; }
  int GetDlgId() const override { return 47; }

  // Shows the view record (a View_ComplexFind): the command buttons, the
  // selected tab and its page, missing tabs, the count of results and the
  // three pages.
  void OnViewChanged(const void* data) override;

 protected:
  void DoDataExchange(ui::CUiDdx& dx) override;
  bool OnInitDialog() override;
  void OnDestroy() override;
  // A change of tab is stored in the view record.
  bool OnNotify(int id, ui::UiNotify& notify) override;

 private:
  void ShowTabPage(int index);
  void SyncTabLabels(const View_ComplexFind& view);

  ui::CUiTabCtrl m_TabCtrl;
  ui::CUiStatic m_PageArea;
  ui::CUiStatic m_LabelCount;
  CDataListCtrl m_ListBillRecord;
  CDlgTabFindType m_TabType;
  CDlgTabFindConInclude m_TabInclude;
  CDlgTabFindConExclude m_TabExclude;
};

// Catalogues form 181 and registers the class with the dialog factory.
void AddDlgPopBRComplexFind();
