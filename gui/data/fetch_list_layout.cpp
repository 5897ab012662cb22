// The layout of a list: the program's default for its list type, merged
// with the layout the user saved under the list's name.

#include "biz_fa_src/user/object/zel_user.h"
#include "gui/data/gui_data_fetch.h"
#include "gui/data/gui_list_owner.h"
#include "gui/data/list_callback_registry.h"
#include "metadata/gui_src_list_defs.h"

namespace {

// Binds the callbacks named in `layout` to those the list pages registered.
void BindCallbacks(ListCtrlInit* layout) {
  layout->func_pop_tip = gui_data::FindListPopTip(layout->sz_func_pop_tip);
  layout->func_disp_info = gui_data::FindListDispInfo(layout->sz_func_disp_info);
  layout->func_colum_click = gui_data::FindListColumnClick(layout->sz_func_colum_click);
}

}  // namespace

// A user's saved layout keeps its styles, flags, column order and widths
// and shown columns; its column set goes back to the defaults (and is saved
// again) only when it no longer matches them. The callbacks are always the
// program's.
void FetchListCtrlInit(CGuiDataDispatcher*, void* owner, const char* name, void* data, intptr_t) {
  auto* layout = static_cast<ListCtrlInit*>(data);
  ListCtrlInit defaults;
  metadata::DefaultListCtrlInit(static_cast<const IGuiListOwner*>(owner)->GetListType(), name, &defaults);
  BindCallbacks(&defaults);
  CZELUser* user = g_curUser;
  const ListCtrlUI* saved = user != nullptr ? user->find_list_ctrl_ui(name) : nullptr;
  if (saved == nullptr) {
    *layout = std::move(defaults);
    if (user != nullptr) user->update_list_ctrl_ui(layout);
    return;
  }
  if (metadata::MergeStoredListCtrlInit(defaults, saved->list_ctr, layout)) user->update_list_ctrl_ui(layout);
}
