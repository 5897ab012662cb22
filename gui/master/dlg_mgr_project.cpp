#include "gui/master/dlg_mgr_project.h"

#include <cstring>

#include "base/text/fixed_field.h"
#include "biz_fa_src/pool/gui_data_pool.h"
#include "biz_fa_src/user/zel_user.h"
#include "gui/controls/ctrl_helper.h"
#include "gui/kit/dialog_factory.h"
#include "gui/kit/gui_resources.h"
#include "gui/kit/result_box.h"
#include "gui/master/master_page_parts.h"
#include "gui/master/mgr_tree_page.h"
#include "gui/zel_gui_dis_func/check_tree_display.h"
#include "gui/zel_gui_dis_func/list_display.h"
#include "gui/zel_gui_dis_func/mgr_tree_display.h"
#include "gui/zel_gui_dis_func/tree_refill_flags.h"
#include "tables/tb_project.h"
#include "ui/ui_form.h"

namespace {

using base::CopyToField;
using master_page::ReadText;

constexpr int kFormId = 137;
constexpr int kEditName = 1004, kBtnColor = 1072, kCheckParent = 1183, kComboParent = 1024, kCheckValid = 1067;
constexpr int kTimeFrom = 1026, kTimeTo = 1027, kEditComment = 1005;
constexpr int kBtnAdd = 1016, kBtnUp = 1195, kBtnDown = 1196, kTree = 1030;
using master_page::kBtnDelete;
using master_page::kBtnModify;
constexpr const char* kViewName = "View_MgrProject";
constexpr int32_t kNavProject = 9;
constexpr const char* kDateFormat = "yyy-MM-dd";

LayoutRow g_rows[] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}, {5, 0, 0}, {6, 0, 100}};
LayoutControl g_controls[] = {
    {0, 1139, 0, 100},       {1, 1140, 0, 0},       {1, kEditName, 0, 50},     {1, 1103, 50, 0},
    {1, kBtnColor, 50, 50},  {1, kBtnAdd, 100, 0},  {2, kCheckParent, 0, 0},   {2, kComboParent, 0, 100},
    {3, kCheckValid, 0, 0},  {3, kTimeFrom, 0, 50}, {3, 1143, 50, 0},          {3, kTimeTo, 50, 50},
    {3, kBtnModify, 100, 0}, {4, 1104, 0, 0},       {4, kEditComment, 0, 100}, {4, kBtnDelete, 100, 0},
    {4, kBtnUp, 100, 0},     {4, kBtnDown, 100, 0}, {5, 1144, 0, 100},         {6, kTree, 0, 100},
};

const View_MgrProject* StoredView(CGuiDataPool* pool) {
  if (pool == nullptr) return nullptr;
  return static_cast<const View_MgrProject*>(pool->GetData(MdClassOf<View_MgrProject>(), kViewName));
}

}  // namespace

CDlgMgrProject::CDlgMgrProject(ui::CUiWindow* parent) : CDlgBase(kFormId, parent), m_Tree(g_GuiResourcesPtr) {}

CDlgMgrProject::~CDlgMgrProject() {
  if (pool_ == nullptr) return;
  pool_->UnsubscribeAll(&m_Tree);
  pool_->UnsubscribeAll(&m_ComboParent);
  pool_->UnsubscribeAll(static_cast<IViewChangeSink*>(this));
}

bool CDlgMgrProject::BookOpen() { return g_curUser != nullptr && g_curUser->get_openned_bill_book() != nullptr; }

void CDlgMgrProject::DoDataExchange(ui::CUiDdx& dx) {
  dx.Bind(kEditName, m_EditName);
  dx.Bind(kBtnColor, m_BtnColor);
  dx.Bind(kCheckParent, m_CheckParent);
  dx.Bind(kComboParent, m_ComboParent);
  dx.Bind(kCheckValid, m_CheckValid);
  dx.Bind(kTimeFrom, m_TimeFrom);
  dx.Bind(kTimeTo, m_TimeTo);
  dx.Bind(kBtnUp, m_BtnUp);
  dx.Bind(kBtnDown, m_BtnDown);
  dx.Bind(kTree, m_Tree);
}

