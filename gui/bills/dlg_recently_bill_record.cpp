/*
 * Shows bill records narrowed by person, account, category, project and time, either singly or
 * summed by day, month, quarter, half year or year. A changed control leads to Recompute, which
 * collects the condition and hands it to the user object; the resulting View_QuickSummary comes
 * back through the data pool to OnViewChanged, which sets the controls and picks the visible view.
 * The rows reach the lists through pool subscriptions of their own. The subscriptions must
 * therefore exist before the first Recompute, and the destructor withdraws them while the controls
 * are still alive.
 */
#include "gui/bills/dlg_recently_bill_record.h"

#include <iterator>
#include <memory>

#include "base/time/local_now.h"
#include "biz_fa_src/pool/gui_data_pool.h"
#include "biz_fa_src/user/object/zel_user.h"
#include "gui/controls/helpers/ctrl_helper.h"
#include "gui/kit/dialog_factory.h"
#include "gui/kit/gui_resources.h"
#include "gui/zel_gui_dis_func/lists/bill_list_commands.h"
#include "gui/zel_gui_dis_func/lists/list_display.h"
#include "gui/zel_gui_dis_func/pages/quick_stat_detail_dialog.h"
#include "md/gui_src.h"
#include "ui/controls/ui_menu.h"
#include "ui/lists/ui_list_view.h"
#include "ui/windows/ui_form.h"
#include "ui/windows/ui_modal_hook.h"
#include "ui/windows/ui_sys.h"

namespace {

constexpr int kFormId = 146;
constexpr const char* kViewName = "View_QuickSummary";

enum : int {
  kComboMode = 1019,
  kComboPerson = 1177,
  kComboAccount = 1178,
  kComboBillType = 1035,
  kComboProject = 1036,
  kComboBtRange = 1276,
  kComboPrjRange = 1277,
  kCheckTime = 1067,
  kTimeFrom = 1214,
  kTimeTo = 1215,
  kLinkDetail = 1292,
  kTextCondition = 1285,
  kIdBillList = 1041,
  kIdDayList = 1070,
  kIdMonthList = 1071,
  kIdQuarterList = 1174,
  kIdHalfYearList = 1175,
  kIdYearList = 1073,
  kChart = 1179,
};

// Menu 166, the context menu of the sum lists.
constexpr int kMenuSumList = 166;
constexpr int kCmdChart = 32772;      // no action
constexpr int kCmdMarkLarge = 32773;  // not finished: says so

// The lists of the modes, in the order of the mode combo's items.
struct ModeList {
  int32_t list_type;
  int id;
  // Names the list in its constructor and is also the key its layout and rows are subscribed
  // under, so both uses have to take it from this table.
  const char* key;
};
// The row index carries meaning: it is the mode combo's selection, the constructor's choice of key
// and type for each list, and the index into the fills and types of OnInitDialog. Row 0 has to
// stay the bill list, which OnInitDialog subscribes differently from the sums.
constexpr ModeList kModes[] = {
    {CDlgRecentlyBillRecord::kListDetail, kIdBillList, "CDlgRecentlyBillRecord::m_ListBillRecord"},
    {CDlgRecentlyBillRecord::kListDay, kIdDayList, "CDlgRecentlyBillRecord::m_ListDaySummary"},
    {CDlgRecentlyBillRecord::kListMonth, kIdMonthList, "CDlgRecentlyBillRecord::m_ListMonthSummary"},
    {CDlgRecentlyBillRecord::kListQuarter, kIdQuarterList, "CDlgRecentlyBillRecord::m_ListQuarterSummary"},
    {CDlgRecentlyBillRecord::kListHalfYear, kIdHalfYearList, "CDlgRecentlyBillRecord::m_ListHalfYearSummary"},
    {CDlgRecentlyBillRecord::kListYear, kIdYearList, "CDlgRecentlyBillRecord::m_ListYearSummary"},
};

// Parallel to kModes: "按月统计" at index 2 belongs to kListMonth, also at index 2.
constexpr const char* kModeTexts[] = {"明细账目", "按天统计", "按月统计", "按季度统计", "按半年统计", "按年统计"};
// The position of a text is the numeric value of the filter's bt_range, because OnViewChanged
// casts that value straight to a combo index. kPrjRangeTexts pairs with project_range in the same
// way.
constexpr const char* kBtRangeTexts[] = {"本类别+所有子孙类别", "本类别+直接子类别", "仅仅本类别"};
constexpr const char* kPrjRangeTexts[] = {"本项目+所有子孙项目", "本项目+直接子项目", "仅仅本项目"};

LayoutRow g_rows[] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 100}};
// Of the views only the bill list, 1041, is laid out here. The five sum lists and the chart have
// no entry; PlaceViewsOnList gives them the bill list's rectangle.
LayoutControl g_controls[] = {
    {0, 1120, 0, 0}, {0, 1019, 0, 0}, {0, 1112, 0, 0}, {0, 1177, 0, 0},   {0, 1113, 0, 0},
    {0, 1178, 0, 0}, {0, 1292, 0, 0}, {1, 1107, 0, 0}, {1, 1035, 0, 0},   {1, 1106, 0, 0},
    {1, 1036, 0, 0}, {1, 1067, 0, 0}, {1, 1214, 0, 0}, {2, 1217, 0, 0},   {2, 1215, 0, 0},
    {2, 1276, 0, 0}, {2, 1277, 0, 0}, {3, 1255, 0, 0}, {3, 1285, 0, 100}, {4, 1041, 0, 100},
};

