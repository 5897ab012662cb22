#include "gui/master/record_page.h"

#include "base/text/fixed_field.h"
#include "biz_fa_src/pool/gui_data_pool.h"
#include "biz_fa_src/user/zel_user.h"
#include "gui/controls/ctrl_helper.h"
#include "gui/kit/result_box.h"
#include "gui/master/master_page_parts.h"
#include "gui/zel_gui_dis_func/bill_list_commands.h"
#include "gui/zel_gui_dis_func/list_display.h"
#include "md/gui_src.h"
#include "tables/tb_acc_person.h"
#include "tables/tb_accounting_account.h"
#include "ui/ui_list_view.h"

namespace {

using base::CopyToField;
using namespace master_page;

enum : int {
  kEditName = 1004,
  kEditComment = 1005,
  kBtnAdd = 1016,
  kBtnColor = 1072,
};

CGuiDataPool* Pool() { return CZELUser::GetDataPool(); }

// What sets the two kinds apart: their pool items, their records in the
// view, the list and the table, and their calls on the user object.
template <class Kind>
struct KindOf;

template <>
struct KindOf<PersonPageKind> {
  static constexpr const char* kViewName = "View_MgrAccPerson";
  static constexpr const char* kRecords = "VEC_AccPerson";
  static constexpr int kNav = 4;
  static constexpr GuiDisplayFn kFillList = &FillPersonList;
  static constexpr GuiDisplayFn kForwardView = &ForwardViewMgrAccPerson;
  static AccPerson& RecordOf(View_MgrAccPerson& view) { return view.person; }
  static const AccPerson& RecordOf(const View_MgrAccPerson& view) { return view.person; }
  static const std::vector<AccPerson>& Rows(const VEC_AccPerson& records) { return records.vec_acc_person; }
  static const TB_AccPerson* FindByName(const UserTableHandles& tables, const char* name) {
    return tables.persons != nullptr ? tables.persons->FindByName(name) : nullptr;
  }
  static int32_t Add(AccPerson* record) { return g_curUser->add_acc_person(record); }
  static int32_t Update(AccPerson* record) { return g_curUser->update_acc_person(record); }
  static int32_t Delete(int32_t id) { return g_curUser->delete_acc_person(id); }
  static void Publish(const View_MgrAccPerson& view) { g_curUser->set_view_mgr_person(&view); }
};

template <>
struct KindOf<AccountPageKind> {
  static constexpr const char* kViewName = "View_MgrAccountingAccount";
  static constexpr const char* kRecords = "VEC_AccountingAccount";
  static constexpr int kNav = 5;
  static constexpr GuiDisplayFn kFillList = &FillAccountList;
  static constexpr GuiDisplayFn kForwardView = &ForwardViewMgrAccountingAccount;
  static AccountingAccount& RecordOf(View_MgrAccountingAccount& view) { return view.aa; }
  static const AccountingAccount& RecordOf(const View_MgrAccountingAccount& view) { return view.aa; }
  static const std::vector<AccountingAccount>& Rows(const VEC_AccountingAccount& records) { return records.vec_acc; }
  static const TB_AccountingAccount* FindByName(const UserTableHandles& tables, const char* name) {
    return tables.accounts != nullptr ? tables.accounts->FindByName(name) : nullptr;
  }
  static int32_t Add(AccountingAccount* record) { return g_curUser->add_accounting_ac(record); }
  static int32_t Update(AccountingAccount* record) { return g_curUser->update_accounting_ac(record); }
  static int32_t Delete(int32_t id) { return g_curUser->delete_accounting_ac(id); }
  static void Publish(const View_MgrAccountingAccount& view) { g_curUser->set_view_mgr_accounting(&view); }
};

// The set's records as the pool holds them, null when it holds none.
template <class Kind>
const std::vector<typename Kind::Record>* RowsInPool() {
  CGuiDataPool* pool = Pool();
  const auto* records = pool != nullptr ? static_cast<const typename Kind::Records*>(pool->GetData(
                                              MdClassOf<typename Kind::Records>(), KindOf<Kind>::kRecords))
                                        : nullptr;
  return records != nullptr ? &KindOf<Kind>::Rows(*records) : nullptr;
}

}  // namespace

template <class Kind>
CRecordPage<Kind>::CRecordPage(int form_id, ui::CUiWindow* parent, int list_id, const char* list_key, int list_type)
    : CDlgBase(form_id, parent), list_id_(list_id), m_List(list_key, 23, list_type) {}

template <class Kind>
CRecordPage<Kind>::~CRecordPage() {
  CGuiDataPool* pool = Pool();
  if (pool == nullptr) return;
  pool->UnsubscribeAll(ListOwner(&m_List));
  pool->UnsubscribeAll(static_cast<IViewChangeSink*>(this));
}

template <class Kind>
void CRecordPage<Kind>::DoDataExchange(ui::CUiDdx& dx) {
  dx.Bind(kEditName, m_EditName);
  dx.Bind(kBtnColor, m_BtnColor);
  dx.Bind(list_id_, m_List);
}

template <class Kind>
bool CRecordPage<Kind>::OnInitDialog() {
  CGuiDataPool* pool = Pool();
  if (pool == nullptr) return true;
  pool->Subscribe(ListOwner(&m_List), &ApplyListCtrlInit, MdClassOf<ListCtrlInit>(), m_List.GetStateKey(), 1, 0);
  pool->Subscribe(ListOwner(&m_List), KindOf<Kind>::kFillList, MdClassOf<typename Kind::Records>(),
                  KindOf<Kind>::kRecords, 1, 0);
  SubscribeFields(*pool);
  pool->Subscribe(static_cast<IViewChangeSink*>(this), KindOf<Kind>::kForwardView, MdClassOf<View>(),
                  KindOf<Kind>::kViewName, 1, 0);
  return true;
}