bool CDlgMgrProject::OnInitDialog() {
  InitLayout(g_rows, static_cast<int>(std::size(g_rows)), g_controls, static_cast<int>(std::size(g_controls)));
  m_BtnUp.SetImage("./pic/__arrow_up.png");
  m_BtnDown.SetImage("./pic/__arrow_down.png");
  m_TimeFrom.SetFormat(kDateFormat);
  m_TimeTo.SetFormat(kDateFormat);
  pool_ = CZELUser::GetDataPool();
  if (pool_ != nullptr) {
    pool_->Subscribe(&m_Tree, &FillProjectTreeStyled, MdClassOf<VEC_ProjectInfo>(), "VEC_ProjectInfo", 1, 0);
    pool_->Subscribe(&m_ComboParent, &FillProjectTree, MdClassOf<VEC_ProjectInfo>(), "VEC_ProjectInfo", 1, 0);
    pool_->Subscribe(static_cast<IViewChangeSink*>(this), &ForwardViewMgrProject, MdClassOf<View_MgrProject>(),
                     kViewName, 1, 0);
  }
  if (!BookOpen()) ShowNoBook();
  return true;
}

void CDlgMgrProject::EnableValidity(bool enable) {
  m_TimeFrom.EnableWindow(enable);
  m_TimeTo.EnableWindow(enable);
}

// The tree and the picker may still hold the closed book's projects.
void CDlgMgrProject::ShowNoBook() {
  m_Tree.DeleteAllItems();
  m_ComboParent.GetTreeCtrl()->DeleteAllItems();
  m_EditName.SetWindowText("");
  GetDlgItem(kEditComment)->SetWindowText("");
  m_CheckParent.SetCheck(ui::BST_UNCHECKED);
  m_ComboParent.SetWindowText("");
  m_ComboParent.EnableWindow(false);
  m_CheckValid.SetCheck(ui::BST_UNCHECKED);
  EnableValidity(false);
  master_page::ShowColor(m_BtnColor, 0, -1);
  for (int id : {kBtnAdd, kBtnModify, kBtnDelete, kBtnUp, kBtnDown}) GetDlgItem(id)->EnableWindow(false);
}

void CDlgMgrProject::OnViewChanged(const void* data) {
  const TB_BillBook* book = g_curUser != nullptr ? g_curUser->get_openned_bill_book() : nullptr;
  if (book == nullptr) {
    ShowNoBook();
    return;
  }
  const auto& view = *static_cast<const View_MgrProject*>(data);
  const ProjectInfo& record = view.project;
  m_TimeFrom.SetFormat(kDateFormat);
  m_TimeTo.SetFormat(kDateFormat);
  master_page::ShowEditName(m_EditName, view.edit_name);
  CCtrlHelper::SetWindowTextIfChanged(*GetDlgItem(kEditComment), record.comment);
  master_page::ShowParent(m_CheckParent, m_ComboParent, record.parent_id, record.parent_project);
  master_page::ShowColor(m_BtnColor, record.id, record.color);
  const bool valid = record.t_valid_from != 0 || record.t_valid_to != 0;
  m_CheckValid.SetCheck(valid ? ui::BST_CHECKED : ui::BST_UNCHECKED);
  if (valid) {
    CCtrlHelper::SetDateTimeLocal(m_TimeFrom, static_cast<int32_t>(record.t_valid_from));
    CCtrlHelper::SetDateTimeLocal(m_TimeTo, static_cast<int32_t>(record.t_valid_to));
  }
  EnableValidity(valid);
  master_page::ShowArrows(m_BtnUp, m_BtnDown, record.id, static_cast<uint16_t>(record.position));
  bool name_free = true;
  UserTableHandles* tables = g_curUser->get_provide_handle();
  if (tables != nullptr && tables->projects != nullptr) {
    const TB_Project* same_name = tables->projects->FindByName(book->id, view.edit_name);
    name_free = same_name == nullptr || same_name->id == record.id;
  }
  GetDlgItem(kBtnAdd)->EnableWindow(true);
  master_page::ShowEditButtons(*this, record.id, record.entity_flag, name_free);
}

