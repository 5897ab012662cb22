#include "gui/master/dlg_mgr_bill_type.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <vector>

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
#include "tables/tb_bill_type.h"
#include "ui/ui_form.h"

namespace {

using base::CopyToField;
using master_page::ReadText;

constexpr int kFormId = 136;
constexpr int kEditName = 1004, kComboType = 1019, kBtnColor = 1072, kCheckParent = 1067, kComboParent = 1024;
constexpr int kEditComment = 1005, kBtnAdd = 1016;
using master_page::kBtnDelete;
using master_page::kBtnModify;
constexpr int kBtnUp = 1195, kBtnDown = 1196, kTreeCaption = 1136, kTree = 1021;
constexpr int32_t kNoneChild = 8;
constexpr int32_t kNavCategory = 7;
constexpr const char* kTypeTexts[] = {"收入", "支出"};

LayoutRow g_rows[] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}, {5, 0, 100}};
LayoutControl g_controls[] = {
    {0, 1137, 0, 100},         {1, 1115, 0, 0},           {1, kEditName, 0, 50},  {1, 1101, 50, 0},
    {1, kComboType, 50, 30},   {1, 1103, 80, 0},          {1, kBtnColor, 80, 20}, {1, kBtnAdd, 100, 0},
    {2, kCheckParent, 0, 0},   {2, kComboParent, 0, 100}, {3, 1104, 0, 0},        {3, kEditComment, 0, 100},
    {3, kBtnModify, 100, 0},   {3, kBtnDelete, 100, 0},   {3, kBtnUp, 100, 0},    {3, kBtnDown, 100, 0},
    {4, kTreeCaption, 0, 100}, {5, kTree, 0, 100},
};

int32_t TypeOfText(const std::string& text) {
  if (text == kTypeTexts[0]) return kIncomeCategories;
  if (text == kTypeTexts[1]) return kExpenseCategories;
  return 0;
}

// The categories in the order the parent picker shows them: by depth, then
// sibling position; a category whose parent never resolves keeps depth -1.
std::vector<BillType> PickerOrder(std::vector<BillType> list) {
  std::sort(list.begin(), list.end(), [](const BillType& a, const BillType& b) { return a.id < b.id; });
  for (BillType& category : list) category.depth = category.parent_id == 0 ? 0 : -1;
  for (bool changed = true; changed;) {
    changed = false;
    for (BillType& category : list) {
      if (category.depth >= 0) continue;
      const auto parent = std::lower_bound(list.begin(), list.end(), category.parent_id,
                                           [](const BillType& at, int32_t id) { return at.id < id; });
      if (parent == list.end() || parent->id != category.parent_id || parent->depth < 0) continue;
      category.depth = parent->depth + 1;
      changed = true;
    }
  }
  std::stable_sort(list.begin(), list.end(), [](const BillType& a, const BillType& b) {
    if (a.depth != b.depth) return a.depth < b.depth;
    return static_cast<uint16_t>(a.position) < static_cast<uint16_t>(b.position);
  });
  return list;
}

}  // namespace

CDlgMgrBillType::CDlgMgrBillType(int32_t kind, ui::CUiWindow* parent)
    : CDlgBase(kFormId, parent), m_Tree(g_GuiResourcesPtr) {
  SetEntity(kind, "");
}

CDlgMgrBillType::~CDlgMgrBillType() {
  if (pool_ == nullptr) return;
  pool_->UnsubscribeAll(&m_Tree);
  pool_->UnsubscribeAll(static_cast<IViewChangeSink*>(this));
  pool_->UnsubscribeAll(&m_ComboParent);
}

void CDlgMgrBillType::SetEntity(int32_t id, const char*) {
  if (IsWindow()) return;  // the kind is fixed once the page shows it
  kind_ = id;
  view_name_ = kind_ == kIncomeCategories ? "CDlgMgrBillType_income" : "CDlgMgrBillType_expense";
}

void CDlgMgrBillType::DoDataExchange(ui::CUiDdx& dx) {
  dx.Bind(kEditName, m_EditName);
  dx.Bind(kComboType, m_ComboType);
  dx.Bind(kBtnColor, m_BtnColor);
  dx.Bind(kCheckParent, m_CheckParent);
  dx.Bind(kComboParent, m_ComboParent);
  dx.Bind(kBtnUp, m_BtnUp);
  dx.Bind(kBtnDown, m_BtnDown);
  dx.Bind(kTree, m_Tree);
}