template <class Kind>
const typename Kind::View* CRecordPage<Kind>::ShownView() {
  CGuiDataPool* pool = Pool();
  if (pool == nullptr) return nullptr;
  return static_cast<const View*>(
      pool->GetSubscribedData(static_cast<IViewChangeSink*>(this), MdClassOf<View>(), KindOf<Kind>::kViewName));
}

template <class Kind>
void CRecordPage<Kind>::OnViewChanged(const void* data) {
  const auto& view = *static_cast<const View*>(data);
  const Record& record = KindOf<Kind>::RecordOf(view);
  m_BtnColor.SetColor(record.id == 0 || record.color == -1 ? ui::RGB(255, 255, 255)
                                                           : static_cast<ui::COLORREF>(record.color));
  ShowStamps(*this, record);
  CCtrlHelper::SetWindowTextIfChanged(m_EditName, dis_func::FieldText(view.edit_name).c_str());
  m_EditName.CaretToEnd();
  GetDlgItem(kEditComment)->SetWindowText(dis_func::FieldText(record.comment).c_str());
  ShowFields(view);
  UpdateButtons(view);
}

template <class Kind>
void CRecordPage<Kind>::UpdateButtons(const View& view) {
  const Record& record = KindOf<Kind>::RecordOf(view);
  UserTableHandles* tables = g_curUser != nullptr ? g_curUser->get_provide_handle() : nullptr;
  const auto* same_name =
      tables != nullptr ? KindOf<Kind>::FindByName(*tables, dis_func::FieldText(view.edit_name).c_str()) : nullptr;
  ShowEditButtons(*this, record.id, record.entity_flag, same_name == nullptr || same_name->id == record.id);
}

template <class Kind>
void CRecordPage<Kind>::ReadForm(View* view) {
  *view = View{};
  Record& record = KindOf<Kind>::RecordOf(*view);
  if (const View* shown = ShownView()) record.id = KindOf<Kind>::RecordOf(*shown).id;
  CopyToField(record.name, ReadText(*this, kEditName, Kind::kNameBytes));
  CopyToField(view->edit_name, ReadText(*this, kEditName, 63));
  CopyToField(record.comment, ReadText(*this, kEditComment, 63));
  record.color = m_BtnColor.GetColor();
  ReadFields(view);
}

template <class Kind>
void CRecordPage<Kind>::OnAdd() {
  if (g_curUser == nullptr) return;
  View view;
  ReadForm(&view);
  KindOf<Kind>::RecordOf(view).id = 0;
  ShowResultBox(this, KindOf<Kind>::Add(&KindOf<Kind>::RecordOf(view)));
}

template <class Kind>
void CRecordPage<Kind>::OnModify() {
  if (g_curUser == nullptr) return;
  View view;
  ReadForm(&view);
  ShowResultBox(this, KindOf<Kind>::Update(&KindOf<Kind>::RecordOf(view)));
}

template <class Kind>
void CRecordPage<Kind>::OnDelete() {
  if (g_curUser == nullptr) return;
  const View* shown = ShownView();
  const int32_t id = shown != nullptr ? static_cast<int32_t>(KindOf<Kind>::RecordOf(*shown).id) : 0;
  if (!ConfirmAndDelete(this, id, &KindOf<Kind>::Delete)) return;
  const auto* rows = RowsInPool<Kind>();
  TrimRows(m_List, rows != nullptr ? rows->size() : 0);
}

template <class Kind>
void CRecordPage<Kind>::OnSelectionChanged() {
  std::vector<int> rows;
  if (g_curUser == nullptr || !TakeNewSelection(m_List, &last_selection_, &rows)) return;
  View view{};
  Record& record = KindOf<Kind>::RecordOf(view);
  record = ChosenOrNew(m_List, rows, RowsInPool<Kind>());
  CopyToField(view.edit_name, dis_func::FieldText(record.name));
  KindOf<Kind>::Publish(view);
}

template <class Kind>
void CRecordPage<Kind>::OnDoubleClick() {
  NavigateToSelected(m_List, RowsInPool<Kind>(), KindOf<Kind>::kNav);
}

template <class Kind>
bool CRecordPage<Kind>::OnCommand(int id, int code) {
  switch (id) {
    case kBtnAdd:
      if (code == ui::BN_CLICKED) OnAdd();
      return true;
    case kBtnModify:
      if (code == ui::BN_CLICKED) OnModify();
      return true;
    case kBtnDelete:
      if (code == ui::BN_CLICKED) OnDelete();
      return true;
    case kCmdBillListFieldSel: OnBillListOptionsDialog(this, &m_List); return true;
    case kCmdBillListDelete: OnDelete(); return true;
    case kCmdBillListShowColor: return true;
    default: return CDlgBase::OnCommand(id, code);
  }
}

template <class Kind>
bool CRecordPage<Kind>::OnNotify(int id, ui::UiNotify& notify) {
  if (id != list_id_) return CDlgBase::OnNotify(id, notify);
  switch (notify.code) {
    case ui::LVN_ITEMCHANGED: OnSelectionChanged(); return false;
    case ui::NM_DBLCLK: OnDoubleClick(); return true;
    case ui::NM_RCLICK: ShowListMenu(this, m_List); return true;
    default: return false;
  }
}

template class CRecordPage<PersonPageKind>;
template class CRecordPage<AccountPageKind>;
