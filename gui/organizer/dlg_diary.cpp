/*
 * Lays out a child page with a list of entries and two buttons, and ties form, page class and
 * factory together by the ids they share.
 */
#include "gui/organizer/dlg_diary.h"

#include "gui/kit/dialog_factory.h"
#include "ui/windows/ui_form.h"

namespace {

constexpr int kFormId = 156;
// 1070 is also the list's id in forms 154 and 155; an id has to be distinct only within its own
// form.
constexpr int kListDiary = 1070;

}  // namespace

CDlgDiary::CDlgDiary(ui::CUiWindow* parent) : CDlgBase(kFormId, parent) {}

void CDlgDiary::DoDataExchange(ui::CUiDdx& dx) { dx.Bind(kListDiary, m_ListDiary); }

void AddDlgDiary() {
  ui::UiForm form{kFormId, "", 400, 300, ui::UiFormKind::kChild};
  form.items = {
      {-1, ui::UiItemKind::kStatic, "日记列表", {8, 8, 200, 24}},
      {kListDiary, ui::UiItemKind::kListView, "", {8, 28, 392, 260}, ui::WS_VISIBLE | ui::WS_TABSTOP},
      {ui::IDOK,
       ui::UiItemKind::kButton,
       "OK",
       {232, 268, 312, 292},
       ui::WS_VISIBLE | ui::WS_TABSTOP | ui::BS_DEFPUSHBUTTON},
      {ui::IDCANCEL, ui::UiItemKind::kButton, "Cancel", {316, 268, 392, 292}, ui::WS_VISIBLE | ui::WS_TABSTOP},
  };
  ui::UiFormCatalog::Add(form);
  RegisterDialogFactory(6, [] { return new CDlgDiary(nullptr); });
}
