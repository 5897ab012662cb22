#pragma once
// The quick statistics page (dialog 33, form 146): the user sets a
// condition (time range, person, account, categories, projects and how far
// the category and project choices reach down their trees) and a mode, and
// the page shows the matching bills or their sums per day, month, quarter,
// half-year or year. The user object computes every figure from the
// condition the page sends (CZELUser::set_view_quick_sum) and publishes it
// back as "View_QuickSummary", which the page shows. A double click on a
// sum row lists the bills of that period (CDlgPopBRList). Made once as a
// tab page; it never unsubscribes while it lives.
//
//   dlg_recently_bill_record.cpp            form, subscriptions, commands, layout
//   dlg_recently_bill_record_condition.cpp  collecting the condition, its id sets and its text
//   dlg_recently_bill_record_pickers.cpp    the record pickers: their refills and the ids they give
//   dlg_recently_bill_record_drill.cpp      the drill-down: period request, selection, titles

#include <cstdint>
#include <string>
#include <vector>

#include "biz_fa_src/pool/gui_data_pool_key.h"
#include "gui/controls/buttons/hyper_link.h"
#include "gui/controls/combos/check_combo_box.h"
#include "gui/controls/combos/style_combo_box.h"
#include "gui/controls/lists/data_list_ctrl.h"
#include "gui/kit/dlg_base.h"
#include "gui/zel_gui_dis_func/lists/view_change_sink.h"
#include "md/accounting_dto.h"
#include "render/windows/stat_chart.h"
#include "ui/controls/ui_button.h"
#include "ui/controls/ui_combo_box.h"
#include "ui/controls/ui_date_time.h"
#include "ui/controls/ui_static.h"

class CTBBillType;
class CTBProject;

class CDlgRecentlyBillRecord : public CDlgBase, public IViewChangeSink {
 public:
  // The period kinds of the sum lists, by list type.
  enum : int32_t {
    kListDetail = 1,
    kListDay = 8,
    kListMonth = 9,
    kListQuarter = 10,
    kListHalfYear = 11,
    kListYear = 12
  };

  explicit CDlgRecentlyBillRecord(ui::CUiWindow* parent);
  // Leaves the pool's items (the page lives as long as the main window).
  ~CDlgRecentlyBillRecord() override;

  const char* GetDlgClassName() const override { return "CDlgRecentlyBillRecord"; }
  int GetDlgId() const override { return 33; }

  // Shows the published "View_QuickSummary": mode, time range, reaches,
  // the list of its list type and the condition text.
  void OnViewChanged(const void* data) override;

  // Collects the condition from the controls and sends it to the user
  // object, which fills the mode's list and publishes the condition.
  void Recompute();

  // The id sets of a condition: the categories of `filter.bt_root_id` and
  // the projects of `filter.prj_root_id` within the bill book `bill_book`,
  // as far as bt_range and project_range reach (empty without a table).
  // The user object makes them again from the roots each time it counts the
  // published condition anew, so the sums follow new categories and
  // projects (tables::ExpandQuickSummaryRanges).
  static void ExpandRanges(const CTBBillType* categories, const CTBProject* projects, int32_t bill_book,
                           QuickSummaryFilter* filter);
  // The selection function of the drill-down: of `rows` (ordered by
  // t_time), those in [t_from, t_to) that match the request's person,
  // account, categories and projects (each when set), in time order, at
  // most max_cnt of them.
  static void SelectPeriodBills(const BRRequestFilter& request, const std::vector<TB_BillRecord>& rows,
                                std::vector<TB_BillRecord>* selected);
  // The drill-down of a sum row starting at `start` (a period of list type
  // `list_type`, 8 to 12) under `condition`: its request (the period cut to
  // the condition's [t_from, t_to), the range the row's sum counted) and
  // its title.
  static BRRequestFilter PeriodRequest(int32_t list_type, int32_t start, const QuickSummaryFilter& condition);
  static std::string PeriodTitle(int32_t list_type, int32_t start);