// May be null, so both users of it, OnInitDialog and the destructor, test it first.
CGuiDataPool* Pool() { return CZELUser::GetDataPool(); }

// A pick in either tree picker recomputes its page.
void OnTreePicked(CCheckComboBox* combo) {
  // The callback gets just the combo, so the page is found as its parent; a parent of another
  // class is ignored.
  if (auto* page = dynamic_cast<CDlgRecentlyBillRecord*>(combo->GetParent())) page->Recompute();
}

const ui::UiMenuDef& SumListMenu() {
  // Built on the first call and reused for later pop-ups. The commands sit one level down, under
  // "sum list", which is why ShowSumListMenu tracks submenu 0.
  static const ui::UiMenuDef menu{
      kMenuSumList,
      "",
      0,
      {{0, "sum list", 0, {{kCmdChart, "数据转换图形 Ctrl + D", 0, {}}, {kCmdMarkLarge, "标记出大值", 0, {}}}}}};
  return menu;
}

}  // namespace

CDlgRecentlyBillRecord::CDlgRecentlyBillRecord(ui::CUiWindow* parent)
    : CDlgBase(kFormId, parent),
      m_ComboPerson(g_GuiResourcesPtr),
      m_ComboAccount(g_GuiResourcesPtr),
      m_ListBillRecord(kModes[0].key, 23, kModes[0].list_type),
      m_ListDaySummary(kModes[1].key, 23, kModes[1].list_type),
      m_ListMonthSummary(kModes[2].key, 23, kModes[2].list_type),
      m_ListQuarterSummary(kModes[3].key, 23, kModes[3].list_type),
      m_ListHalfYearSummary(kModes[4].key, 23, kModes[4].list_type),
      m_ListYearSummary(kModes[5].key, 23, kModes[5].list_type) {}

CDlgRecentlyBillRecord::~CDlgRecentlyBillRecord() {
  CGuiDataPool* pool = Pool();
  if (pool == nullptr) return;
  // The owners must be the very pointers given to Subscribe. The page is cast to IViewChangeSink
  // before it becomes a void pointer because, with several base classes, that part of the object
  // can have another address than `this`.
  for (void* owner : {static_cast<void*>(static_cast<IViewChangeSink*>(this)), static_cast<void*>(&m_ComboPerson),
                      static_cast<void*>(&m_ComboAccount), static_cast<void*>(&m_ComboProject),
                      static_cast<void*>(&m_ComboBillType)}) {
    pool->UnsubscribeAll(owner);
  }
  // ListOwner turns a list into its owner pointer both here and when subscribing, so the two
  // match.
  for (const ModeList& mode : kModes) pool->UnsubscribeAll(ListOwner(ListOfType(mode.list_type)));
}

