// The page factory: the page kinds and the records their pages show.

#include <string>

#include "gui/kit/dialog_factory.h"
#include "gui/zel_gui_dis_func/pages/panel_groups.h"
#include "gui/zel_gui_dis_func/pages/panel_page.h"
#include "gui/zel_gui_dis_func/pages/panel_record_tabs.h"
#include "md/accounting_gui.h"

namespace {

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

// The name of the record a single-entity page shows; false when it is gone.
bool EntityName(int32_t kind, int32_t id, std::string* name) {
  int32_t bill_type_kind = 0;
  return FindTabRecord(kind, id, name, &bill_type_kind) == TabRecord::kFound;
}

bool IsSingleEntity(int32_t kind) { return kind >= dis_func::kSingleAccount && kind <= dis_func::kSingleRule; }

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
  if (kind == dis_func::kCategoryPage && with_entity != nullptr) with_entity->SetEntity(tab.assign_et_id, "");
  page->Create(strip);
  if (IsSingleEntity(kind) && with_entity != nullptr) with_entity->SetEntity(tab.assign_et_id, name.c_str());
  return page;
}
