/*
 * Edits the schedules of a rule: the controls on top hold one schedule, and the list below shows
 * all of them. The state lives in the editor's View_PopBRAutomation, where view_work_time is the
 * schedule in the controls and idx_of_work_time the row that 修改时段 replaces, or -1 for none.
 * Handlers that change something copy the view with CollectView, edit the copy and pass it to
 * WriteView; SetView turns a view back into controls and rows. Rows and vec_time_work share their
 * indexes, so both must keep the same order.
 */
#include "gui/rules/dlg_tab_bra_work_time.h"

#include <ctime>
#include <string>
#include <vector>

#include "base/time/local_now.h"
#include "biz_fa_src/pool/gui_data_pool.h"
#include "biz_fa_src/user/object/zel_user.h"
#include "gui/kit/dialog_factory.h"
#include "gui/rules/bra_tab_menu.h"
#include "gui/zel_gui_dis_func/lists/list_display.h"
#include "md/gui_src.h"
#include "ui/windows/ui_form.h"
#include "ui/windows/ui_modal_hook.h"

namespace {

constexpr int kFormId = 177;
constexpr int kLabelPeriod = 1234;
constexpr int kComboPeriod = 1037;
constexpr int kLabelAssign = 1227;
constexpr int kComboAssign = 1223;
constexpr int kComboDay = 1225;
constexpr int kPickAssign = 1226;
constexpr int kLabelFrom = 1235;
constexpr int kPickFrom = 1219;
constexpr int kLabelTo = 1236;
constexpr int kPickTo = 1220;
constexpr int kBtnAdd = 1202;
constexpr int kBtnModify = 1012;
constexpr int kList = 1070;
constexpr const char* kListKey = "CDlgTabBraWorkTime::m_ListWork";
constexpr const char* kHourPicture = "yyy-MM-dd HH:00";

LayoutRow g_rows[] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 100}};
LayoutControl g_controls[] = {{0, kLabelPeriod, 0, 0},   {0, kComboPeriod, 0, 50}, {0, kLabelAssign, 50, 0},
                              {0, kComboAssign, 50, 50}, {0, kPickAssign, 50, 50}, {0, kComboDay, 100, 0},
                              {1, kLabelFrom, 0, 0},     {1, kPickFrom, 0, 50},    {1, kLabelTo, 50, 0},
                              {1, kPickTo, 50, 50},      {1, kBtnAdd, 100, 0},     {2, kList, 0, 100}};

// gmtime_r adds no time zone shift, so the value of LocalNow is split up as it stands. tm_year
// counts from 1900: 124 means 2024.
int CurrentYear() {
  const time_t now = base::LocalNow();
  struct tm fields {};
  gmtime_r(&now, &fields);
  return fields.tm_year + 1900;
}

// Replaces the items, then selects one. An index outside the new list clears the selection: with 7
// items, 6 is selected but 7 gives -1.
void Refill(ui::CUiComboBox* combo, const std::vector<std::string>& items, int selected) {
  combo->ResetContent();
  for (const std::string& item : items) combo->AddString(item.c_str());
  combo->SetCurSel(selected >= 0 && selected < combo->GetCount() ? selected : -1);
}

}  // namespace

CDlgTabBraWorkTime::CDlgTabBraWorkTime() : CDlgBase(kFormId, nullptr), m_ListWork(kListKey, 23, 16) {}

CDlgTabBraWorkTime::~CDlgTabBraWorkTime() { Discard(); }

void CDlgTabBraWorkTime::DoDataExchange(ui::CUiDdx& dx) {
  dx.Bind(kComboPeriod, m_ComboPeriod);
  dx.Bind(kComboAssign, m_ComboAssign);
  dx.Bind(kComboDay, m_ComboDay);
  dx.Bind(kPickAssign, m_PickAssign);
  dx.Bind(kPickFrom, m_PickFrom);
  dx.Bind(kPickTo, m_PickTo);
  dx.Bind(kList, m_ListWork);
}