void CDlgRecentlyBillRecord::DoDataExchange(ui::CUiDdx& dx) {
  dx.Bind(kComboMode, m_ComboMode);
  dx.Bind(kComboPerson, m_ComboPerson);
  dx.Bind(kComboAccount, m_ComboAccount);
  dx.Bind(kLinkDetail, m_LinkDetail);
  dx.Bind(kComboBillType, m_ComboBillType);
  dx.Bind(kComboProject, m_ComboProject);
  dx.Bind(kCheckTime, m_CheckTime);
  dx.Bind(kTimeFrom, m_TimeFrom);
  dx.Bind(kTimeTo, m_TimeTo);
  dx.Bind(kComboBtRange, m_ComboBtRange);
  dx.Bind(kComboPrjRange, m_ComboPrjRange);
  dx.Bind(kTextCondition, m_TextCondition);
  dx.Bind(kIdBillList, m_ListBillRecord);
  dx.Bind(kIdDayList, m_ListDaySummary);
  dx.Bind(kIdMonthList, m_ListMonthSummary);
  dx.Bind(kIdQuarterList, m_ListQuarterSummary);
  dx.Bind(kIdHalfYearList, m_ListHalfYearSummary);
  dx.Bind(kIdYearList, m_ListYearSummary);
  dx.Bind(kChart, m_Chart);
}

bool CDlgRecentlyBillRecord::OnInitDialog() {
  InitLayout(g_rows, static_cast<int>(std::size(g_rows)), g_controls, static_cast<int>(std::size(g_controls)));
  for (const char* text : kModeTexts) m_ComboMode.AddString(text);
  for (const char* text : kBtRangeTexts) m_ComboBtRange.AddString(text);
  for (const char* text : kPrjRangeTexts) m_ComboPrjRange.AddString(text);
  // The link opens nothing itself; its click arrives in OnCommand, which runs the condition
  // pop-up.
  m_LinkDetail.SetOpenOnClick(false);
  m_LinkDetail.SetBkColor(kDlgBackground);
  for (ui::CUiDateTime* picker : {&m_TimeFrom, &m_TimeTo}) {
    picker->SetFormat("yyy-MM-dd HH:00");
    picker->EnableWindow(false);
  }
  // Until the person sets them, a time range is today's.
  const int32_t now = base::LocalNow();
  // The remainder is the number of seconds since local midnight: a now of 200000 leaves 27200, so
  // today is 172800.
  const int32_t today = now - now % 86400;
  CCtrlHelper::SetDateTimeLocal(m_TimeFrom, today);
  // The last picker step that still lies within today, as today + 86400 would already be tomorrow.
  CCtrlHelper::SetDateTimeLocal(m_TimeTo, today + 86400 - kPickerStep);
  CGuiDataPool* pool = Pool();
  if (pool != nullptr) {
    pool->Subscribe(static_cast<IViewChangeSink*>(this), &ForwardViewQuickSummary, MdClassOf<View_QuickSummary>(),
                    kViewName, 1, 0);
    pool->Subscribe(&m_ComboPerson, &FillPersonPicker, MdClassOf<VEC_AccPerson>(), "VEC_AccPerson", 1, 0);
    pool->Subscribe(&m_ComboAccount, &FillAccountPicker, MdClassOf<VEC_AccountingAccount>(), "VEC_AccountingAccount", 1,
                    0);
    pool->Subscribe(&m_ComboProject, &FillProjectPicker, MdClassOf<VEC_ProjectInfo>(), "VEC_ProjectInfo", 1, 0);
    pool->Subscribe(&m_ComboBillType, &FillCategoryPicker, MdClassOf<VEC_BillType>(), "VEC_BillType", 1, 0);
    // Both arrays follow the order of kModes. Each fill function has to stand at the same index as
    // the type it reads, so a new mode needs an entry in all three places.
    const GuiDisplayFn fills[] = {&FillBillRecordList,     &FillDaySummaryList,      &FillMonthSummaryList,
                                  &FillQuarterSummaryList, &FillHalfYearSummaryList, &FillYearSummaryList};
    const MdClassDef* types[] = {MdClassOf<VEC_BillRecord>(),          MdClassOf<VEC_DaySummaryBase>(),
                                 MdClassOf<VEC_MonthSummaryBase>(),    MdClassOf<VEC_QuarterSummaryBase>(),
                                 MdClassOf<VEC_HalfYearSummaryBase>(), MdClassOf<VEC_YearSummaryBase>()};
    for (size_t i = 0; i < std::size(kModes); ++i) {
      void* owner = ListOwner(ListOfType(kModes[i].list_type));
      // A list has two subscriptions under one key, told apart by their type: its column layout
      // and its rows.
      pool->Subscribe(owner, &ApplyListCtrlInit, MdClassOf<ListCtrlInit>(), kModes[i].key, 1, 0);
      // The sums are filled only by the user object's statistics.
      pool->Subscribe(owner, fills[i], types[i], kModes[i].key, i == 0 ? 1 : 0, 0);
    }
  }
  // The tree pickers report through this callback, which is why their ids do not appear in
  // OnCommand.
  m_ComboBillType.SetNotify(&OnTreePicked);
  m_ComboProject.SetNotify(&OnTreePicked);
  // Both reach combos start at index 0, the whole subtree, before the condition is first
  // collected. The mode combo gets no selection here, because OnViewChanged sets it from the view.
  m_ComboBtRange.SetCurSel(0);
  m_ComboPrjRange.SetCurSel(0);
  // Comes after the subscriptions, since the answer reaches the page through the pool.
  Recompute();
  // The form gives the views one common place, but the layout can move the bill list, so the
  // others are aligned with it once at the start too.
  PlaceViewsOnList();
  return true;
}

