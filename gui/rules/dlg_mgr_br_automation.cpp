/*
 * Shows the bill rules in a list page and carries out the commands of its context menu. The data
 * pool feeds the list: OnInitDialog subscribes the column layout and the rules under one key, and
 * the destructor removes the subscriptions. Edit and delete resolve the selected row to a rule by
 * its id, looked up in the rules the pool holds at that moment. New and edit both go through
 * RunEditor, which compares the rule ids before and after to find and mark a newly stored rule.
 */
#include "gui/rules/dlg_mgr_br_automation.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "biz_fa_src/pool/gui_data_pool.h"
#include "biz_fa_src/user/object/zel_user.h"
#include "gui/kit/dialog_factory.h"
#include "gui/rules/bra_editor_launch.h"
#include "gui/zel_gui_dis_func/lists/cell_text.h"
#include "gui/zel_gui_dis_func/lists/field_sel_dialog.h"
#include "gui/zel_gui_dis_func/lists/list_display.h"
#include "gui/zel_gui_dis_func/pages/user_call_result.h"
#include "md/accounting_dto.h"
#include "md/gui_src.h"
#include "ui/windows/ui_form.h"
#include "ui/windows/ui_sys.h"

namespace {

constexpr int kFormId = 176;
constexpr int kListId = 1206;
constexpr const char* kListKey = "CDlgMgrBRAutomation::m_ListBRAutomation";
constexpr int kListType = 23;

LayoutRow g_rows[] = {{0, 0, 100}};
LayoutControl g_controls[] = {{0, kListId, 0, 100}};

}  // namespace

const ui::UiMenuDef& RuleListMenu() {
  static const ui::UiMenuDef menu{kMenuRuleList,
                                  "",
                                  0,
                                  {{0,
                                    "pop automation",
                                    0,
                                    {{kCmdRuleNew, "新增", 0, {}},
                                     {kCmdRuleEdit, "修改", 0, {}},
                                     {kCmdRuleDelete, "删除     ", 0, {}},
                                     {kCmdRuleFieldSel, "字段选择器", 0, {}}}}}};
  return menu;
}

CDlgMgrBRAutomation::CDlgMgrBRAutomation() : CDlgBase(kFormId, nullptr), m_ListBRAutomation(kListKey, 23, kListType) {}

CDlgMgrBRAutomation::~CDlgMgrBRAutomation() {
  // The body of a destructor runs before the members are destroyed, so the pool forgets the list
  // while it still exists. The pool may already be gone, hence the test.
  if (CGuiDataPool* pool = CZELUser::GetDataPool()) pool->UnsubscribeAll(ListOwner(&m_ListBRAutomation));
}

void CDlgMgrBRAutomation::DoDataExchange(ui::CUiDdx& dx) { dx.Bind(kListId, m_ListBRAutomation); }

bool CDlgMgrBRAutomation::OnInitDialog() {
  InitLayout(g_rows, 1, g_controls, 1);
  if (CGuiDataPool* pool = CZELUser::GetDataPool()) {
    // The same owner pointer must be used in the destructor and in Rules(), since the pool finds
    // the subscription by it.
    void* owner = ListOwner(&m_ListBRAutomation);
    pool->Subscribe(owner, &ApplyListCtrlInit, MdClassOf<ListCtrlInit>(), kListKey, 1, 0);
    pool->Subscribe(owner, &FillAutomationList, MdClassOf<VEC_BRAutomation>(), kListKey, 1, 0);
  }
  return true;
}

bool CDlgMgrBRAutomation::OnNotify(int id, ui::UiNotify& notify) {
  if (id != kListId) return CDlgBase::OnNotify(id, notify);
  if (notify.code == ui::NM_RCLICK) {
    OnListRClick();
    return true;
  }
  if (notify.code == ui::NM_DBLCLK) {
    OnEditRule();
    return true;
  }
  // Other list notifications are reported as unhandled here and do not go to the base class.
  return false;
}

bool CDlgMgrBRAutomation::OnCommand(int id, int code) {
  switch (id) {
    case kCmdRuleNew: OnNewRule(); return true;
    case kCmdRuleEdit: OnEditRule(); return true;
    case kCmdRuleDelete: OnDeleteRule(); return true;
    case kCmdRuleFieldSel: OnFieldSelector(); return true;
    default: return CDlgBase::OnCommand(id, code);
  }
}