void CDlgMgrProject::ReadForm(View_MgrProject* view) {
  std::memset(static_cast<void*>(view), 0, sizeof *view);
  if (const View_MgrProject* stored = StoredView(pool_)) view->project.id = stored->project.id;
  ProjectInfo& record = view->project;
  CopyToField(record.name, ReadText(*this, kEditName, 31));
  CopyToField(view->edit_name, ReadText(*this, kEditName, 63));
  CopyToField(record.comment, ReadText(*this, kEditComment, 63));
  if (m_CheckParent.GetCheck() == ui::BST_CHECKED)
    CopyToField(record.parent_project, ReadText(*this, kComboParent, 31));
  const TB_BillBook* book = g_curUser != nullptr ? g_curUser->get_openned_bill_book() : nullptr;
  if (book != nullptr) CopyToField(record.bill_book, base::CutGbk(book->name, 30));
  if (m_CheckValid.GetCheck() == ui::BST_CHECKED) {
    record.t_valid_from = CCtrlHelper::GetWindowTime(m_TimeFrom);
    record.t_valid_to = CCtrlHelper::GetWindowTime(m_TimeTo);
  }
  record.color = m_BtnColor.GetColor();
}

bool CDlgMgrProject::OnCommand(int id, int code) {
  if (code != ui::BN_CLICKED) return CDlgBase::OnCommand(id, code);
  switch (id) {
    case kBtnAdd: OnAdd(); return true;
    case kBtnModify: OnModify(); return true;
    case kBtnDelete: OnDelete(); return true;
    case kBtnUp: OnShift(-1); return true;
    case kBtnDown: OnShift(1); return true;
    case kCheckParent: m_ComboParent.EnableWindow(m_CheckParent.GetCheck() == ui::BST_CHECKED); return true;
    case kCheckValid: EnableValidity(m_CheckValid.GetCheck() == ui::BST_CHECKED); return true;
    default: return CDlgBase::OnCommand(id, code);
  }
}

void CDlgMgrProject::OnAdd() {
  if (!BookOpen()) return;
  View_MgrProject view;
  ReadForm(&view);
  view.project.id = 0;
  ShowResultBox(this, g_curUser->add_project(&view.project));
}

void CDlgMgrProject::OnModify() {
  if (!BookOpen()) return;
  View_MgrProject view;
  ReadForm(&view);
  ShowResultBox(this, g_curUser->update_project(&view.project));
}

void CDlgMgrProject::OnDelete() {
  const View_MgrProject* stored = StoredView(pool_);
  if (!BookOpen() || stored == nullptr) return;
  const int32_t id = stored->project.id;
  if (!master_page::ConfirmDelete(this, 1)) return;
  const int32_t code = g_curUser->delete_project(id);
  if (code == 0) {
    View_MgrProject empty;
    std::memset(static_cast<void*>(&empty), 0, sizeof empty);
    g_curUser->set_view_mgr_project(&empty);
  }
  ShowResultBox(this, code);
}

void CDlgMgrProject::OnShift(int16_t offset) {
  if (!BookOpen()) return;
  View_MgrProject view;
  ReadForm(&view);
  ShowResultBox(this, g_curUser->shift_project(view.project.id, offset));
}

bool CDlgMgrProject::OnNotify(int id, ui::UiNotify& notify) {
  if (id != kTree) return CDlgBase::OnNotify(id, notify);
  switch (notify.code) {
    case ui::NM_CLICK:
    case ui::NM_RCLICK: master_page::SelectClickedItem(m_Tree, notify); return false;
    case ui::TVN_SELCHANGED: OnSelChanged(static_cast<ui::UiNmTreeView&>(notify)); return false;
    case ui::NM_DBLCLK: master_page::OpenSelectedBillPage(m_Tree, kNavProject); return true;
    default: return CDlgBase::OnNotify(id, notify);
  }
}