void CDlgRecentlyBillRecord::Recompute() {
  // Without a current user there is nothing to compute from, and the page stays as it is.
  if (g_curUser == nullptr) return;
  View_QuickSummary request = CollectCondition();
  // Changes no view itself: the lists and controls follow when the pool delivers the new view.
  g_curUser->set_view_quick_sum(&request);
}

void CDlgRecentlyBillRecord::OnViewChanged(const void* data) {
  // The cast relies on OnInitDialog having subscribed this sink for View_QuickSummary and no other
  // type.
  const auto& view = *static_cast<const View_QuickSummary*>(data);
  // These three copies, not the controls, feed the condition pop-up, so it describes the view that
  // was last delivered.
  shown_filter_ = view.filter;
  shown_list_type_ = view.list_type;
  shown_chart_ = view.b_show_chart;
  m_TimeFrom.SetFormat("yyy-MM-dd HH:00");
  m_TimeTo.SetFormat("yyy-MM-dd HH:00");
  m_ComboBtRange.SetCurSel(static_cast<int>(view.filter.bt_range));
  m_ComboPrjRange.SetCurSel(static_cast<int>(view.filter.project_range));
  // Two zero bounds mean no time range; one bound other than zero is enough to tick the box and
  // enable both pickers.
  const bool timed = view.filter.t_from != 0 || view.filter.t_to != 0;
  m_CheckTime.SetCheck(timed ? ui::BST_CHECKED : ui::BST_UNCHECKED);
  if (timed) {
    // A field that makes the condition's bound already keeps what was
    // typed (an end at 00:00 and one at 23:00 both count the day whole);
    // another shows the hours the condition was made of.
    const int32_t from = view.filter.t_from, to = view.filter.t_to;
    // Rounds down to a whole picker step: with a step of 3600, a bound of 7300 would be shown as
    // 7200.
    if (CCtrlHelper::GetWindowTime(m_TimeFrom) != from)
      CCtrlHelper::SetDateTimeLocal(m_TimeFrom, from - from % kPickerStep);
    // The condition holds the last second that counts, not a picker position. The picker's time is
    // therefore converted before it is compared, and ShownEnd converts the bound back for display.
    if (LastSecondOfEnd(CCtrlHelper::GetWindowTime(m_TimeTo)) != to)
      CCtrlHelper::SetDateTimeLocal(m_TimeTo, ShownEnd(to));
  }
  m_TimeFrom.EnableWindow(timed);
  m_TimeTo.EnableWindow(timed);
  if (view.b_show_chart) {
    // Has to precede showing the chart, because ShowOnly hides the chart along with the lists.
    ShowOnly(nullptr);
    m_Chart.ShowWindow(ui::SW_SHOW);
    return;
  }
  // A list type that is not in kModes gives null here, which hides the six lists and the chart and
  // leaves the mode combo unchanged.
  ShowOnly(ListOfType(view.list_type));
  for (size_t i = 0; i < std::size(kModes); ++i) {
    if (kModes[i].list_type == view.list_type) m_ComboMode.SetCurSel(static_cast<int>(i));
  }
  m_TextCondition.SetWindowText(ConditionText(view.filter, view.list_type).c_str());
}

