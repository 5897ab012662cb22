#pragma once
// The tabs the accounting navigation opens in the page groups of the main
// view: the tab of each navigation code and entity page, and the opening of
// a tab in a group (a tab already there is reused and made the hot tab).

#include "md/accounting_gui.h"

namespace metadata {

// The group the accounting navigation writes.
constexpr const char kNavAccountingGroup[] = "nav_accounting";

// The entity kinds that have a page of their own.
enum class NavEntityKind { kAccount, kPerson, kBillType, kProject, kRule };

// Makes *tab the tab of navigation code `nav_code` (-91 to -77). False, and
// *tab untouched, for a code that opens no tab (-89 opens the transfer
// dialog instead).
bool NavCodeTab(int nav_code, PanelTab* tab);

// Makes *tab the tab of the page of one entity: its kind, name and id. A
// category's title names its kind: `bill_type_kind` 64 income, else expense.
// The caption is the title; the tab's name, its identity in the group, is
// made of the page kind and the id, so that two entities whose titles agree
// once cut get a tab each and a renamed entity keeps its tab.
void EntityPageTab(NavEntityKind kind, const char* name, int32_t id, int32_t bill_type_kind, PanelTab* tab);

// Opens `tab` in the group named `group` of *groups: the group becomes the
// hot pane (inserted at its sorted place when missing), the tab is appended
// unless the group holds a tab of that name, the group's tabs are ordered by
// priority (front-fixed tabs first, back-fixed last, stable otherwise) and
// the tab becomes the group's hot tab.
void OpenPanelTab(VEC_PanelGroup* groups, const char* group, const PanelTab& tab);

}  // namespace metadata
