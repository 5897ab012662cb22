/*
 * Lays out a child page with one list above two visible buttons and makes it available through the
 * form catalogue and the dialog factory.
 */
#include "gui/organizer/dlg_contact.h"

#include "gui/kit/dialog_factory.h"
#include "ui/windows/ui_form.h"

namespace {

constexpr int kFormId = 155;
constexpr int kListContact = 1070;

}  // namespace

CDlgContact::CDlgContact(ui::CUiWindow* parent) : CDlgBase(kFormId, parent) {}

void CDlgContact::DoDataExchange(ui::CUiDdx& dx) { dx.Bind(kListContact, m_ListContact); }

void AddDlgContact() {
  ui::UiForm form{kFormId, "", 400, 300, ui::UiFormKind::kChild};
  // The list stops at 260 and the buttons start at 268, which keeps an 8-unit gap in the 300-high
  // form.
  form.items = {
      {-1, ui::UiItemKind::kStatic, "所有联系人列表：", {8, 8, 200, 24}},
      {kListContact, ui::UiItemKind::kListView, "", {8, 28, 392, 260}, ui::WS_VISIBLE | ui::WS_TABSTOP},
      {ui::IDOK,
       ui::UiItemKind::kButton,
       "OK",
       {232, 268, 312, 292},
       ui::WS_VISIBLE | ui::WS_TABSTOP | ui::BS_DEFPUSHBUTTON},
      {ui::IDCANCEL, ui::UiItemKind::kButton, "Cancel", {316, 268, 392, 292}, ui::WS_VISIBLE | ui::WS_TABSTOP},
  };
  ui::UiFormCatalog::Add(form);
  // The key equals GetDlgId.
  RegisterDialogFactory(4, [] { return new CDlgContact(nullptr); });
}