void CDlgRecentlyBillRecord::ShowOnly(CDataListCtrl* shown) {
  m_Chart.ShowWindow(ui::SW_HIDE);
  // The others are hidden before the wanted list appears, as they share one rectangle. That list
  // is left out of the hiding, so one already on view is not hidden and shown again.
  for (const ModeList& mode : kModes) {
    CDataListCtrl* list = ListOfType(mode.list_type);
    if (list != shown) list->ShowWindow(ui::SW_HIDE);
  }
  if (shown != nullptr) shown->ShowWindow(ui::SW_SHOW);
}

// The cases cover each type in kModes, so loops over that table use the result without a null
// test. Another value, such as one from a delivered view, can give null.
CDataListCtrl* CDlgRecentlyBillRecord::ListOfType(int32_t list_type) {
  switch (list_type) {
    case kListDetail: return &m_ListBillRecord;
    case kListDay: return &m_ListDaySummary;
    case kListMonth: return &m_ListMonthSummary;
    case kListQuarter: return &m_ListQuarterSummary;
    case kListHalfYear: return &m_ListHalfYearSummary;
    case kListYear: return &m_ListYearSummary;
    default: return nullptr;
  }
}

// Null for the bill list as well as for ids that are no list, so drilling down and the sum menu
// are limited to the five sum lists.
CDataListCtrl* CDlgRecentlyBillRecord::SumListOfId(int id) {
  for (const ModeList& mode : kModes) {
    if (mode.id == id && mode.list_type != kListDetail) return ListOfType(mode.list_type);
  }
  return nullptr;
}

void CDlgRecentlyBillRecord::OnTimeRangeClicked() {
  const bool timed = m_CheckTime.GetCheck() == ui::BST_CHECKED;
  // The pickers react at once; OnViewChanged sets their state again from the condition that comes
  // back.
  m_TimeFrom.EnableWindow(timed);
  m_TimeTo.EnableWindow(timed);
  Recompute();
}

void CDlgRecentlyBillRecord::ShowSumListMenu() {
  ui::CUiMenu menu;
  menu.LoadMenu(SumListMenu());
  const ui::UiPoint at = ui::UiSys::GetCursorPos();
  // The page is passed as the menu's owner, so a chosen command arrives in its OnCommand. The
  // cursor position is already in screen coordinates, as the pop-up needs.
  menu.GetSubMenu(0)->TrackPopupMenu(ui::TPM_LEFTALIGN | ui::TPM_LEFTBUTTON, at.x, at.y, this);
}

// The condition pop-up lives in another area: it is made by its id and
// run through the interface it implements.
void CDlgRecentlyBillRecord::ShowConditionDetail() {
  // Owned here and deleted on return. If the dialog made does not implement the interface, the
  // cast gives null and the click does nothing.
  std::unique_ptr<CDlgBase> dialog(NewDialogById(kDlgQuickStatDetail));
  if (auto* detail = dynamic_cast<IQuickStatDetailDialog*>(dialog.get())) {
    // A local copy stays the same even if OnViewChanged assigns shown_filter_ while the pop-up
    // runs.
    const QuickSummaryFilter filter = shown_filter_;
    detail->RunQuickStatDetail(filter, shown_list_type_, shown_chart_, this);
  }
}

