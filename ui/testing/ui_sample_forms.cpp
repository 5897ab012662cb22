/*
 * Registers two pop-up forms in the form catalogue so that tests can build them by id. Each form
 * is filled in completely before it is added.
 */
#include "ui/testing/ui_sample_forms.h"

#include "ui/windows/ui_form.h"

namespace ui {

// clang-format off
void AddSampleForms() {
  const uint32_t kVis = WS_VISIBLE | WS_TABSTOP;
  UiForm sample{kSampleForm, "示例", 300, 176, UiFormKind::kPopup};
  // WS_GROUP on 1100 and 1102 splits the radio buttons into two groups, so choosing 1103 clears
  // 1102 but leaves 1100 and 1101 alone. Keep the items in this order, since a group runs on until
  // the next WS_GROUP.
  sample.items = {
      {1000, UiItemKind::kStatic, "名称:", {8, 12, 64, 28}, WS_VISIBLE},
      {1001, UiItemKind::kEdit, "", {68, 8, 292, 32}, kVis | ES_AUTOHSCROLL},
      {1002, UiItemKind::kEdit, "", {68, 36, 292, 88}, kVis | ES_MULTILINE},
      {1067, UiItemKind::kButton, "保存密码", {8, 92, 148, 112}, kVis | BS_AUTOCHECKBOX},
      {1100, UiItemKind::kButton, "收入", {8, 116, 76, 136}, kVis | WS_GROUP | BS_AUTORADIOBUTTON},
      {1101, UiItemKind::kButton, "支出", {80, 116, 148, 136}, kVis | BS_AUTORADIOBUTTON},
      {1102, UiItemKind::kButton, "按日", {152, 116, 220, 136}, kVis | WS_GROUP | BS_AUTORADIOBUTTON},
      {1103, UiItemKind::kButton, "按月", {224, 116, 292, 136}, kVis | BS_AUTORADIOBUTTON},
      {1010, UiItemKind::kButton, "注册网络账户", {8, 144, 116, 168}, kVis},
      {IDOK, UiItemKind::kButton, "确定", {148, 144, 216, 168}, kVis | BS_DEFPUSHBUTTON},
      {IDCANCEL, UiItemKind::kButton, "取消", {224, 144, 292, 168}, kVis},
  };
  UiFormCatalog::Add(sample);
  UiForm inner{kInnerForm, "内层", 160, 40, UiFormKind::kPopup};
  // Uses the same ids as the sample's buttons; the driver tells them apart by searching the
  // innermost dialog.
  inner.items = {
      {IDOK, UiItemKind::kButton, "确定", {8, 8, 76, 32}, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON},
      {IDCANCEL, UiItemKind::kButton, "取消", {84, 8, 152, 32}, WS_VISIBLE | WS_TABSTOP},
  };
  UiFormCatalog::Add(inner);
}
// clang-format on

}  // namespace ui
