/*
 * Adds to the shared tree-and-form page what is particular to projects: a validity period, the
 * link to the open bill book and an inert state when no book is open. AddDlgMgrProject catalogues
 * the form and registers the class, so that a page can be made by its dialog id. On that page
 * ShowFields carries a record into the controls and ReadFields carries them back. The validity
 * check box joins the two directions: it decides whether the date pickers are enabled and whether
 * their dates are read. Book state is looked up at each use and not stored.
 */
#include "gui/master/dlg_mgr_project.h"

#include "base/text/fixed_field.h"
#include "biz_fa_src/user/object/zel_user.h"
#include "gui/controls/helpers/ctrl_helper.h"
#include "gui/kit/dialog_factory.h"
#include "gui/master/mgr_tree_page.h"
#include "gui/zel_gui_dis_func/pages/master_page_parts.h"
#include "gui/zel_gui_dis_func/trees/mgr_tree_display.h"
#include "ui/windows/ui_form.h"

namespace {

constexpr int kFormId = 137;
constexpr int kEditName = 1004, kBtnColor = 1072, kCheckParent = 1183, kComboParent = 1024, kCheckValid = 1067;
constexpr int kTimeFrom = 1026, kTimeTo = 1027, kEditComment = 1005;
constexpr int kBtnAdd = 1016, kBtnUp = 1195, kBtnDown = 1196, kTree = 1030;
using master_page::kBtnDelete;
using master_page::kBtnModify;
constexpr const char* kViewName = "View_MgrProject";
constexpr const char* kDateFormat = "yyy-MM-dd";

// Projects belong to the open bill book.
bool BookOpen() { return g_curUser != nullptr && g_curUser->get_openned_bill_book() != nullptr; }

// Only row 6, the tree's, has a non-zero share, so the rows of fields above it take none.
LayoutRow g_rows[] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}, {5, 0, 0}, {6, 0, 100}};
// Each entry gives a row, a control id, then the percentage of extra width that shifts the control
// and the percentage that widens it. With the page 100 wider, kTimeFrom (0, 50) keeps its left
// edge and gains 50, while kTimeTo (50, 50) moves right by 50 and gains 50.
LayoutControl g_controls[] = {
    {0, 1139, 0, 100},       {1, 1140, 0, 0},       {1, kEditName, 0, 50},     {1, 1103, 50, 0},
    {1, kBtnColor, 50, 50},  {1, kBtnAdd, 100, 0},  {2, kCheckParent, 0, 0},   {2, kComboParent, 0, 100},
    {3, kCheckValid, 0, 0},  {3, kTimeFrom, 0, 50}, {3, 1143, 50, 0},          {3, kTimeTo, 50, 50},
    {3, kBtnModify, 100, 0}, {4, 1104, 0, 0},       {4, kEditComment, 0, 100}, {4, kBtnDelete, 100, 0},
    {4, kBtnUp, 100, 0},     {4, kBtnDown, 100, 0}, {5, 1144, 0, 100},         {6, kTree, 0, 100},
};

}  // namespace

CDlgMgrProject::CDlgMgrProject(ui::CUiWindow* parent)
    : CTreeRecordPage(kFormId, parent, kCheckParent, kTree, kViewName) {}

void CDlgMgrProject::DoDataExchange(ui::CUiDdx& dx) {
  CTreeRecordPage::DoDataExchange(dx);
  dx.Bind(kCheckValid, m_CheckValid);
  dx.Bind(kTimeFrom, m_TimeFrom);
  dx.Bind(kTimeTo, m_TimeTo);
}

bool CDlgMgrProject::OnInitDialog() {
  InitLayout(g_rows, static_cast<int>(std::size(g_rows)), g_controls, static_cast<int>(std::size(g_controls)));
  m_TimeFrom.SetFormat(kDateFormat);
  m_TimeTo.SetFormat(kDateFormat);
  CTreeRecordPage::OnInitDialog();
  // This comes after the base call, so that anything the base put into the controls is cleared
  // again.
  if (!BookOpen()) ShowNoBook();
  return true;
}

GuiDisplayFn CDlgMgrProject::TreeFiller() const { return &FillProjectTreeStyled; }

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