// Returns true for the page's own ids even when the code calls for no action, so CDlgBase sees
// only the rest. The combos react to a changed selection alone; merely opening one computes
// nothing.
bool CDlgRecentlyBillRecord::OnCommand(int id, int code) {
  switch (id) {
    case kComboMode:
    case kComboPerson:
    case kComboAccount:
    case kComboBtRange:
    case kComboPrjRange:
      if (code == ui::CBN_SELCHANGE) Recompute();
      return true;
    case kCheckTime:
      if (code == ui::BN_CLICKED) OnTimeRangeClicked();
      return true;
    case kLinkDetail: ShowConditionDetail(); return true;
    case kCmdChart: return true;
    case kCmdMarkLarge: ui::UiMessageBox(this, "智能标记大值，还未完成", "", platform::MB_OK); return true;
    // The three bill list commands act on m_ListBillRecord whichever view is showing.
    case kCmdBillListFieldSel: OnBillListOptionsDialog(this, &m_ListBillRecord); return true;
    case kCmdBillListShowColor: OnBillListToggleOption(this, &m_ListBillRecord); return true;
    case kCmdBillListDelete: OnBillListDeleteSelected(this, &m_ListBillRecord); return true;
    default: return CDlgBase::OnCommand(id, code);
  }
}

bool CDlgRecentlyBillRecord::OnNotify(int id, ui::UiNotify& notify) {
  // A date change recomputes, yet the notification is still reported as not handled.
  if (id == kTimeFrom || id == kTimeTo) {
    if (notify.code == ui::DTN_DATETIMECHANGE) Recompute();
    return false;
  }
  // Tested before SumListOfId, which answers null for the bill list and would end the method
  // without handling it.
  if (id == kIdBillList) {
    if (notify.code == ui::NM_DBLCLK) OnBillListDblClk(&m_ListBillRecord);
    if (notify.code == ui::NM_RCLICK) OnBillListRClick(this, &m_ListBillRecord);
    return notify.code == ui::NM_DBLCLK || notify.code == ui::NM_RCLICK;
  }
  CDataListCtrl* sums = SumListOfId(id);
  if (sums == nullptr) return false;
  if (notify.code == ui::NM_DBLCLK) DrillDown(sums);
  if (notify.code == ui::NM_RCLICK) ShowSumListMenu();
  return notify.code == ui::NM_DBLCLK || notify.code == ui::NM_RCLICK;
}

void CDlgRecentlyBillRecord::OnSize(int cx, int cy) {
  // The base class goes first so that the layout has moved the bill list before its rectangle is
  // copied.
  CDlgBase::OnSize(cx, cy);
  PlaceViewsOnList();
}

// The sum lists and the chart share the rectangle of the bill list, which
// the layout moves.
void CDlgRecentlyBillRecord::PlaceViewsOnList() {
  // Without a bill list window there is no rectangle to copy, so a size change that early does
  // nothing.
  if (!m_ListBillRecord.IsWindow()) return;
  const ui::UiRect screen = m_ListBillRecord.GetWindowRect();
  // Converts the corner to client coordinates and keeps the size. With the client area starting at
  // (106, 100) on the screen, a list at (110, 240)-(590, 488) has its corner at (4, 140), is 480
  // by 248, and gives (4, 140)-(484, 388).
  const ui::UiPoint top_left = ScreenToClient({screen.left, screen.top});
  const ui::UiRect rect{top_left.x, top_left.y, top_left.x + screen.right - screen.left,
                        top_left.y + screen.bottom - screen.top};
  for (const ModeList& mode : kModes) {
    CDataListCtrl* list = ListOfType(mode.list_type);
    if (list == &m_ListBillRecord || !list->IsWindow()) continue;
    // Moved without a repaint, since at most one of these lists is on view; that one is
    // invalidated afterwards.
    list->MoveWindow(rect, false);
    if (list->IsWindowVisible()) list->Invalidate();
  }
  if (m_Chart.IsWindow()) m_Chart.Reposition(rect, m_Chart.IsWindowVisible());
}