bool CDlgMgrBillType::OnInitDialog() {
  InitLayout(g_rows, static_cast<int>(std::size(g_rows)), g_controls, static_cast<int>(std::size(g_controls)));
  for (const char* text : kTypeTexts) m_ComboType.AddString(text);
  m_ComboParent.SetUserValue(kind_);
  GetDlgItem(kTreeCaption)->SetWindowText(kind_ == kIncomeCategories ? "收入类别明细" : "支出类别明细");
  m_BtnUp.SetImage("./pic/__arrow_up.png");
  m_BtnDown.SetImage("./pic/__arrow_down.png");
  pool_ = CZELUser::GetDataPool();
  if (pool_ != nullptr) {
    pool_->Subscribe(&m_Tree, kind_ == kIncomeCategories ? &FillIncomeTypeTree : &FillExpenseTypeTree,
                     MdClassOf<VEC_BillType>(), "VEC_BillType", 1, 0);
    pool_->Subscribe(static_cast<IViewChangeSink*>(this), &ForwardViewMgrBillType, MdClassOf<View_MgrBillType>(),
                     view_name_.c_str(), 1, 0);
    pool_->Subscribe(&m_ComboParent, &FillBillTypeTree, MdClassOf<VEC_BillType>(), "VEC_BillType", 1, 0);
  }
  return true;
}

const View_MgrBillType* CDlgMgrBillType::StoredView() const {
  if (pool_ == nullptr) return nullptr;
  return static_cast<const View_MgrBillType*>(pool_->GetData(MdClassOf<View_MgrBillType>(), view_name_.c_str()));
}

void CDlgMgrBillType::Publish(const View_MgrBillType& view) {
  if (g_curUser != nullptr) g_curUser->set_view_mgr_bill_type(view_name_.c_str(), &view);
}

void CDlgMgrBillType::OnViewChanged(const void* data) {
  const auto& view = *static_cast<const View_MgrBillType*>(data);
  const BillType& record = view.bt;
  BuildTree(view);
  if (record.type == kIncomeCategories || record.type == kExpenseCategories) {
    m_ComboType.SetCurSel(record.type == kIncomeCategories ? 0 : 1);
  } else {
    m_ComboType.SetCurSel(kind_ == kExpenseCategories ? 1 : 0);
  }
  master_page::ShowEditName(m_EditName, view.edit_name);
  CCtrlHelper::SetWindowTextIfChanged(*GetDlgItem(kEditComment), record.comment);
  master_page::ShowParent(m_CheckParent, m_ComboParent, record.parent_id, record.parent_bill_type);
  master_page::ShowColor(m_BtnColor, record.id, record.color);
  master_page::ShowArrows(m_BtnUp, m_BtnDown, record.id, static_cast<uint16_t>(record.position));
  bool name_free = true;
  UserTableHandles* tables = g_curUser != nullptr ? g_curUser->get_provide_handle() : nullptr;
  if (tables != nullptr && tables->bill_types != nullptr) {
    const TB_BillType* same_name = tables->bill_types->FindByName(view.edit_name);
    name_free = same_name == nullptr || same_name->id == record.id;
  }
  master_page::ShowEditButtons(*this, record.id, record.entity_flag, name_free);
}

void CDlgMgrBillType::BuildTree(const View_MgrBillType& view) {
  const int32_t type = view.bt.type;
  if (m_ComboParent.GetUserValue() == type || pool_ == nullptr) return;
  const auto* all = static_cast<const VEC_BillType*>(pool_->GetData(MdClassOf<VEC_BillType>(), "VEC_BillType"));
  const std::string remembered = base::CutGbk(m_ComboParent.GetWindowText(), 255);
  bool found = false;
  ui::CUiTreeView& tree = *m_ComboParent.GetTreeCtrl();
  tree.DeleteAllItems();
  std::map<int32_t, ui::HTREEITEM> items;
  for (const BillType& category : PickerOrder(all != nullptr ? all->vec_bill_type : std::vector<BillType>{})) {
    if (category.type != type) continue;
    if (remembered == category.name) found = true;
    if (category.depth < 0 || (category.entity_flag & kNoneChild) != 0) continue;
    const auto parent = items.find(category.parent_id);
    const std::string name = base::CutGbk(category.name, 127);
    const ui::HTREEITEM item = tree.InsertItem(name.c_str(), parent != items.end() ? parent->second : ui::TVI_ROOT);
    tree.SetItemData(item, category.id);
    items[category.id] = item;
  }
  CCtrlHelper::ExpandTree(tree, ui::TVI_ROOT, true, true);
  m_ComboParent.SetWindowText(found ? remembered.c_str() : "");
  m_ComboParent.SetUserValue(type);
}

