#include "gui/master/dlg_mgr_acc_person.h"

#include <cstdio>
#include <string>

#include "base/text/fixed_field.h"
#include "biz_fa_src/pool/gui_data_pool.h"
#include "biz_fa_src/user/zel_user.h"
#include "gui/controls/ctrl_helper.h"
#include "gui/kit/dialog_factory.h"
#include "gui/kit/result_box.h"
#include "gui/master/master_page_parts.h"
#include "gui/zel_gui_dis_func/bill_list_commands.h"
#include "gui/zel_gui_dis_func/combo_refill.h"
#include "gui/zel_gui_dis_func/list_display.h"
#include "md/gui_src.h"
#include "ui/ui_form.h"
#include "ui/ui_list_view.h"

namespace {

using base::CopyToField;
using namespace master_page;

constexpr int kFormId = 170;
constexpr const char* kListKey = "CDlgMgrAccPerson::m_ListPerson";
constexpr const char* kViewName = "View_MgrAccPerson";
constexpr const char* kPersons = "VEC_AccPerson";
constexpr int kNavPerson = 4;

enum : int {
  kEditName = 1004,
  kBtnColor = 1072,
  kEditComment = 1005,
  kBtnAdd = 1016,
  kList = 1192,
};

LayoutRow g_rows[] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}, {5, 0, 0}, {6, 0, 100}};
LayoutControl g_controls[] = {
    {0, 1189, 0, 100}, {1, 1190, 0, 0},   {1, 1004, 0, 50},  {1, 1103, 50, 0},  {1, 1072, 50, 50},
    {1, 1016, 100, 0}, {2, 1104, 0, 0},   {2, 1005, 0, 100}, {2, 1012, 100, 0}, {3, 1083, 0, 0},
    {3, 1125, 0, 50},  {3, 1081, 50, 0},  {3, 1126, 50, 50}, {4, 1127, 0, 0},   {4, 1128, 0, 50},
    {4, 1129, 50, 0},  {4, 1130, 50, 50}, {4, 1011, 100, 0}, {5, 1191, 0, 100}, {6, 1192, 0, 100},
};

CGuiDataPool* Pool() { return CZELUser::GetDataPool(); }

const VEC_AccPerson* Persons() {
  CGuiDataPool* pool = Pool();
  return pool != nullptr ? static_cast<const VEC_AccPerson*>(pool->GetData(MdClassOf<VEC_AccPerson>(), kPersons))
                         : nullptr;
}

}  // namespace

CDlgMgrAccPerson::CDlgMgrAccPerson(ui::CUiWindow* parent) : CDlgBase(kFormId, parent), m_ListPerson(kListKey, 23, 21) {}

CDlgMgrAccPerson::~CDlgMgrAccPerson() {
  CGuiDataPool* pool = Pool();
  if (pool == nullptr) return;
  pool->UnsubscribeAll(ListOwner(&m_ListPerson));
  pool->UnsubscribeAll(static_cast<IViewChangeSink*>(this));
}

void CDlgMgrAccPerson::DoDataExchange(ui::CUiDdx& dx) {
  dx.Bind(kEditName, m_EditName);
  dx.Bind(kBtnColor, m_BtnColor);
  dx.Bind(kList, m_ListPerson);
}

bool CDlgMgrAccPerson::OnInitDialog() {
  InitLayout(g_rows, static_cast<int>(std::size(g_rows)), g_controls, static_cast<int>(std::size(g_controls)));
  CGuiDataPool* pool = Pool();
  if (pool == nullptr) return true;
  pool->Subscribe(ListOwner(&m_ListPerson), &ApplyListCtrlInit, MdClassOf<ListCtrlInit>(), kListKey, 1, 0);
  pool->Subscribe(ListOwner(&m_ListPerson), &FillPersonList, MdClassOf<VEC_AccPerson>(), kPersons, 1, 0);
  pool->Subscribe(static_cast<IViewChangeSink*>(this), &ForwardViewMgrAccPerson, MdClassOf<View_MgrAccPerson>(),
                  kViewName, 1, 0);
  return true;
}

const View_MgrAccPerson* CDlgMgrAccPerson::ShownView() {
  CGuiDataPool* pool = Pool();
  if (pool == nullptr) return nullptr;
  return static_cast<const View_MgrAccPerson*>(
      pool->GetSubscribedData(static_cast<IViewChangeSink*>(this), MdClassOf<View_MgrAccPerson>(), kViewName));
}

void CDlgMgrAccPerson::OnViewChanged(const void* data) {
  const auto& view = *static_cast<const View_MgrAccPerson*>(data);
  const AccPerson& person = view.person;
  m_BtnColor.SetColor(person.id == 0 || person.color == -1 ? ui::RGB(255, 255, 255)
                                                           : static_cast<ui::COLORREF>(person.color));
  ShowStamps(*this, person);
  CCtrlHelper::SetWindowTextIfChanged(m_EditName, dis_func::FieldText(view.edit_name).c_str());
  m_EditName.CaretToEnd();
  GetDlgItem(kEditComment)->SetWindowText(dis_func::FieldText(person.comment).c_str());
  UpdateButtons(view);
}

void CDlgMgrAccPerson::UpdateButtons(const View_MgrAccPerson& view) {
  const TB_AccPerson* same_name = nullptr;
  UserTableHandles* tables = g_curUser != nullptr ? g_curUser->get_provide_handle() : nullptr;
  if (tables != nullptr && tables->persons != nullptr)
    same_name = tables->persons->FindByName(dis_func::FieldText(view.edit_name).c_str());
  ShowEditButtons(*this, view.person.id, view.person.entity_flag,
                  same_name == nullptr || same_name->id == view.person.id);
}