void AddDlgRecentlyBillRecord() {
  using ui::UiItemKind;
  const uint32_t shown = ui::WS_VISIBLE;
  const uint32_t tab = ui::WS_VISIBLE | ui::WS_TABSTOP;
  const uint32_t drop = tab | ui::CBS_DROPDOWNLIST;
  const uint32_t styled = drop | ui::CBS_OWNERDRAWFIXED | ui::CBS_HASSTRINGS;
  // The common starting rectangle of the seven views. Only the bill list starts visible;
  // OnViewChanged shows another when the view asks for it.
  const ui::UiRect list{4, 140, 484, 388};
  constexpr int kViews = 1;  // the six lists and the chart share one place
  ui::UiForm form{kFormId, "快速统计", 488, 392, ui::UiFormKind::kChild};
  form.items = {
      {-1, UiItemKind::kButton, "数据过滤", {4, 2, 484, 108}, shown | ui::BS_GROUPBOX},
      {1120, UiItemKind::kStatic, "统计方式:", {12, 24, 72, 40}, shown},
      // The mode and project-reach boxes are wide enough for their longest
      // choices, "按季度统计" and "本项目+所有子孙项目".
      {kComboMode, UiItemKind::kComboBox, "", {72, 20, 160, 44}, drop},
      {1112, UiItemKind::kStatic, "人员:", {164, 24, 200, 40}, shown},
      {kComboPerson, UiItemKind::kComboBox, "", {200, 20, 284, 44}, styled},
      {1113, UiItemKind::kStatic, "账户:", {288, 24, 324, 40}, shown},
      {kComboAccount, UiItemKind::kComboBox, "", {324, 20, 392, 44}, styled},
      // As wide and high as the link makes itself for its text, so a page
      // laid out at its smallest holds it whole.
      {kLinkDetail, UiItemKind::kStatic, "查看参数明细", {396, 24, 483, 42}, shown | ui::SS_NOTIFY},
      {1107, UiItemKind::kStatic, "科目:", {12, 52, 48, 68}, shown},
      {kComboBillType, UiItemKind::kButton, "", {48, 48, 156, 72}, tab},
      {1106, UiItemKind::kStatic, "项目:", {164, 52, 200, 68}, shown},
      {kComboProject, UiItemKind::kButton, "", {200, 48, 300, 72}, tab},
      {kCheckTime, UiItemKind::kButton, "开始:", {308, 50, 360, 70}, tab | ui::BS_AUTOCHECKBOX},
      {kTimeFrom, UiItemKind::kDateTime, "", {360, 48, 480, 72}, tab},
      {kComboBtRange, UiItemKind::kComboBox, "", {12, 76, 156, 100}, drop},
      {kComboPrjRange, UiItemKind::kComboBox, "", {164, 76, 308, 100}, drop},
      {1217, UiItemKind::kStatic, "截止:", {320, 80, 356, 96}, shown},
      {kTimeTo, UiItemKind::kDateTime, "", {360, 76, 480, 100}, tab},
      {1255, UiItemKind::kStatic, "当前统计条件是：", {4, 116, 108, 132}, 0},
      {kTextCondition, UiItemKind::kStatic, "", {108, 116, 484, 132}, 0},
      {kIdBillList, UiItemKind::kListView, "", list, tab | ui::LVS_SHOWSELALWAYS, kViews},
      {kIdDayList, UiItemKind::kListView, "", list, ui::WS_TABSTOP, kViews},
      {kIdMonthList, UiItemKind::kListView, "", list, ui::WS_TABSTOP, kViews},
      {kIdQuarterList, UiItemKind::kListView, "", list, ui::WS_TABSTOP, kViews},
      {kIdHalfYearList, UiItemKind::kListView, "", list, ui::WS_TABSTOP, kViews},
      {kIdYearList, UiItemKind::kListView, "", list, ui::WS_TABSTOP, kViews},
      {kChart, UiItemKind::kStatic, "", list, 0, kViews},
  };
  ui::UiFormCatalog::Add(form);
  // The factory hands out a plain pointer from new, so the caller has to take ownership, as
  // ShowConditionDetail does with its own dialog.
  RegisterDialogFactory(33, [] { return new CDlgRecentlyBillRecord(nullptr); });
}
