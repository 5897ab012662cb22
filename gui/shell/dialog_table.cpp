// The one table of the client's dialog classes: each dialog's file offers
// an Add... function that catalogues its form and registers its class, and
// is called from here. An id nobody registers opens as a blank page.

#include "gui/shell/dialog_table.h"

#include "gui/admin/dlg_mgr_company.h"
#include "gui/admin/dlg_mgr_profile.h"
#include "gui/admin/dlg_mgr_role.h"
#include "gui/admin/dlg_mgr_user.h"
#include "gui/bills/dlg_pop_br_cnt.h"
#include "gui/bills/dlg_pop_br_template.h"
#include "gui/bills/dlg_pop_field_sel.h"
#include "gui/find_stats/dlg_pop_rebuild_dl.h"
#include "gui/find_stats/dlg_pop_tip.h"
#include "gui/kit/dialog_factory.h"
#include "gui/rules/dlg_mgr_br_automation.h"
#include "gui/rules/dlg_pop_br_automation.h"
#include "gui/rules/dlg_tab_bra_exclude_time.h"
#include "gui/rules/dlg_tab_bra_point.h"
#include "gui/rules/dlg_tab_bra_work_time.h"

void RegisterClientDialogs() {
  AddDlgMgrBRAutomation();
  AddDlgMgrCompany();
  AddDlgMgrProfile();
  AddDlgMgrRole();
  AddDlgMgrUser();
  AddDlgPopBRAutomation();
  AddDlgPopBRCnt();
  AddDlgPopBRTemplate();
  AddDlgPopFieldSel();
  AddDlgPopRebuildDL();
  AddDlgPopTip();
  AddDlgTabBraExcludeTime();
  AddDlgTabBraPoint();
  AddDlgTabBraWorkTime();
}