// False tells the caller that the form was emptied, not filled from the view.
bool CDlgMgrProject::ShowFields(const View_MgrProject& view) {
  if (!BookOpen()) {
    ShowNoBook();
    return false;
  }
  const ProjectInfo& record = view.project;
  m_TimeFrom.SetFormat(kDateFormat);
  m_TimeTo.SetFormat(kDateFormat);
  // Zero means no date, and one non-zero end is enough to tick the box. With 0 and 0 the pickers
  // are disabled and keep whatever dates they last showed.
  const bool valid = record.t_valid_from != 0 || record.t_valid_to != 0;
  m_CheckValid.SetCheck(valid ? ui::BST_CHECKED : ui::BST_UNCHECKED);
  if (valid) {
    CCtrlHelper::SetDateTimeLocal(m_TimeFrom, static_cast<int32_t>(record.t_valid_from));
    CCtrlHelper::SetDateTimeLocal(m_TimeTo, static_cast<int32_t>(record.t_valid_to));
  }
  EnableValidity(valid);
  // ShowNoBook disables this button too, so it has to come back once a book is open.
  GetDlgItem(kBtnAdd)->EnableWindow(true);
  return true;
}

// With the box unticked both times stay as the caller passed them: a zeroed view gives 0 and 0,
// which ShowFields shows as no period.
void CDlgMgrProject::ReadFields(View_MgrProject* view) {
  ProjectInfo& record = view->project;
  const TB_BillBook* book = g_curUser != nullptr ? g_curUser->get_openned_bill_book() : nullptr;
  // The name is shortened before the copy. GBK uses two bytes for a Chinese character, so a cut at
  // an arbitrary byte could leave half of one.
  if (book != nullptr) base::CopyToField(record.bill_book, base::CutGbk(book->name, 30));
  if (m_CheckValid.GetCheck() == ui::BST_CHECKED) {
    record.t_valid_from = CCtrlHelper::GetWindowTime(m_TimeFrom);
    record.t_valid_to = CCtrlHelper::GetWindowTime(m_TimeTo);
  }
}

bool CDlgMgrProject::OnFieldCommand(int id, int code) {
  if (id != kCheckValid || code != ui::BN_CLICKED) return false;
  // The box already has its new state when the click arrives, so it is read here and not toggled.
  EnableValidity(m_CheckValid.GetCheck() == ui::BST_CHECKED);
  return true;
}

void AddDlgMgrProject() {
  using tree_page::kShown;
  using ui::UiItemKind;
  // The labels have ids of their own because the layout table refers to them. Both pickers start
  // disabled to match the unticked validity box.
  tree_page::AddForm(kFormId, "项目",
                     {
                         {1139, UiItemKind::kStatic, "项目信息", {8, 8, 364, 24}},
                         {1140, UiItemKind::kStatic, "项目名：", {8, 32, 76, 48}},
                         {kEditName, UiItemKind::kEdit, "", {80, 28, 184, 52}, kShown | ui::ES_AUTOHSCROLL},
                         {1103, UiItemKind::kStatic, "颜色：", {188, 32, 224, 48}},
                         {kBtnColor, UiItemKind::kButton, "", {228, 28, 304, 52}, kShown},
                     },
                     kCheckParent, "父项目",
                     {
                         {kCheckValid, UiItemKind::kButton, "有效期：", {8, 86, 76, 106}, tree_page::kCheck},
                         {kTimeFrom, UiItemKind::kDateTime, "", {80, 84, 160, 108}, kShown | ui::WS_DISABLED},
                         {1143, UiItemKind::kStatic, "--> 到 -->", {164, 88, 224, 104}},
                         {kTimeTo, UiItemKind::kDateTime, "", {228, 84, 304, 108}, kShown | ui::WS_DISABLED},
                         {kBtnModify, UiItemKind::kButton, "修改", {308, 84, 364, 108}, kShown},
                         {1104, UiItemKind::kStatic, "备注：", {8, 116, 76, 132}},
                         {kEditComment, UiItemKind::kEdit, "", {80, 112, 304, 192}, tree_page::kMemo},
                     },
                     {1144, UiItemKind::kStatic, "项目分类明细", {8, 196, 364, 212}}, kTree);
  // The number must equal GetDlgId, as the factory finds the class by it.
  RegisterDialogFactory(16, [] { return new CDlgMgrProject(nullptr); });
}