bool CDlgTabBraWorkTime::OnInitDialog() {
  InitLayout(g_rows, 3, g_controls, 12);
  for (const std::string& item : bra_rules::PeriodItems()) m_ComboPeriod.AddString(item.c_str());
  if (CGuiDataPool* pool = CZELUser::GetDataPool()) {
    subscribed_ = true;
    pool->Subscribe(ListOwner(&m_ListWork), &ApplyListCtrlInit, MdClassOf<ListCtrlInit>(), kListKey, 1, 0);
  }
  return true;
}

void CDlgTabBraWorkTime::Discard() {
  // Keeps a second call, such as the destructor's after OnDestroy, from unsubscribing again.
  if (!subscribed_) return;
  subscribed_ = false;
  if (CGuiDataPool* pool = CZELUser::GetDataPool()) pool->UnsubscribeAll(ListOwner(&m_ListWork));
}

// Matches the upper row of controls to the given schedule. The items of the assignment combo
// depend on the period, those of the day combo on period and assignment together, and ControlsFor
// decides which of these controls are shown.
void CDlgTabBraWorkTime::FillCombos(const BRAWorkTime& work) {
  const int32_t period = work.period;
  Refill(&m_ComboAssign, bra_rules::AssignItems(period), static_cast<int>(work.period_assgin));
  Refill(&m_ComboDay, bra_rules::DayItems(period, static_cast<int32_t>(work.period_assgin), CurrentYear()),
         static_cast<int>(work.period_assgin_other));
  const bra_rules::ShownControls shown = bra_rules::ControlsFor(period);
  GetDlgItem(kLabelAssign)->ShowWindow(shown.label ? ui::SW_SHOW : ui::SW_HIDE);
  m_ComboAssign.ShowWindow(shown.assign ? ui::SW_SHOW : ui::SW_HIDE);
  m_ComboDay.ShowWindow(shown.day ? ui::SW_SHOW : ui::SW_HIDE);
  m_PickAssign.ShowWindow(shown.picker ? ui::SW_SHOW : ui::SW_HIDE);
  m_ComboPeriod.SetCurSel(period >= 0 && period < m_ComboPeriod.GetCount() ? period : -1);
  if (shown.picker) {
    // With the picker shown, period_assgin is a point in time instead of an item index; 0 counts
    // as not set yet and starts the picker at the present time.
    const int32_t at = work.period_assgin != 0 ? static_cast<int32_t>(work.period_assgin) : base::LocalNow();
    SetPickerValue(&m_PickAssign, at);
  }
}

void CDlgTabBraWorkTime::SetView(const View_PopBRAutomation& view) {
  m_PickFrom.SetFormat(kHourPicture);
  m_PickTo.SetFormat(kHourPicture);
  m_PickAssign.SetFormat("yyy-MM-dd HH:mm");
  FillCombos(view.view_work_time);
  std::vector<std::vector<std::string>> rows;
  for (const BRAWorkTime& work : view.bra.vec_time_work) rows.push_back(bra_rules::RowTexts(work));
  FillRows(&m_ListWork, rows);
  // Checked against the rows just filled; -1 or an index past the end selects nothing here.
  if (view.idx_of_work_time >= 0 && view.idx_of_work_time < m_ListWork.GetItemCount())
    m_ListWork.SetItemState(view.idx_of_work_time, ui::LVIS_SELECTED, ui::LVIS_SELECTED);
}

// Gathers the raw state of every input control, hidden ones too, and leaves the checks and the
// conversion to bra_rules::ReadWorkTime.
const char* CDlgTabBraWorkTime::ReadWorkTime(BRAWorkTime* work) const {
  bra_rules::WorkTimeInput in;
  in.period = m_ComboPeriod.GetCurSel();
  in.assign = m_ComboAssign.GetCurSel();
  in.day = m_ComboDay.GetCurSel();
  in.from = PickerValue(m_PickFrom);
  in.to = PickerValue(m_PickTo);
  in.assigned = PickerValue(m_PickAssign);
  return bra_rules::ReadWorkTime(in, work);
}

