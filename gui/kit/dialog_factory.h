#pragma once
// The one registry of the client's dialog classes, by dialog id
// (dlg_ids.h; the page kinds are the same numbers). Each dialog's file
// registers its class from the shell's table (gui/shell/dialog_table.cpp); nothing is
// registered by a static initialiser. An id without a class gives a blank
// page of that id on its form, so the shell runs before the dialogs exist.

#include <functional>

#include "gui/kit/dlg_base.h"

// Makes a dialog object (no window yet).
using DialogCreator = std::function<CDlgBase*()>;

// Registers (or replaces) the class of dialog `dlg_id`.
void RegisterDialogFactory(int dlg_id, DialogCreator creator);
// True when a class is registered for `dlg_id`.
bool IsDialogRegistered(int dlg_id);

// The dialog object of `dlg_id` without a window; the caller owns it.
// Without a registered class: a blank page of that id on the id's form
// (an empty pop-up form is catalogued when none is).
CDlgBase* NewDialogById(int dlg_id);
// NewDialogById, then its window under `parent` (a child page when its form
// is a child form; an uncatalogued form becomes an empty child form). The
// caller owns the object; it has no window when that failed.
CDlgBase* CreateDialogById(int dlg_id, ui::CUiWindow* parent);
