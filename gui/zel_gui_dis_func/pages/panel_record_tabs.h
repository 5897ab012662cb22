#pragma once
// Open record tabs follow their records. A page of one record (an account,
// a person, a category, a project, a rule: page kinds 35 to 39) keeps its
// tab while it is open; when the record is renamed the tab reads the new
// name and its page is made anew under it (a page's list is known by its
// title), and when the record is deleted the tab closes and its page goes.
//
// The view that shows the page groups listens to the record lists; a
// change posts one pass over "VEC_PanelGroup" to the user-interface thread,
// where the user object takes calls again (it refuses them while it
// publishes), and the page groups then close or remake the pages.

#include <cstdint>
#include <string>

class CGuiDataPool;
struct PanelTab;
struct VEC_PanelGroup;

namespace dis_func {

// The page kinds (PanelTab::dlg_type) the record tabs and the page factory
// name: the category list and the five single-record pages.
enum PageKind : int32_t {
  kCategoryPage = 13,
  kSingleAccount = 35,
  kSingleBillType = 36,
  kSingleProject = 37,
  kSingleAccPerson = 38,
  kSingleRule = 39,
};

}  // namespace dis_func

// What became of the record a record tab shows.
enum class TabRecord {
  kUnknown,  // no record page kind, or no user or table to ask
  kGone,     // its table no longer holds it
  kFound,
};

// Looks up record `id` of page kind `dlg_type` in the logged-in user's
// tables: kFound with its name in *name and, for a category, its kind
// (BT_TYPE_INCOME or BT_TYPE_EXPENSE) in *bill_type_kind.
TabRecord FindTabRecord(int32_t dlg_type, int32_t id, std::string* name, int32_t* bill_type_kind);

// The tab of record `id` of page kind `dlg_type`, made anew in *tab when
// the record is found: its title names the record's kind and name.
TabRecord RecordTab(int32_t dlg_type, int32_t id, PanelTab* tab);

// One pass over the groups: a record tab whose record is gone is removed
// (the group's hot tab moves to its neighbour), one whose title changed
// takes the new caption and loses its page. True when a tab changed.
bool FollowRecordTabs(VEC_PanelGroup* groups);

// Makes `owner` (the view, which leaves with UnsubscribeAll) a listener of
// the five record lists; each change posts the pass above, once until it
// has run.
void SubscribeRecordTabs(CGuiDataPool* pool, void* owner);