void CDlgMgrProject::OnSelChanged(const ui::UiNmTreeView& change) {
  if (TreeRefillFlags != nullptr && TreeRefillFlags[kRefillProjectTree] == 1) return;
  if (!BookOpen()) return;
  if (change.item_old != 0) {
    CTBProject* table = g_curUser->get_ptr_project();
    const TB_Project* old =
        table != nullptr ? table->FindById(static_cast<int32_t>(m_Tree.GetItemData(change.item_old))) : nullptr;
    master_page::RestoreLeftItem(m_Tree, change.item_old, old != nullptr ? old->color : -1);
  }
  View_MgrProject view;
  std::memset(static_cast<void*>(&view), 0, sizeof view);
  const auto* all =
      pool_ != nullptr
          ? static_cast<const VEC_ProjectInfo*>(pool_->GetData(MdClassOf<VEC_ProjectInfo>(), "VEC_ProjectInfo"))
          : nullptr;
  if (change.item_new != 0 && all != nullptr) {
    const auto id = static_cast<int32_t>(m_Tree.GetItemData(change.item_new));
    for (const ProjectInfo& project : all->vec_project) {
      if (project.id != id) continue;
      view.project = project;
      CopyToField(view.edit_name, base::CutGbk(project.name, 63));
      break;
    }
  }
  g_curUser->set_view_mgr_project(&view);
}

void AddDlgMgrProject() {
  using ui::UiItemKind;
  ui::UiForm form{kFormId, "项目", 372, 392, ui::UiFormKind::kChild};
  const uint32_t shown = ui::WS_VISIBLE | ui::WS_TABSTOP;
  const uint32_t check = shown | ui::BS_AUTOCHECKBOX;
  const uint32_t memo = shown | ui::ES_MULTILINE | ui::ES_AUTOVSCROLL;
  const uint32_t tree = shown | ui::TVS_HASBUTTONS | ui::TVS_HASLINES | ui::TVS_LINESATROOT | ui::TVS_SHOWSELALWAYS;
  form.items = {
      {1139, UiItemKind::kStatic, "项目信息", {8, 8, 364, 24}},
      {1140, UiItemKind::kStatic, "项目名：", {8, 32, 76, 48}},
      {kEditName, UiItemKind::kEdit, "", {80, 28, 184, 52}, shown | ui::ES_AUTOHSCROLL},
      {1103, UiItemKind::kStatic, "颜色：", {188, 32, 224, 48}},
      {kBtnColor, UiItemKind::kButton, "", {228, 28, 304, 52}, shown},
      {kBtnAdd, UiItemKind::kButton, "增加", {308, 28, 364, 52}, shown},
      {kCheckParent, UiItemKind::kButton, "父项目", {8, 58, 76, 78}, check},
      {kComboParent, UiItemKind::kButton, "", {80, 56, 364, 80}, shown},
      {kCheckValid, UiItemKind::kButton, "有效期：", {8, 86, 76, 106}, check},
      {kTimeFrom, UiItemKind::kDateTime, "", {80, 84, 160, 108}, shown | ui::WS_DISABLED},
      {1143, UiItemKind::kStatic, "--> 到 -->", {164, 88, 224, 104}},
      {kTimeTo, UiItemKind::kDateTime, "", {228, 84, 304, 108}, shown | ui::WS_DISABLED},
      {kBtnModify, UiItemKind::kButton, "修改", {308, 84, 364, 108}, shown},
      {1104, UiItemKind::kStatic, "备注：", {8, 116, 76, 132}},
      {kEditComment, UiItemKind::kEdit, "", {80, 112, 304, 192}, memo},
      {kBtnDelete, UiItemKind::kButton, "删除", {308, 112, 364, 136}, shown},
      {kBtnUp, UiItemKind::kButton, "上移", {308, 140, 364, 164}, shown},
      {kBtnDown, UiItemKind::kButton, "下移", {308, 168, 364, 192}, shown},
      {1144, UiItemKind::kStatic, "项目分类明细", {8, 196, 364, 212}},
      {kTree, UiItemKind::kTreeView, "", {8, 216, 364, 384}, tree},
  };
  ui::UiFormCatalog::Add(form);
  RegisterDialogFactory(16, [] { return new CDlgMgrProject(nullptr); });
}