bool CDlgTabBraWorkTime::OnCommand(int id, int code) {
  if (id == kComboPeriod && code == ui::CBN_SELCHANGE) {
    OnPeriodChanged(false);
  } else if (id == kComboAssign && code == ui::CBN_SELCHANGE) {
    // A new assignment takes the same path as a new period, since the day items depend on both.
    OnPeriodChanged(true);
  } else if (id == kBtnAdd || id == kBtnModify) {
    AddOrModify(id == kBtnAdd);
  } else if (id == kCmdBraDeleteRows) {
    DeleteSelected();
  } else {
    return CDlgBase::OnCommand(id, code);
  }
  return true;
}

bool CDlgTabBraWorkTime::OnNotify(int id, ui::UiNotify& notify) {
  if (id != kList) return CDlgBase::OnNotify(id, notify);
  if (notify.code == ui::NM_CLICK || notify.code == ui::NM_DBLCLK) {
    OnListClick();
  } else if (notify.code == ui::NM_RCLICK) {
    TrackBraTimeListMenu(this, &m_ListWork);
  } else {
    return false;
  }
  return true;
}

// Carries a combo choice into the view and brings the dependent choices back into range. With
// assignment_too false, the assignment already in the view is kept if the new period still offers
// that index.
void CDlgTabBraWorkTime::OnPeriodChanged(bool assignment_too) {
  IBraEditor* editor = EditorOfPage(this);
  if (editor == nullptr) return;
  View_PopBRAutomation view = editor->CollectView();
  BRAWorkTime& work = view.view_work_time;
  work.period = static_cast<BraPeriod>(m_ComboPeriod.GetCurSel());
  if (assignment_too) work.period_assgin = m_ComboAssign.GetCurSel();
  // A choice the new period does not offer (每月最后一天 for a week) would
  // leave nothing chosen and store a schedule that never fires: the
  // period's first item is chosen instead.
  const auto offered = static_cast<int32_t>(bra_rules::AssignItems(work.period).size());
  // With 7 items offered, an assignment of 9 becomes 0 and 6 stays. An empty list sets no upper
  // bound, so only a negative value is reset then.
  if (work.period_assgin < 0 || (offered > 0 && work.period_assgin >= offered)) work.period_assgin = 0;
  // Must come after the assignment is settled, because DayItems takes it as input.
  const auto days = static_cast<int32_t>(bra_rules::DayItems(work.period, work.period_assgin, CurrentYear()).size());
  if (work.period_assgin_other < 0 || (days > 0 && work.period_assgin_other >= days)) work.period_assgin_other = 0;
  editor->WriteView(view);
}

void CDlgTabBraWorkTime::AddOrModify(bool add) {
  IBraEditor* editor = EditorOfPage(this);
  if (editor == nullptr) return;
  View_PopBRAutomation view = editor->CollectView();
  BRAWorkTime work{};
  // A refusal ends the call before WriteView, so the editor's view stays as it was.
  if (const char* refusal = ReadWorkTime(&work)) {
    ui::UiMessageBox(this, refusal, "", platform::MB_OK);
    return;
  }
  auto& schedules = view.bra.vec_time_work;
  if (add) {
    schedules.push_back(work);
  } else if (view.idx_of_work_time >= 0 && static_cast<size_t>(view.idx_of_work_time) < schedules.size()) {
    schedules[static_cast<size_t>(view.idx_of_work_time)] = work;
  }
  // Also reached when 修改时段 has no valid row: no schedule is replaced then, but the entered values
  // still become view_work_time.
  view.view_work_time = work;
  editor->WriteView(view);
}

