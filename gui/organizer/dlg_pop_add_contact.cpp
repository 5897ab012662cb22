/*
 * Builds its form partly in a loop: each entry of the caption table becomes a static item placed
 * by FieldCaption, then a tree and two buttons are appended. Only the tree is bound to a member,
 * since the captions all share id -1.
 */
#include "gui/organizer/dlg_pop_add_contact.h"

#include <iterator>

#include "gui/kit/dialog_factory.h"
#include "ui/windows/ui_form.h"

namespace {

constexpr int kFormId = 158;
constexpr int kTreeGroup = 1069;
// The order here decides the position on the form. Two columns hold 26 captions; a 27th would land
// at left 256 and run into the tree, which starts at 260.
constexpr const char* kFieldCaptions[] = {"姓名:",      "私人手机：",    "商务手机：",  "家庭固话",   "办公室电话",
                                          "传真",       "QQ:",           "MSN:",        "电邮：",     "关系描述：",
                                          "类别：",     "紧急联系电话:", "职位/称呼：", "备注：",     "创建日期：",
                                          "家庭住址：", "公司地址：",    "公司名称：",  "修改日期：", "创建者：",
                                          "修改者：",   "生日：",        "学校：",      "班级：",     "专业："};
constexpr int kRows = 13;  // the first column holds 13 captions, the second 12
constexpr int kColumnWidth = 120;

// The caption of field `index` in a two-column grid on the row pitch.
ui::UiFormItem FieldCaption(int index) {
  // Fills column by column: index 17 gives column 1, row 4, so left is 8 + 124 = 132 and top is 12
  // + 112 = 124.
  const int left = 8 + (index / kRows) * (kColumnWidth + 4);
  const int top = 12 + (index % kRows) * 28;
  return {-1, ui::UiItemKind::kStatic, kFieldCaptions[index], {left, top, left + kColumnWidth, top + 16}};
}

}  // namespace

CDlgPopAddContact::CDlgPopAddContact(ui::CUiWindow* parent) : CDlgBase(kFormId, parent) {}

void CDlgPopAddContact::DoDataExchange(ui::CUiDdx& dx) { dx.Bind(kTreeGroup, m_TreeGroup); }

void AddDlgPopAddContact() {
  ui::UiForm form{kFormId, "Dialog", 464, 404};
  for (int i = 0; i < static_cast<int>(std::size(kFieldCaptions)); ++i) form.items.push_back(FieldCaption(i));
  form.items.push_back(
      {kTreeGroup, ui::UiItemKind::kTreeView, "", {260, 8, 456, 364}, ui::WS_VISIBLE | ui::WS_TABSTOP});
  form.items.push_back({ui::IDOK,
                        ui::UiItemKind::kButton,
                        "完成",
                        {296, 372, 376, 396},
                        ui::WS_VISIBLE | ui::WS_TABSTOP | ui::BS_DEFPUSHBUTTON});
  form.items.push_back(
      {ui::IDCANCEL, ui::UiItemKind::kButton, "取消", {380, 372, 456, 396}, ui::WS_VISIBLE | ui::WS_TABSTOP});
  ui::UiFormCatalog::Add(form);
  RegisterDialogFactory(23, [] { return new CDlgPopAddContact(nullptr); });
}
