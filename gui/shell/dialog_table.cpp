// The one table of the client's dialog classes: each dialog's file offers
// an Add... function that catalogues its form and registers its class, and
// is called from here. An id nobody registers opens as a blank page.

#include "gui/shell/dialog_table.h"

#include "gui/bills/dlg_pop_br_cnt.h"
#include "gui/bills/dlg_pop_br_template.h"
#include "gui/bills/dlg_pop_br_transfer.h"
#include "gui/bills/dlg_pop_field_sel.h"
#include "gui/find_stats/dlg_pop_br_complex_find.h"
#include "gui/find_stats/dlg_pop_rebuild_dl.h"
#include "gui/find_stats/dlg_pop_tip.h"
#include "gui/find_stats/dlg_tab_find_con_exclude.h"
#include "gui/find_stats/dlg_tab_find_con_include.h"
#include "gui/find_stats/dlg_tab_find_type.h"
#include "gui/kit/dialog_factory.h"
#include "gui/kit/dlg_error.h"
#include "gui/organizer/dlg_alerts.h"
#include "gui/organizer/dlg_contact.h"
#include "gui/organizer/dlg_diary.h"
#include "gui/organizer/dlg_pop_add_alerts.h"
#include "gui/organizer/dlg_pop_add_contact.h"
#include "gui/organizer/dlg_pop_add_diary.h"
#include "gui/start/about_dialog.h"

void RegisterClientDialogs() {
  AddAboutDialog();
  AddDlgAlerts();
  AddDlgContact();
  AddDlgDiary();
  AddDlgError();
  AddDlgPopAddAlerts();
  AddDlgPopAddContact();
  AddDlgPopAddDiary();
  AddDlgPopBRCnt();
  AddDlgPopBRComplexFind();
  AddDlgPopBRTemplate();
  AddDlgPopBRTransfer();
  AddDlgPopFieldSel();
  AddDlgPopRebuildDL();
  AddDlgPopTip();
  AddDlgTabFindConExclude();
  AddDlgTabFindConInclude();
  AddDlgTabFindType();
}