void CDlgTabBraWorkTime::OnListClick() {
  const std::vector<int> rows = SelectedRowsDescending(&m_ListWork);
  IBraEditor* editor = EditorOfPage(this);
  const View_PopBRAutomation* current = editor != nullptr ? editor->CurrentView() : nullptr;
  // Rows come highest first, so with rows 1 and 4 selected, 4 is used. A click on the row already
  // chosen stops here, so the stored schedule is not loaded over values being edited in the
  // controls. A null editor leaves current null and stops here too.
  if (rows.empty() || current == nullptr || rows.front() == current->idx_of_work_time) return;
  View_PopBRAutomation view = editor->CollectView();
  const auto row = static_cast<size_t>(rows.front());
  if (row >= view.bra.vec_time_work.size()) return;
  view.idx_of_work_time = rows.front();
  view.view_work_time = view.bra.vec_time_work[row];
  editor->WriteView(view);
}

void CDlgTabBraWorkTime::DeleteSelected() {
  IBraEditor* editor = EditorOfPage(this);
  const std::vector<int> rows = SelectedRowsDescending(&m_ListWork);
  if (editor == nullptr || rows.empty()) return;
  View_PopBRAutomation view = editor->CollectView();
  auto& schedules = view.bra.vec_time_work;
  // With idx_of_work_time 3, deleting rows 4 and 1 removes 4 first, which leaves the index alone,
  // then 1, which lowers it to 2. Going from the highest row down keeps the remaining row numbers
  // valid. Once the index is -1, no further row can change it.
  for (int row : rows) {
    if (static_cast<size_t>(row) >= schedules.size()) continue;
    schedules.erase(schedules.begin() + row);
    // The schedule 修改 changes stays the one the user chose: a deleted one
    // leaves none chosen, one below moves up with its row.
    if (row == view.idx_of_work_time) {
      view.idx_of_work_time = -1;
    } else if (row < view.idx_of_work_time) {
      --view.idx_of_work_time;
    }
  }
  editor->WriteView(view);
}

void AddDlgTabBraWorkTime() {
  using ui::UiItemKind;
  constexpr uint32_t kShown = ui::WS_VISIBLE | ui::WS_TABSTOP;
  ui::UiForm form{kFormId, "", 584, 260, ui::UiFormKind::kChild};
  // The assignment combo and its picker share one rectangle; FillCombos shows what the period
  // needs.
  form.items = {
      {kLabelPeriod, UiItemKind::kStatic, "主周期:", {8, 12, 80, 28}},
      {kComboPeriod, UiItemKind::kComboBox, "", {84, 8, 264, 32}, kShown | ui::CBS_DROPDOWNLIST},
      {kLabelAssign, UiItemKind::kStatic, "指定为:", {272, 12, 328, 28}},
      {kComboAssign, UiItemKind::kComboBox, "", {332, 8, 476, 32}, kShown | ui::CBS_DROPDOWNLIST, 1},
      {kPickAssign, UiItemKind::kDateTime, "", {332, 8, 476, 32}, kShown, 1},
      {kComboDay, UiItemKind::kComboBox, "", {480, 8, 576, 32}, kShown | ui::CBS_DROPDOWNLIST},
      {kLabelFrom, UiItemKind::kStatic, "工作时间从:", {8, 40, 80, 56}},
      {kPickFrom, UiItemKind::kDateTime, "", {84, 36, 236, 60}, kShown},
      {kLabelTo, UiItemKind::kStatic, "至:", {240, 40, 260, 56}},
      {kPickTo, UiItemKind::kDateTime, "", {264, 36, 416, 60}, kShown},
      {kBtnAdd, UiItemKind::kButton, "增加时段", {420, 36, 496, 60}, kShown},
      {kBtnModify, UiItemKind::kButton, "修改时段", {500, 36, 576, 60}, kShown},
      {kList, UiItemKind::kListView, "", {8, 68, 576, 252}, kShown | ui::LVS_SHOWSELALWAYS},
  };
  ui::UiFormCatalog::Add(form);
  RegisterDialogFactory(44, [] { return new CDlgTabBraWorkTime(); });
}
