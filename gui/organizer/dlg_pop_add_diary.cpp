/*
 * Lays out a pop-up of five captioned rows, the last a tall text box, and registers the class
 * whose members bind to the controls by id. The constants are shared by the form and
 * DoDataExchange, so an item and its member stay paired whatever order either lists them in.
 */
#include "gui/organizer/dlg_pop_add_diary.h"

#include "gui/kit/dialog_factory.h"
#include "ui/windows/ui_form.h"

namespace {

constexpr int kFormId = 157;
constexpr int kLabelTime = 1095;
constexpr int kEditSubject = 1090;
constexpr int kEditWeather = 1097;
constexpr int kEditContent = 1098;
constexpr int kComboMood = 1099;
constexpr uint32_t kTab = ui::WS_VISIBLE | ui::WS_TABSTOP;

}  // namespace

CDlgPopAddDiary::CDlgPopAddDiary(ui::CUiWindow* parent) : CDlgBase(kFormId, parent) {}

void CDlgPopAddDiary::DoDataExchange(ui::CUiDdx& dx) {
  dx.Bind(kLabelTime, m_LabelTime);
  dx.Bind(kEditWeather, m_EditWeather);
  dx.Bind(kEditSubject, m_EditSubject);
  dx.Bind(kEditContent, m_EditContent);
  dx.Bind(kComboMood, m_ComboMood);
}

void AddDlgPopAddDiary() {
  ui::UiForm form{kFormId, "Dialog", 300, 272};
  // The rows step by 28 units until the text box, which takes 120 to 232 and leaves 8 before the
  // buttons at 240. The date label has an id of its own, unlike the captions, because m_LabelTime
  // binds to it.
  form.items = {
      {-1, ui::UiItemKind::kStatic, "时间：", {8, 12, 56, 28}},
      {kLabelTime, ui::UiItemKind::kStatic, "2010-07-31", {60, 12, 292, 28}},
      {-1, ui::UiItemKind::kStatic, "主题：", {8, 40, 56, 56}},
      {kEditSubject, ui::UiItemKind::kEdit, "", {60, 36, 292, 60}, kTab},
      {-1, ui::UiItemKind::kStatic, "天气:", {8, 68, 56, 84}},
      {kEditWeather, ui::UiItemKind::kEdit, "", {60, 64, 292, 88}, kTab},
      {-1, ui::UiItemKind::kStatic, "心情：", {8, 96, 56, 112}},
      {kComboMood, ui::UiItemKind::kComboBox, "", {60, 92, 292, 116}, kTab | ui::CBS_DROPDOWN},
      {-1, ui::UiItemKind::kStatic, "内容：", {8, 124, 56, 140}},
      {kEditContent, ui::UiItemKind::kEdit, "", {60, 120, 292, 232}, kTab | ui::ES_MULTILINE | ui::ES_AUTOVSCROLL},
      {ui::IDOK, ui::UiItemKind::kButton, "完成", {128, 240, 208, 264}, kTab | ui::BS_DEFPUSHBUTTON},
      {ui::IDCANCEL, ui::UiItemKind::kButton, "取消", {212, 240, 292, 264}, kTab},
  };
  ui::UiFormCatalog::Add(form);
  RegisterDialogFactory(24, [] { return new CDlgPopAddDiary(nullptr); });
}
