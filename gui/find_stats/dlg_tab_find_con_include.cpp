/*
 * Ties the shared condition page to the view's include conditions through one constant form.
 */
#include "gui/find_stats/dlg_tab_find_con_include.h"

#include "gui/kit/dialog_factory.h"
#include "md/accounting_dto.h"

namespace {

// Static storage, since each page keeps a reference to it.
const FindConTabForm kForm{512, 1260, 1257, "CDlgTabFindConInclude::m_ListInclude", &View_ComplexFind::vec_con_include};

}  // namespace

CDlgTabFindConInclude::CDlgTabFindConInclude() : CDlgTabFindCon(kForm) {}

void AddDlgTabFindConInclude() {
  AddFindConTabForm(kForm);
  RegisterDialogFactory(51, [] { return new CDlgTabFindConInclude(); });
}