void CDlgMgrAccPerson::ReadForm(View_MgrAccPerson* view) {
  *view = View_MgrAccPerson{};
  AccPerson& person = view->person;
  if (const View_MgrAccPerson* shown = ShownView()) person.id = shown->person.id;
  CopyToField(person.name, ReadText(*this, kEditName, 15));
  CopyToField(view->edit_name, ReadText(*this, kEditName, 63));
  CopyToField(person.comment, ReadText(*this, kEditComment, 63));
  person.color = m_BtnColor.GetColor();
}

void CDlgMgrAccPerson::OnAdd() {
  if (g_curUser == nullptr) return;
  View_MgrAccPerson view;
  ReadForm(&view);
  view.person.id = 0;
  ShowResultBox(this, g_curUser->add_acc_person(&view.person));
}

void CDlgMgrAccPerson::OnModify() {
  if (g_curUser == nullptr) return;
  View_MgrAccPerson view;
  ReadForm(&view);
  ShowResultBox(this, g_curUser->update_acc_person(&view.person));
}

void CDlgMgrAccPerson::OnDelete() {
  if (g_curUser == nullptr) return;
  const View_MgrAccPerson* shown = ShownView();
  const int32_t id = shown != nullptr ? static_cast<int32_t>(shown->person.id) : 0;
  if (!ConfirmAndDelete(this, id, [](int32_t doomed) { return g_curUser->delete_acc_person(doomed); })) return;
  const VEC_AccPerson* persons = Persons();
  TrimRows(m_ListPerson, persons != nullptr ? persons->vec_acc_person.size() : 0);
}

void CDlgMgrAccPerson::OnSelectionChanged() {
  std::vector<int> rows;
  if (g_curUser == nullptr || !TakeNewSelection(m_ListPerson, &last_selection_, &rows)) return;
  const VEC_AccPerson* persons = Persons();
  View_MgrAccPerson view{};
  view.person = ChosenOrNew(m_ListPerson, rows, persons != nullptr ? &persons->vec_acc_person : nullptr);
  CopyToField(view.edit_name, dis_func::FieldText(view.person.name));
  g_curUser->set_view_mgr_person(&view);
}

void CDlgMgrAccPerson::OnDoubleClick() {
  const VEC_AccPerson* persons = Persons();
  NavigateToSelected(m_ListPerson, persons != nullptr ? &persons->vec_acc_person : nullptr, kNavPerson);
}

bool CDlgMgrAccPerson::OnCommand(int id, int code) {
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
    case kCmdBillListFieldSel: OnBillListOptionsDialog(this, &m_ListPerson); return true;
    case kCmdBillListDelete: OnDelete(); return true;
    case kCmdBillListShowColor: return true;
    default: return CDlgBase::OnCommand(id, code);
  }
}

bool CDlgMgrAccPerson::OnNotify(int id, ui::UiNotify& notify) {
  if (id != kList) return CDlgBase::OnNotify(id, notify);
  switch (notify.code) {
    case ui::LVN_ITEMCHANGED: OnSelectionChanged(); return false;
    case ui::NM_DBLCLK: OnDoubleClick(); return true;
    case ui::NM_RCLICK: ShowListMenu(this, m_ListPerson); return true;
    default: return false;
  }
}

void AddDlgMgrAccPerson() {
  using ui::UiItemKind;
  const uint32_t shown = ui::WS_VISIBLE;
  const uint32_t tab = ui::WS_VISIBLE | ui::WS_TABSTOP;
  ui::UiForm form{kFormId, "人员管理", 480, 392, ui::UiFormKind::kChild};
  form.items = {
      {1189, UiItemKind::kStatic, "人员信息", {8, 8, 412, 24}, shown},
      {1190, UiItemKind::kStatic, "姓名:", {8, 32, 68, 48}, shown},
      {kEditName, UiItemKind::kEdit, "", {72, 28, 176, 52}, tab | ui::ES_AUTOHSCROLL},
      {1103, UiItemKind::kStatic, "颜色:", {180, 32, 240, 48}, shown},
      {kBtnColor, UiItemKind::kButton, "", {244, 28, 412, 52}, tab},
      {kBtnAdd, UiItemKind::kButton, "新增", {420, 28, 472, 52}, tab},
      {1104, UiItemKind::kStatic, "备注：", {8, 60, 68, 76}, shown},
      {kEditComment, UiItemKind::kEdit, "", {72, 56, 412, 80}, tab | ui::ES_MULTILINE | ui::ES_AUTOVSCROLL},
      {kBtnModify, UiItemKind::kButton, "修改", {420, 56, 472, 80}, tab},
      {1083, UiItemKind::kStatic, "创建者：", {8, 88, 68, 104}, shown},
      {kTextCreator, UiItemKind::kStatic, "", {72, 88, 176, 104}, shown},
      {1081, UiItemKind::kStatic, "创建时间:", {180, 88, 240, 104}, shown},
      {kTextCreated, UiItemKind::kStatic, "", {244, 88, 416, 104}, shown},
      {1127, UiItemKind::kStatic, "修改者：", {8, 116, 68, 132}, shown},
      {kTextModifier, UiItemKind::kStatic, "", {72, 116, 176, 132}, shown},
      {1129, UiItemKind::kStatic, "最后修改：", {180, 116, 240, 132}, shown},
      {kTextModified, UiItemKind::kStatic, "", {244, 116, 416, 132}, shown},
      {kBtnDelete, UiItemKind::kButton, "删除", {420, 112, 472, 136}, tab},
      {1191, UiItemKind::kStatic, "人员列表", {8, 144, 412, 160}, shown},
      {kList, UiItemKind::kListView, "", {8, 164, 472, 384}, tab},
  };
  ui::UiFormCatalog::Add(form);
  RegisterDialogFactory(11, [] { return new CDlgMgrAccPerson(nullptr); });
}
