/*
 * Ties the shared condition page to the view's exclude conditions through one constant form.
 */
#include "gui/find_stats/dlg_tab_find_con_exclude.h"

#include "gui/kit/dialog_factory.h"
#include "md/accounting_dto.h"

namespace {

// Static storage, since each page keeps a reference to it.
const FindConTabForm kForm{513, 1252, 1258, "CDlgTabFindConExclude::m_ListExclude", &View_ComplexFind::vec_con_exclude};

}  // namespace

CDlgTabFindConExclude::CDlgTabFindConExclude() : CDlgTabFindCon(kForm) {}

void AddDlgTabFindConExclude() {
  AddFindConTabForm(kForm);
  RegisterDialogFactory(50, [] { return new CDlgTabFindConExclude(); });
}
