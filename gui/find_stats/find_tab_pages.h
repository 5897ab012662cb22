#pragma once
// What the find's three tab pages share: the size of the area that hosts
// them (static 1245 of the find's form, which the pages' forms fill) and
// the subscription of a page's list to its layout item.

#include "gui/controls/data_list_ctrl.h"

inline constexpr int kFindTabPageWidth = 384;
inline constexpr int kFindTabPageHeight = 200;

// Subscribes `list` to its ListCtrlInit item (ApplyListCtrlInit, fetched
// now); nothing without a pool.
void SubscribeFindTabList(CDataListCtrl& list);
// Removes every listener of `list`; nothing without a pool.
void UnsubscribeFindTabList(CDataListCtrl& list);
