// The one table of the client's dialog classes: each dialog's file offers
// an Add... function that catalogues its form and registers its class, and
// is called from here. An id nobody registers opens as a blank page.

#include "gui/shell/dialog_table.h"

#include "gui/admin/dlg_mgr_company.h"
#include "gui/admin/dlg_mgr_profile.h"
#include "gui/admin/dlg_mgr_role.h"
#include "gui/admin/dlg_mgr_user.h"
#include "gui/bills/dlg_add_bill_record_single.h"
#include "gui/bills/dlg_pop_bill_record_view.h"
#include "gui/bills/dlg_pop_br_cnt.h"
#include "gui/bills/dlg_pop_br_list.h"
#include "gui/bills/dlg_pop_br_template.h"
#include "gui/bills/dlg_pop_br_transfer.h"
#include "gui/bills/dlg_pop_field_sel.h"
#include "gui/bills/dlg_recently_bill_record.h"
#include "gui/find_stats/dlg_pop_br_complex_find.h"
#include "gui/find_stats/dlg_pop_quick_stat_detail.h"
#include "gui/find_stats/dlg_pop_rebuild_dl.h"
#include "gui/find_stats/dlg_pop_tip.h"
#include "gui/find_stats/dlg_tab_find_con_exclude.h"
#include "gui/find_stats/dlg_tab_find_con_include.h"
#include "gui/find_stats/dlg_tab_find_type.h"
#include "gui/kit/dialog_factory.h"
#include "gui/kit/dlg_error.h"
#include "gui/master/dlg_mgr_acc_person.h"
#include "gui/master/dlg_mgr_accounting_account.h"
#include "gui/master/dlg_mgr_bill_book.h"
#include "gui/master/dlg_mgr_bill_type.h"
#include "gui/master/dlg_mgr_project.h"
#include "gui/master/dlg_pop_acc_transfer.h"
#include "gui/master/dlg_pop_add_acc_type.h"
#include "gui/master/dlg_pop_add_bill_book.h"
#include "gui/master/dlg_single_entity.h"
#include "gui/nav/dlg_bar_nav.h"
#include "gui/nav/dlg_face.h"
#include "gui/nav/dlg_function_nav.h"
#include "gui/nav/dlg_nav_accounting.h"
#include "gui/nav/dlg_nav_manage.h"
#include "gui/network/dlg_pop_net_login.h"
#include "gui/network/dlg_pop_net_register.h"
#include "gui/network/dlg_pop_one_key_sync.h"
#include "gui/organizer/dlg_alerts.h"
#include "gui/organizer/dlg_contact.h"
#include "gui/organizer/dlg_diary.h"
#include "gui/organizer/dlg_pop_add_alerts.h"
#include "gui/organizer/dlg_pop_add_contact.h"
#include "gui/organizer/dlg_pop_add_diary.h"
#include "gui/rules/dlg_mgr_br_automation.h"
#include "gui/rules/dlg_pop_br_automation.h"
#include "gui/rules/dlg_tab_bra_exclude_time.h"
#include "gui/rules/dlg_tab_bra_point.h"
#include "gui/rules/dlg_tab_bra_work_time.h"
#include "gui/start/about_dialog.h"
#include "gui/start/dlg_create_bill_book.h"
#include "gui/start/dlg_login.h"
#include "gui/start/dlg_pop_try_demo.h"
#include "gui/start/dlg_register.h"
#include "gui/update/dlg_live_update.h"
#include "gui/update/dlg_pop_update_msg.h"

// Fills the dialog factory's table by calling one function per dialog module, straight through,
// with no condition and no result to check. The factory later looks a class up by dialog id, so
// this has to run before the first page is created by id. An id left out here is not an error at
// that point: the factory still returns a window with the right id and form, only blank.
// Registering an id again replaces its earlier entry, so if two modules claimed one id, the later
// call would win.
void RegisterClientDialogs() {
  // Each call names its function outright, which also makes the linker keep that module's object
  // file. A self-registering static object in a library could be dropped without a message.
  AddAboutDialog();
  AddDlgAddBillRecordSingle();
  AddDlgAlerts();
  AddDlgBarNav();
  AddDlgContact();
  AddDlgCreateBillBook();
  AddDlgDiary();
  AddDlgError();
  // Dialog id 56, form 518. With its entry taken out, CreateDialogById(56, parent) still gives a
  // window with both numbers, and calling this function again puts the real class back.
  AddDlgFace();
  AddDlgFunctionNav();
  AddDlgLiveUpdate();
  AddDlgLogin();
  AddDlgMgrAccPerson();
  AddDlgMgrAccountingAccount();
  // The calls are sorted by character code, capitals before small letters, so BRAutomation
  // precedes BillBook.
  AddDlgMgrBRAutomation();
  AddDlgMgrBillBook();
  AddDlgMgrBillType();
  AddDlgMgrCompany();
  AddDlgMgrProfile();
  AddDlgMgrProject();
  AddDlgMgrRole();
  AddDlgMgrUser();
  AddDlgNavAccounting();
  AddDlgNavManage();
  AddDlgPopAccTransfer();
  AddDlgPopAddAccType();
  AddDlgPopAddAlerts();
  AddDlgPopAddBillBook();
  AddDlgPopAddContact();
  AddDlgPopAddDiary();
  AddDlgPopBRAutomation();
  AddDlgPopBRCnt();
  AddDlgPopBRComplexFind();
  AddDlgPopBRList();
  AddDlgPopBRTemplate();
  AddDlgPopBRTransfer();
  AddDlgPopBillRecordView();
  AddDlgPopFieldSel();
  AddDlgPopNetLogin();
  AddDlgPopNetRegister();
  AddDlgPopOneKeySync();
  AddDlgPopQuickStatDetail();
  AddDlgPopRebuildDL();
  AddDlgPopTip();
  AddDlgPopTryDemo();
  AddDlgPopUpdateMsg();
  AddDlgRecentlyBillRecord();
  AddDlgRegister();
  // One call stands for several classes, among them id 37 (form 147) and id 39 (form 509), so
  // those pages have no lines of their own here.
  AddDlgSingleEntityPages();
  AddDlgTabBraExcludeTime();
  AddDlgTabBraPoint();
  AddDlgTabBraWorkTime();
  AddDlgTabFindConExclude();
  AddDlgTabFindConInclude();
  // A new dialog needs both its header above and a call in this list. With the call forgotten the
  // program still builds, and the gap shows only when the page opens blank.
  AddDlgTabFindType();
}
