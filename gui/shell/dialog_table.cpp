// The one table of the client's dialog classes: each dialog's file offers
// an Add... function that catalogues its form and registers its class, and
// is called from here. An id nobody registers opens as a blank page.

#include "gui/shell/dialog_table.h"

#include "gui/bills/dlg_pop_br_cnt.h"
#include "gui/bills/dlg_pop_br_template.h"
#include "gui/bills/dlg_pop_field_sel.h"
#include "gui/find_stats/dlg_pop_rebuild_dl.h"
#include "gui/find_stats/dlg_pop_tip.h"
#include "gui/kit/dialog_factory.h"
#include "gui/nav/dlg_bar_nav.h"
#include "gui/nav/dlg_nav_accounting.h"

void RegisterClientDialogs() {
  AddDlgBarNav();
  AddDlgNavAccounting();
  AddDlgPopBRCnt();
  AddDlgPopBRTemplate();
  AddDlgPopFieldSel();
  AddDlgPopRebuildDL();
  AddDlgPopTip();
}
