/*
 * Shows a rule's excluded time spans as list rows and lets the user add one from two pickers or
 * delete the selected ones. The page keeps no spans of its own: SetView draws the list from the
 * view it gets, while AddSpan and DeleteSelected take a copy from the editor with CollectView,
 * change it and hand it back with WriteView. Row n of the list is element n of vec_time_exclude,
 * which deleting relies on. The pool subscription made in OnInitDialog lasts until Discard.
 */
#include "gui/rules/dlg_tab_bra_exclude_time.h"

#include <string>
#include <vector>

#include "biz_fa_src/pool/gui_data_pool.h"
#include "biz_fa_src/user/object/zel_user.h"
#include "gui/kit/dialog_factory.h"
#include "gui/rules/bra_tab_menu.h"
#include "gui/rules/bra_work_time_rules.h"
#include "gui/zel_gui_dis_func/lists/list_display.h"
#include "md/gui_src.h"
#include "ui/windows/ui_form.h"
#include "ui/windows/ui_modal_hook.h"

namespace {

constexpr int kFormId = 179;
constexpr int kLabelFrom = 1232;
constexpr int kPickFrom = 1221;
constexpr int kLabelTo = 1233;
constexpr int kPickTo = 1222;
constexpr int kBtnAdd = 1203;
constexpr int kList = 1073;
constexpr const char* kListKey = "CDlgTabBraExcludeTime::m_ListExclude";

LayoutRow g_rows[] = {{0, 0, 0}, {1, 0, 100}};
LayoutControl g_controls[] = {{0, kLabelFrom, 0, 0}, {0, kPickFrom, 0, 50}, {0, kLabelTo, 50, 0},
                              {0, kPickTo, 50, 50},  {0, kBtnAdd, 100, 0},  {1, kList, 0, 100}};

}  // namespace

CDlgTabBraExcludeTime::CDlgTabBraExcludeTime() : CDlgBase(kFormId, nullptr), m_ListExclude(kListKey, 23, 17) {}

CDlgTabBraExcludeTime::~CDlgTabBraExcludeTime() { Discard(); }

void CDlgTabBraExcludeTime::DoDataExchange(ui::CUiDdx& dx) {
  dx.Bind(kPickFrom, m_PickFrom);
  dx.Bind(kPickTo, m_PickTo);
  dx.Bind(kList, m_ListExclude);
}

bool CDlgTabBraExcludeTime::OnInitDialog() {
  // The counts 2 and 6 are the lengths of g_rows and g_controls and must change with them.
  InitLayout(g_rows, 2, g_controls, 6);
  if (CGuiDataPool* pool = CZELUser::GetDataPool()) {
    subscribed_ = true;
    pool->Subscribe(ListOwner(&m_ListExclude), &ApplyListCtrlInit, MdClassOf<ListCtrlInit>(), kListKey, 1, 0);
  }
  return true;
}

// Reached from the destructor, from OnDestroy and through the page interface; the flag lets the
// first call after subscribing do the work and turns later ones into no-ops.
void CDlgTabBraExcludeTime::Discard() {
  if (!subscribed_) return;
  subscribed_ = false;
  if (CGuiDataPool* pool = CZELUser::GetDataPool()) pool->UnsubscribeAll(ListOwner(&m_ListExclude));
}

void CDlgTabBraExcludeTime::SetView(const View_PopBRAutomation& view) {
  m_PickFrom.SetFormat("yyy-MM-dd HH:00");
  m_PickTo.SetFormat("yyy-MM-dd HH:00");
  std::vector<std::vector<std::string>> rows;
  // The stored end is one past the picked time, so one is taken off to show the end as picked.
  for (const BRAExcludeTime& span : view.bra.vec_time_exclude)
    rows.push_back({bra_rules::MinuteText(span.t_from), bra_rules::MinuteText(span.t_to - 1)});
  FillRows(&m_ListExclude, rows);
  GetDlgItem(kBtnAdd)->EnableWindow(!view.bra.vec_time_work.empty());
}

bool CDlgTabBraExcludeTime::OnCommand(int id, int code) {
  if (id == kBtnAdd) {
    AddSpan();
  } else if (id == kCmdBraDeleteRows) {
    DeleteSelected();
  } else {
    return CDlgBase::OnCommand(id, code);
  }
  return true;
}

bool CDlgTabBraExcludeTime::OnNotify(int id, ui::UiNotify& notify) {
  if (id != kList || notify.code != ui::NM_RCLICK) return CDlgBase::OnNotify(id, notify);
  TrackBraTimeListMenu(this, &m_ListExclude);
  return true;
}

void CDlgTabBraExcludeTime::AddSpan() {
  IBraEditor* editor = EditorOfPage(this);
  if (editor == nullptr) return;
  View_PopBRAutomation view = editor->CollectView();
  BRAExcludeTime span{};
  span.t_from = PickerValue(m_PickFrom);
  // Makes the end exclusive while the picked second still counts: with both pickers on 1000 the
  // span is 1000 to 1001 and is taken, while 1001 to 1000 gives 1001 twice and is refused below.
  span.t_to = PickerValue(m_PickTo) + 1;
  if (span.t_from >= span.t_to) {
    ui::UiMessageBox(this, "错误的排除时间段", "", platform::MB_OK);
    return;
  }
  // Neither sorted nor merged here: the rule table merges them on storing.
  view.bra.vec_time_exclude.push_back(span);
  editor->WriteView(view);
}

void CDlgTabBraExcludeTime::DeleteSelected() {
  IBraEditor* editor = EditorOfPage(this);
  const std::vector<int> rows = SelectedRowsDescending(&m_ListExclude);
  if (editor == nullptr || rows.empty()) return;
  View_PopBRAutomation view = editor->CollectView();
  auto& spans = view.bra.vec_time_exclude;
  // Rows come highest first, so an erase never shifts a row still to be handled: for rows 3 and 1,
  // element 3 goes first and element 1 is still in place. The cast turns a negative row into a
  // huge number, which the bound skips.
  for (int row : rows) {
    if (static_cast<size_t>(row) < spans.size()) spans.erase(spans.begin() + row);
  }
  editor->WriteView(view);
}

void AddDlgTabBraExcludeTime() {
  using ui::UiItemKind;
  constexpr uint32_t kShown = ui::WS_VISIBLE | ui::WS_TABSTOP;
  ui::UiForm form{kFormId, "", 584, 260, ui::UiFormKind::kChild};
  form.items = {
      {kLabelFrom, UiItemKind::kStatic, "排除时间从:", {8, 12, 80, 28}},
      {kPickFrom, UiItemKind::kDateTime, "", {84, 8, 236, 32}, kShown},
      {kLabelTo, UiItemKind::kStatic, "至:", {240, 12, 260, 28}},
      {kPickTo, UiItemKind::kDateTime, "", {264, 8, 416, 32}, kShown},
      {kBtnAdd, UiItemKind::kButton, "增加该为【排除时间段】", {420, 8, 576, 32}, kShown},
      {kList, UiItemKind::kListView, "", {8, 40, 576, 252}, kShown | ui::LVS_SHOWSELALWAYS},
  };
  ui::UiFormCatalog::Add(form);
  RegisterDialogFactory(45, [] { return new CDlgTabBraExcludeTime(); });
}