  // The condition last published (what the condition pop-up lists).
  const QuickSummaryFilter& ShownFilter() const { return shown_filter_; }
  int32_t ShownListType() const { return shown_list_type_; }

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
  // The condition of the controls, with the list of its mode.
  View_QuickSummary CollectCondition();

  // The refills of the person, account, category and project pickers. A
  // pick whose record has left the list stays the pick, as an item of its
  // own (dis_func::RefillKeepingGonePick) that counts nothing whatever the
  // page sends next, until another is picked: a deleted record shows its
  // name after "已删除：" and gives tables::kQsfGone (never its id, which
  // a new record may take); a project of a bill book no longer open shows
  // "非本账本：" and its name and gives its id, the plain pick again back
  // in its book.
  static void FillPersonPicker(GuiDataListener* listener, const MdClassDef* type, void* data);
  static void FillAccountPicker(GuiDataListener* listener, const MdClassDef* type, void* data);
  static void FillCategoryPicker(GuiDataListener* listener, const MdClassDef* type, void* data);
  static void FillProjectPicker(GuiDataListener* listener, const MdClassDef* type, void* data);
  // The ids the pickers give, read from the picked item: the person and
  // the account, 0 for "所有" or none; the category root, a marker for
  // "所有", "收入类别" or "支出类别"; the project root, a marker for "所有".
  // A pick that names no item (an empty picker) is looked up by its name,
  // 0 when unknown.
  int32_t PickedPerson();
  int32_t PickedAccount();
  int32_t PickedCategoryRoot();
  int32_t PickedProjectRoot();
  // The condition text of the published view (label 1285).
  std::string ConditionText(const QuickSummaryFilter& filter, int32_t list_type);
  void ShowOnly(CDataListCtrl* shown);
  void OnTimeRangeClicked();
  void PlaceViewsOnList();
  // A double click on a row of sum list `list`: its period's bills.
  void DrillDown(CDataListCtrl* list);
  void ShowSumListMenu();
  void ShowConditionDetail();
  CDataListCtrl* ListOfType(int32_t list_type);
  CDataListCtrl* SumListOfId(int id);

  // The time pickers show whole hours. The start counts from the hour it
  // shows. The end shown at 00:00 counts that day whole (the day's 00:00 +
  // 86399, as a condition cut to whole days shows its end), at another hour
  // through the last second of that hour, never into the next day.
  static constexpr int32_t kPickerStep = 3600;
  // The last second counted by an end picker showing `shown_end`.
  static int32_t LastSecondOfEnd(int32_t shown_end);
  // What the end picker shows for a condition ending at `t_to`: the day's
  // 00:00 for a day's last second, else the hour `t_to` lies in.
  static int32_t ShownEnd(int32_t t_to);

  ui::CUiComboBox m_ComboMode;
  CStyleComboBox m_ComboPerson;
  CStyleComboBox m_ComboAccount;
  CCheckComboBox m_ComboBillType;
  CCheckComboBox m_ComboProject;
  ui::CUiComboBox m_ComboBtRange;
  ui::CUiComboBox m_ComboPrjRange;
  ui::CUiButton m_CheckTime;
  ui::CUiDateTime m_TimeFrom;
  ui::CUiDateTime m_TimeTo;
  CHyperLink m_LinkDetail;
  ui::CUiStatic m_TextCondition;
  CDataListCtrl m_ListBillRecord;
  CDataListCtrl m_ListDaySummary;
  CDataListCtrl m_ListMonthSummary;
  CDataListCtrl m_ListQuarterSummary;
  CDataListCtrl m_ListHalfYearSummary;
  CDataListCtrl m_ListYearSummary;
  CStatChart m_Chart;

  QuickSummaryFilter shown_filter_;
  int32_t shown_list_type_ = kListDay;
  bool shown_chart_ = false;
};

// Catalogues form 146 and registers the class with the dialog factory.
void AddDlgRecentlyBillRecord();