void CDlgMgrBillType::ReadForm(View_MgrBillType* view) {
  std::memset(static_cast<void*>(view), 0, sizeof *view);
  if (const View_MgrBillType* stored = StoredView()) view->bt.id = stored->bt.id;
  BillType& record = view->bt;
  CopyToField(record.name, ReadText(*this, kEditName, 31));
  CopyToField(view->edit_name, ReadText(*this, kEditName, 63));
  CopyToField(record.comment, ReadText(*this, kEditComment, 127));
  if (m_CheckParent.GetCheck() == ui::BST_CHECKED)
    CopyToField(record.parent_bill_type, ReadText(*this, kComboParent, 31));
  record.type = TypeOfText(m_ComboType.GetWindowText());
  record.color = m_BtnColor.GetColor();
}

bool CDlgMgrBillType::OnCommand(int id, int code) {
  if (id == kComboType && code == ui::CBN_SELCHANGE) {
    OnTypeChange();
    return true;
  }
  if (code != ui::BN_CLICKED) return CDlgBase::OnCommand(id, code);
  switch (id) {
    case kBtnAdd: OnAdd(); return true;
    case kBtnModify: OnModify(); return true;
    case kBtnDelete: OnDelete(); return true;
    case kBtnUp: OnShift(-1); return true;
    case kBtnDown: OnShift(1); return true;
    case kCheckParent: m_ComboParent.EnableWindow(m_CheckParent.GetCheck() == ui::BST_CHECKED); return true;
    default: return CDlgBase::OnCommand(id, code);
  }
}

void CDlgMgrBillType::OnAdd() {
  if (g_curUser == nullptr) return;
  View_MgrBillType view;
  ReadForm(&view);
  view.bt.id = 0;
  ShowResultBox(this, g_curUser->add_bill_type(&view.bt));
}

void CDlgMgrBillType::OnModify() {
  if (g_curUser == nullptr) return;
  View_MgrBillType view;
  ReadForm(&view);
  ShowResultBox(this, g_curUser->update_bill_type(&view.bt));
}

void CDlgMgrBillType::OnDelete() {
  const View_MgrBillType* stored = StoredView();
  if (g_curUser == nullptr || stored == nullptr) return;
  const int32_t id = stored->bt.id;
  if (!master_page::ConfirmDelete(this, 1)) return;
  const int32_t code = g_curUser->delete_bill_type(id);
  if (code == 0) {
    View_MgrBillType empty;
    std::memset(static_cast<void*>(&empty), 0, sizeof empty);
    Publish(empty);
  }
  ShowResultBox(this, code);
}

void CDlgMgrBillType::OnShift(int16_t offset) {
  if (g_curUser == nullptr) return;
  View_MgrBillType view;
  ReadForm(&view);
  ShowResultBox(this, g_curUser->shift_bill_type(view.bt.id, offset));
}

void CDlgMgrBillType::OnTypeChange() {
  const int selected = m_ComboType.GetCurSel();
  const int32_t type = selected == 0 ? kIncomeCategories : selected == 1 ? kExpenseCategories : 0;
  const View_MgrBillType* stored = StoredView();
  if (stored != nullptr && stored->bt.type == type) return;
  View_MgrBillType view;
  ReadForm(&view);
  Publish(view);
}

bool CDlgMgrBillType::OnNotify(int id, ui::UiNotify& notify) {
  if (id != kTree) return CDlgBase::OnNotify(id, notify);
  switch (notify.code) {
    case ui::NM_CLICK:
    case ui::NM_RCLICK: master_page::SelectClickedItem(m_Tree, notify); return false;
    case ui::TVN_SELCHANGED: OnSelChanged(static_cast<ui::UiNmTreeView&>(notify)); return false;
    case ui::NM_DBLCLK: master_page::OpenSelectedBillPage(m_Tree, kNavCategory); return true;
    default: return CDlgBase::OnNotify(id, notify);
  }
}

