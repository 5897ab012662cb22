/*
 * Shows the record types of a view as checked rows, on a page filled by a single list. Opening the
 * window binds the list, records its anchor and subscribes it; destroying the window takes the
 * subscription back. SetView writes the rows, and Enter and Esc are handed to the find.
 */
#include "gui/find_stats/dlg_tab_find_type.h"

#include "gui/find_stats/find_tab_pages.h"
#include "gui/kit/dialog_factory.h"
#include "md/accounting_dto.h"
#include "ui/windows/ui_form.h"

namespace {

constexpr int kFormId = 511;
constexpr int kListType = 1249;

LayoutRow g_rows[] = {{0, 0, 0}};
// The list takes the whole width change: a page 50 wider gives a list 50 wider.
LayoutControl g_controls[] = {{0, kListType, 0, 100}};

}  // namespace

CDlgTabFindType::CDlgTabFindType() : CDlgBase(kFormId, nullptr), m_ListType("CDlgTabFindType::m_ListType", 23, 24) {}

// The base's destructor would drop a live window without OnDestroy and
// leave the pool calling into this freed object.
CDlgTabFindType::~CDlgTabFindType() {
  if (IsWindow()) DestroyWindow();
}

void CDlgTabFindType::DoDataExchange(ui::CUiDdx& dx) { dx.Bind(kListType, m_ListType); }

bool CDlgTabFindType::OnInitDialog() {
  InitLayout(g_rows, 1, g_controls, 1);
  SubscribeFindTabList(m_ListType);
  return true;
}

void CDlgTabFindType::OnDestroy() {
  UnsubscribeFindTabList(m_ListType);
  CDlgBase::OnDestroy();
}

void CDlgTabFindType::OnOK() { PassCommandToFind(*this, ui::IDOK); }

void CDlgTabFindType::OnCancel() { PassCommandToFind(*this, ui::IDCANCEL); }

void CDlgTabFindType::SetView(const View_ComplexFind& view) {
  for (size_t i = 0; i < view.vec_type.size(); ++i) {
    const FindETType& type = view.vec_type[i];
    const int row = static_cast<int>(i);
    if (row >= m_ListType.GetItemCount())
      m_ListType.InsertItem(row, type.description);
    else
      m_ListType.SetItemText(row, 0, type.description);
    // Set for inserted and rewritten rows alike, so a reused row loses its check when the type it
    // now shows is not selected.
    m_ListType.SetCheck(row, type.b_selected);
  }
}

void AddDlgTabFindType() {
  ui::UiForm form{kFormId, "", kFindTabPageWidth, kFindTabPageHeight, ui::UiFormKind::kChild};
  form.items = {
      {kListType, ui::UiItemKind::kListView, "", {8, 8, 376, 192}, ui::WS_VISIBLE | ui::WS_TABSTOP},
  };
  ui::UiFormCatalog::Add(form);
  RegisterDialogFactory(49, [] { return new CDlgTabFindType(); });
}
