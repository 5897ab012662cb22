/*
 * Runs a page that edits either income or expense categories, with the kind fixed before the
 * window exists. A view shown on the page goes through ShowFields, which rebuilds the parent
 * picker when the record's type differs from the one the picker stands for, then selects the type.
 * In the other direction ReadFields turns the type text back into a kind, and a changed type is
 * read from the form and published as a new view. The picker's user value is the shared state that
 * tells BuildTree whether there is work to do.
 */
#include "gui/master/dlg_mgr_bill_type.h"

#include <algorithm>
#include <map>
#include <vector>

#include "base/text/fixed_field.h"
#include "biz_fa_src/pool/gui_data_pool.h"
#include "gui/controls/helpers/ctrl_helper.h"
#include "gui/kit/dialog_factory.h"
#include "gui/zel_gui_dis_func/pages/master_page_parts.h"
#include "gui/zel_gui_dis_func/trees/mgr_tree_display.h"
#include "ui/windows/ui_form.h"

namespace {

constexpr int kFormId = 136;
constexpr int kEditName = 1004, kComboType = 1019, kBtnColor = 1072, kCheckParent = 1067, kComboParent = 1024;
constexpr int kEditComment = 1005, kBtnAdd = 1016;
using master_page::kBtnDelete;
using master_page::kBtnModify;
constexpr int kBtnUp = 1195, kBtnDown = 1196, kTreeCaption = 1136, kTree = 1021;
// Bit in entity_flag; BuildTree does not offer a category carrying it as a parent.
constexpr int32_t kNoneChild = 8;
// The order matters: index 0 is income and 1 is expense in the combo box, in TypeOfText, in
// ShowFields and in OnTypeChange.
constexpr const char* kTypeTexts[] = {"收入", "支出"};

LayoutRow g_rows[] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}, {5, 0, 100}};
// Within a row, shift rates add up the widening to the left: in row 1 the name takes 50, so the
// type box shifts 50 and widens 30, and the colour button shifts 80 and widens 20.
LayoutControl g_controls[] = {
    {0, 1137, 0, 100},         {1, 1115, 0, 0},           {1, kEditName, 0, 50},  {1, 1101, 50, 0},
    {1, kComboType, 50, 30},   {1, 1103, 80, 0},          {1, kBtnColor, 80, 20}, {1, kBtnAdd, 100, 0},
    {2, kCheckParent, 0, 0},   {2, kComboParent, 0, 100}, {3, 1104, 0, 0},        {3, kEditComment, 0, 100},
    {3, kBtnModify, 100, 0},   {3, kBtnDelete, 100, 0},   {3, kBtnUp, 100, 0},    {3, kBtnDown, 100, 0},
    {4, kTreeCaption, 0, 100}, {5, kTree, 0, 100},
};

// Compares with the exact combo texts; an empty or unknown text gives 0, which is neither kind.
int32_t TypeOfText(const std::string& text) {
  if (text == kTypeTexts[0]) return kIncomeCategories;
  if (text == kTypeTexts[1]) return kExpenseCategories;
  return 0;
}