void CDlgMgrBillType::OnSelChanged(const ui::UiNmTreeView& change) {
  if (TreeRefillFlags != nullptr && TreeRefillFlags[kRefillCategoryTree] == 1) return;
  if (change.item_old != 0) {
    CTBBillType* table = g_curUser != nullptr ? g_curUser->get_ptr_bill_type() : nullptr;
    const TB_BillType* old =
        table != nullptr ? table->FindById(static_cast<int32_t>(m_Tree.GetItemData(change.item_old))) : nullptr;
    master_page::RestoreLeftItem(m_Tree, change.item_old, old != nullptr ? old->color : -1);
  }
  View_MgrBillType view;
  std::memset(static_cast<void*>(&view), 0, sizeof view);
  const auto* all = pool_ != nullptr
                        ? static_cast<const VEC_BillType*>(pool_->GetData(MdClassOf<VEC_BillType>(), "VEC_BillType"))
                        : nullptr;
  if (change.item_new != 0 && all != nullptr) {
    const auto id = static_cast<int32_t>(m_Tree.GetItemData(change.item_new));
    for (const BillType& category : all->vec_bill_type) {
      if (category.id != id) continue;
      view.bt = category;
      CopyToField(view.edit_name, base::CutGbk(category.name, 63));
      break;
    }
  }
  Publish(view);
}

void AddDlgMgrBillType() {
  using ui::UiItemKind;
  ui::UiForm form{kFormId, "类别", 372, 392, ui::UiFormKind::kChild};
  const uint32_t shown = ui::WS_VISIBLE | ui::WS_TABSTOP;
  const uint32_t check = shown | ui::BS_AUTOCHECKBOX;
  const uint32_t memo = shown | ui::ES_MULTILINE | ui::ES_AUTOVSCROLL;
  const uint32_t tree = shown | ui::TVS_HASBUTTONS | ui::TVS_HASLINES | ui::TVS_LINESATROOT | ui::TVS_SHOWSELALWAYS;
  form.items = {
      {1137, UiItemKind::kStatic, "类别信息", {8, 8, 364, 24}},
      {1115, UiItemKind::kStatic, "科目名称:", {8, 32, 76, 48}},
      {kEditName, UiItemKind::kEdit, "", {80, 28, 148, 52}, shown | ui::ES_AUTOHSCROLL},
      {1101, UiItemKind::kStatic, "类型:", {152, 32, 184, 48}},
      {kComboType, UiItemKind::kComboBox, "", {188, 28, 240, 52}, shown | ui::CBS_DROPDOWNLIST | ui::WS_DISABLED},
      {1103, UiItemKind::kStatic, "颜色:", {244, 32, 276, 48}},
      {kBtnColor, UiItemKind::kButton, "", {280, 28, 304, 52}, shown},
      {kBtnAdd, UiItemKind::kButton, "增加", {308, 28, 364, 52}, shown},
      {kCheckParent, UiItemKind::kButton, "父科目", {8, 58, 76, 78}, check},
      {kComboParent, UiItemKind::kButton, "", {80, 56, 364, 80}, shown},
      {1104, UiItemKind::kStatic, "备注:", {8, 88, 76, 104}},
      {kEditComment, UiItemKind::kEdit, "", {80, 84, 304, 192}, memo},
      {kBtnModify, UiItemKind::kButton, "修改", {308, 84, 364, 108}, shown},
      {kBtnDelete, UiItemKind::kButton, "删除", {308, 112, 364, 136}, shown},
      {kBtnUp, UiItemKind::kButton, "上移", {308, 140, 364, 164}, shown},
      {kBtnDown, UiItemKind::kButton, "下移", {308, 168, 364, 192}, shown},
      {kTreeCaption, UiItemKind::kStatic, "", {8, 196, 364, 212}},
      {kTree, UiItemKind::kTreeView, "", {8, 216, 364, 384}, tree},
  };
  ui::UiFormCatalog::Add(form);
  RegisterDialogFactory(13, [] { return new CDlgMgrBillType(kExpenseCategories, nullptr); });
}
