// The page factory: the page kinds and the records their pages show.

#include <string>

#include "biz_fa_src/user/object/zel_user.h"
#include "gui/kit/dialog_factory.h"
#include "gui/zel_gui_dis_func/pages/panel_groups.h"
#include "gui/zel_gui_dis_func/pages/panel_page.h"
#include "md/accounting_gui.h"
#include "tables/master/tb_acc_person.h"
#include "tables/master/tb_accounting_account.h"
#include "tables/master/tb_bill_type.h"
#include "tables/master/tb_project.h"
#include "tables/rules/br_automation.h"

namespace {

enum PageKind : int32_t {
  kCategoryPage = 13,
  kSingleAccount = 35,
  kSingleBillType = 36,
  kSingleProject = 37,
  kSingleAccPerson = 38,
  kSingleRule = 39,
};

bool HasPage(int32_t kind) {
  switch (kind) {
    case 1:
    case 3:
    case 10:
    case 11:
    case 13:
    case 15:
    case 16:
    case 17:
    case 18:
    case 33:
    case 35:
    case 36:
    case 37:
    case 38:
    case 39:
    case 55: return true;
    default: return false;
  }
}

template <class Table>
bool NameIn(Table* table, int32_t id, std::string* name) {
  if (table == nullptr) return false;
  const auto* record = table->FindById(id);
  if (record == nullptr) return false;
  *name = record->name;
  return true;
}

// The name of the record a single-entity page shows; false when it is gone.
bool EntityName(int32_t kind, int32_t id, std::string* name) {
  CZELUser* user = g_curUser;
  if (user == nullptr) return false;
  switch (kind) {
    case kSingleAccount: return NameIn(user->get_ptr_accounting_ac(), id, name);
    case kSingleBillType: return NameIn(user->get_ptr_bill_type(), id, name);
    case kSingleProject: return NameIn(user->get_ptr_project(), id, name);
    case kSingleAccPerson: return NameIn(user->get_ptr_acc_person(), id, name);
    case kSingleRule: return NameIn(user->get_ptr_br_automation(), id, name);
    default: return false;
  }
}

bool IsSingleEntity(int32_t kind) { return kind >= kSingleAccount && kind <= kSingleRule; }

}  // namespace

CDlgBase* MakePanelPage(const PanelTab& tab, ui::CUiWindow* strip) {
  const int32_t kind = tab.dlg_type;
  if (!HasPage(kind)) return nullptr;
  std::string name;
  if (IsSingleEntity(kind) && !EntityName(kind, tab.assign_et_id, &name)) return nullptr;
  // A kind no class is registered for yet shows the blank page.
  if (!IsDialogRegistered(kind)) return CreateDialogById(kind, strip);
  CDlgBase* page = NewDialogById(kind);
  auto* with_entity = dynamic_cast<IPanelPage*>(page);
  if (kind == kCategoryPage && with_entity != nullptr) with_entity->SetEntity(tab.assign_et_id, "");
  page->Create(strip);
  if (IsSingleEntity(kind) && with_entity != nullptr) with_entity->SetEntity(tab.assign_et_id, name.c_str());
  return page;
}