// The categories in the order the parent picker shows them: by depth, then
// sibling position; a category whose parent never resolves keeps depth -1.
std::vector<BillType> PickerOrder(std::vector<BillType> list) {
  // Sorted by id first because the parent lookup below is a binary search on id.
  std::sort(list.begin(), list.end(), [](const BillType& a, const BillType& b) { return a.id < b.id; });
  for (BillType& category : list) category.depth = category.parent_id == 0 ? 0 : -1;
  // Passes repeat until one changes nothing, since a parent may come later in the list than its
  // child. With 3 under 6 under 9 (a root), the first pass gives 6 depth 1, the second gives 3
  // depth 2, and the third ends the loop. Categories that form a ring never gain a depth, so they
  // cannot keep it running.
  for (bool changed = true; changed;) {
    changed = false;
    for (BillType& category : list) {
      if (category.depth >= 0) continue;
      const auto parent = std::lower_bound(list.begin(), list.end(), category.parent_id,
                                           [](const BillType& at, int32_t id) { return at.id < id; });
      // Skips a category whose parent is absent, or has no depth yet and may get one in a later
      // pass.
      if (parent == list.end() || parent->id != category.parent_id || parent->depth < 0) continue;
      category.depth = parent->depth + 1;
      changed = true;
    }
  }
  std::stable_sort(list.begin(), list.end(), [](const BillType& a, const BillType& b) {
    // Depth comes first so that BuildTree has inserted a parent before it reaches the children.
    // Position is compared as unsigned 16 bits, which puts 0xFFFF last, and the stable sort leaves
    // equal positions in id order.
    if (a.depth != b.depth) return a.depth < b.depth;
    return static_cast<uint16_t>(a.position) < static_cast<uint16_t>(b.position);
  });
  return list;
}

}  // namespace

CDlgMgrBillType::CDlgMgrBillType(int32_t kind, ui::CUiWindow* parent)
    : CTreeRecordPage(kFormId, parent, kCheckParent, kTree, "") {
  // Gives kind_ and the view name their first values; the window does not exist yet, so the guard
  // in SetEntity lets this through.
  SetEntity(kind, "");
}

void CDlgMgrBillType::SetEntity(int32_t id, const char*) {
  if (IsWindow()) return;  // the kind is fixed once the page shows it
  kind_ = id;
  view_name_ = kind_ == kIncomeCategories ? "CDlgMgrBillType_income" : "CDlgMgrBillType_expense";
}

void CDlgMgrBillType::DoDataExchange(ui::CUiDdx& dx) {
  CTreeRecordPage::DoDataExchange(dx);
  dx.Bind(kComboType, m_ComboType);
}

bool CDlgMgrBillType::OnInitDialog() {
  InitLayout(g_rows, static_cast<int>(std::size(g_rows)), g_controls, static_cast<int>(std::size(g_controls)));
  for (const char* text : kTypeTexts) m_ComboType.AddString(text);
  // Marks the picker as standing for the page's own kind, so BuildTree returns early for that kind
  // until the user value changes.
  m_ComboParent.SetUserValue(kind_);
  GetDlgItem(kTreeCaption)->SetWindowText(kind_ == kIncomeCategories ? "收入类别明细" : "支出类别明细");
  return CTreeRecordPage::OnInitDialog();
}

GuiDisplayFn CDlgMgrBillType::TreeFiller() const {
  return kind_ == kIncomeCategories ? &FillIncomeTypeTree : &FillExpenseTypeTree;
}

bool CDlgMgrBillType::ShowFields(const View_MgrBillType& view) {
  const BillType& record = view.bt;
  BuildTree(view);
  if (record.type == kIncomeCategories || record.type == kExpenseCategories) {
    m_ComboType.SetCurSel(record.type == kIncomeCategories ? 0 : 1);
  } else {
    // A record of neither kind shows the page's kind, the same fallback BuildTree uses for the
    // picker.
    m_ComboType.SetCurSel(kind_ == kExpenseCategories ? 1 : 0);
  }
  return true;
}