void CDlgMgrBRAutomation::OnListRClick() {
  ui::CUiMenu menu;
  menu.LoadMenu(RuleListMenu());
  ui::CUiMenu* popup = menu.GetSubMenu(0);
  // This greys by the selection at the moment of opening. The handlers check again, because a
  // double click reaches OnEditRule without passing the menu.
  if (m_ListBRAutomation.GetNextItem(-1, ui::LVNI_SELECTED) < 0) {
    popup->EnableMenuItem(kCmdRuleEdit, ui::MF_GRAYED | ui::MF_DISABLED);
    popup->EnableMenuItem(kCmdRuleDelete, ui::MF_GRAYED | ui::MF_DISABLED);
  }
  const ui::UiPoint at = ui::UiSys::GetCursorPos();
  // The page is the menu's owner, so the chosen command arrives in OnCommand.
  popup->TrackPopupMenu(ui::TPM_LEFTALIGN | ui::TPM_LEFTBUTTON, at.x, at.y, this);
}

void CDlgMgrBRAutomation::OnNewRule() { RunEditor(nullptr); }

// The result points into the pool's own record. Callers fetch it again, or copy what they need,
// when the rules may have changed in between.
const std::vector<BRAutomation>* CDlgMgrBRAutomation::Rules() {
  CGuiDataPool* pool = CZELUser::GetDataPool();
  const auto* rules = pool != nullptr ? static_cast<const VEC_BRAutomation*>(pool->GetSubscribedData(
                                            ListOwner(&m_ListBRAutomation), MdClassOf<VEC_BRAutomation>(), kListKey))
                                      : nullptr;
  return rules != nullptr ? &rules->vec_bra : nullptr;
}

// The editor's 新增 (of a new rule, or of a copy of the one edited) leaves
// the rule it stored marked, so 修改 and 删除 act on it next.
void CDlgMgrBRAutomation::RunEditor(const BRAutomation* rule) {
  // Ids are kept by value, because the pool's vector can change while the editor runs.
  std::vector<int32_t> before;
  if (const auto* rules = Rules()) {
    for (const BRAutomation& listed : *rules) before.push_back(listed.id);
  }
  if (RunRuleEditor(rule) != ui::IDOK) return;
  // Fetched anew: the pointer from before the editor ran may no longer be valid.
  const auto* rules = Rules();
  if (rules == nullptr) return;
  for (const BRAutomation& listed : *rules) {
    // Known ids are passed over: with {1, 2, 3} before and {1, 2, 3, 4} after, rule 4 is marked.
    // After a plain edit no id is new, so the loop ends and the selection stays as it was.
    if (std::find(before.begin(), before.end(), listed.id) != before.end()) continue;
    m_ListBRAutomation.SelectRecordQuietly(listed.id);
    return;
  }
}

const BRAutomation* CDlgMgrBRAutomation::FirstSelectedRule() {
  const std::vector<int32_t> ids = m_ListBRAutomation.GetSelectedIds();
  const auto* rules = Rules();
  // Null rules mean that the pool or its data does not exist yet; the callers treat this like an
  // empty selection and do nothing.
  if (ids.empty() || rules == nullptr) return nullptr;
  return dis_func::RecordWithId(*rules, ids.front());
}

void CDlgMgrBRAutomation::OnEditRule() {
  const BRAutomation* chosen = FirstSelectedRule();
  if (chosen == nullptr) return;
  // The editor gets a copy, since storing the rule can change the pool's vector and leave `chosen`
  // dangling while the editor is still open.
  const BRAutomation rule = *chosen;
  RunEditor(&rule);
}

void CDlgMgrBRAutomation::OnDeleteRule() {
  const BRAutomation* chosen = FirstSelectedRule();
  if (chosen == nullptr || g_curUser == nullptr) return;
  // One rule per command, the first selected, without asking.
  ShowUserCallResult(this, g_curUser->delete_br_automation(chosen->id));
}

void CDlgMgrBRAutomation::OnFieldSelector() {
  FieldSelLists lists;
  m_ListBRAutomation.GetColumnNames(&lists.all);
  m_ListBRAutomation.GetShownColumnNames(&lists.shown);
  std::unique_ptr<CDlgBase> made(NewDialogById(kDlgFieldSel));
  auto* selector = dynamic_cast<IFieldSelDialog*>(made.get());
  // Casting a null pointer gives null, so one test covers both a dialog that was not made and one
  // without the interface. The unique_ptr frees the dialog on this return too.
  if (selector == nullptr || selector->RunFieldSel(&lists, this) == ui::IDCANCEL) return;
  // The choice holds until the layout item changes; it is not stored.
  m_ListBRAutomation.ApplyColumnNames(lists.chosen);
}

// Call this before the page is created by its id 3: creation needs the factory entry, and the page
// is built on the catalogued form.
void AddDlgMgrBRAutomation() {
  ui::UiForm form{kFormId, "", 600, 400, ui::UiFormKind::kChild};
  form.items = {{kListId,
                 ui::UiItemKind::kListView,
                 "",
                 {0, 0, 600, 400},
                 ui::WS_VISIBLE | ui::WS_TABSTOP | ui::LVS_SHOWSELALWAYS}};
  ui::UiFormCatalog::Add(form);
  RegisterDialogFactory(3, [] { return new CDlgMgrBRAutomation(); });
}
