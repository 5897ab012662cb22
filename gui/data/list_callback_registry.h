#pragma once
// The callbacks of the list controls by name. The list pages register
// theirs at start-up under the names the default layouts carry
// ("list_disp_info_bill_record", "on_br_list_pop_tip", ...); the layout
// fetch binds each layout's callbacks by those names. A name no page
// registered binds nothing (a null callback, whose events the list drops).
//
// Registration and lookup run on the user-interface thread; there is no lock.

#include "metadata/gui_src_callbacks.h"

namespace gui_data {

// Registers `fn` under `name`, replacing what was there; a null `fn`
// removes the name. A null name does nothing.
void RegisterListPopTip(const char* name, ListPopTipFn fn);
void RegisterListDispInfo(const char* name, ListDispInfoFn fn);
void RegisterListColumnClick(const char* name, ListColumnClickFn fn);

// The callback registered under `name`, or null (also for a null or empty name).
ListPopTipFn FindListPopTip(const char* name);
ListDispInfoFn FindListDispInfo(const char* name);
ListColumnClickFn FindListColumnClick(const char* name);

// Forgets every registration.
void ClearListCallbacks();

}  // namespace gui_data