void CDlgMgrBillType::BuildTree(const View_MgrBillType& view) {
  // A record without a kind (the empty form) is shown as one of the page's.
  const bool typed = view.bt.type == kIncomeCategories || view.bt.type == kExpenseCategories;
  const int32_t type = typed ? view.bt.type : kind_;
  if (m_ComboParent.GetUserValue() == type || pool_ == nullptr) return;
  const auto* all = static_cast<const VEC_BillType*>(pool_->GetData(MdClassOf<VEC_BillType>(), "VEC_BillType"));
  // Taken before the tree is emptied, so the chosen text can be put back if it still names a
  // category of the type.
  const std::string remembered = base::CutGbk(m_ComboParent.GetWindowText(), 255);
  bool found = false;
  ui::CUiTreeView& tree = *m_ComboParent.GetTreeCtrl();
  tree.DeleteAllItems();
  std::map<int32_t, ui::HTREEITEM> items;
  for (const BillType& category : PickerOrder(all != nullptr ? all->vec_bill_type : std::vector<BillType>{})) {
    if (category.type != type) continue;
    // Checked before the skip below, so a remembered name survives even when its category is not
    // offered as a parent.
    if (remembered == category.name) found = true;
    if (category.depth < 0 || (category.entity_flag & kNoneChild) != 0) continue;
    const auto parent = items.find(category.parent_id);
    const std::string name = base::CutGbk(category.name, 127);
    // A category whose parent was not inserted, for example because the parent takes no child,
    // goes to the top level.
    const ui::HTREEITEM item = tree.InsertItem(name.c_str(), parent != items.end() ? parent->second : ui::TVI_ROOT);
    tree.SetItemData(item, category.id);
    items[category.id] = item;
  }
  CCtrlHelper::ExpandTree(tree, ui::TVI_ROOT, true, true);
  m_ComboParent.SetWindowText(found ? remembered.c_str() : "");
  // Recorded last; the next call for the same type then returns at the top.
  m_ComboParent.SetUserValue(type);
}

void CDlgMgrBillType::ReadFields(View_MgrBillType* view) { view->bt.type = TypeOfText(m_ComboType.GetWindowText()); }

bool CDlgMgrBillType::OnFieldCommand(int id, int code) {
  // False leaves the command unhandled here; only a selection change in the type box is taken.
  if (id != kComboType || code != ui::CBN_SELCHANGE) return false;
  OnTypeChange();
  return true;
}

void CDlgMgrBillType::OnTypeChange() {
  const int selected = m_ComboType.GetCurSel();
  // Any index other than 0 or 1, such as -1 for no selection, becomes type 0.
  const int32_t type = selected == 0 ? kIncomeCategories : selected == 1 ? kExpenseCategories : 0;
  const View_MgrBillType* stored = StoredView();
  // Nothing is published when the stored view already has this type, which avoids a needless round
  // through the form.
  if (stored != nullptr && stored->bt.type == type) return;
  View_MgrBillType view;
  ReadForm(&view);
  Publish(view);
}

void AddDlgMgrBillType() {
  using tree_page::kShown;
  using ui::UiItemKind;
  tree_page::AddForm(
      kFormId, "类别",
      {
          {1137, UiItemKind::kStatic, "类别信息", {8, 8, 364, 24}},
          {1115, UiItemKind::kStatic, "科目名称:", {8, 32, 76, 48}},
          {kEditName, UiItemKind::kEdit, "", {80, 28, 148, 52}, kShown | ui::ES_AUTOHSCROLL},
          {1101, UiItemKind::kStatic, "类型:", {152, 32, 184, 48}},
          {kComboType, UiItemKind::kComboBox, "", {188, 28, 240, 52}, kShown | ui::CBS_DROPDOWNLIST | ui::WS_DISABLED},
          {1103, UiItemKind::kStatic, "颜色:", {244, 32, 276, 48}},
          {kBtnColor, UiItemKind::kButton, "", {280, 28, 304, 52}, kShown},
      },
      kCheckParent, "父科目",
      {
          {1104, UiItemKind::kStatic, "备注:", {8, 88, 76, 104}},
          {kEditComment, UiItemKind::kEdit, "", {80, 84, 304, 192}, tree_page::kMemo},
          {kBtnModify, UiItemKind::kButton, "修改", {308, 84, 364, 108}, kShown},
      },
      {kTreeCaption, UiItemKind::kStatic, "", {8, 196, 364, 212}}, kTree);
  RegisterDialogFactory(13, [] { return new CDlgMgrBillType(kExpenseCategories, nullptr); });
}
