#include "gui/master/dlg_mgr_acc_person.h"

#include "gui/kit/dialog_factory.h"
#include "gui/master/master_page_parts.h"
#include "gui/zel_gui_dis_func/bill_list_commands.h"
#include "gui/zel_gui_dis_func/combo_refill.h"
#include "gui/zel_gui_dis_func/list_display.h"
#include "md/gui_src.h"
#include "tables/tb_acc_person.h"
#include "ui/ui_form.h"

namespace {

using namespace master_page;

constexpr int kFormId = 170;
constexpr const char* kListKey = "CDlgMgrAccPerson::m_ListPerson";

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

}  // namespace

CDlgMgrAccPerson::CDlgMgrAccPerson(ui::CUiWindow* parent) : CRecordPage(kFormId, parent, kList, kListKey, 21) {}

bool CDlgMgrAccPerson::OnInitDialog() {
  InitLayout(g_rows, static_cast<int>(std::size(g_rows)), g_controls, static_cast<int>(std::size(g_controls)));
  return CRecordPage::OnInitDialog();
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
