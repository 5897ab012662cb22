#pragma once
// What the find's three tab pages share: the size of the area that hosts
// them (static 1245 of the find's form, which the pages' forms fill) and
// the subscription of a page's list to its layout item, and Enter and Esc
// passed on from a page to the find.

#include "gui/controls/lists/data_list_ctrl.h"
#include "ui/windows/ui_window.h"

inline constexpr int kFindTabPageWidth = 384;
inline constexpr int kFindTabPageHeight = 200;

// Subscribes `list` to its ListCtrlInit item (ApplyListCtrlInit, fetched
// now); nothing without a pool.
void SubscribeFindTabList(CDataListCtrl& list);
// Removes every listener of `list`; nothing without a pool.
void UnsubscribeFindTabList(CDataListCtrl& list);
// Passes OK or Cancel (`command`, IDOK or IDCANCEL) from a tab page to the
// find that hosts it (the page's parent is the find's page area), as the
// keys reach a dialog's own controls; a page without a host keeps them.
void PassCommandToFind(ui::CUiWindow& page, int command);
