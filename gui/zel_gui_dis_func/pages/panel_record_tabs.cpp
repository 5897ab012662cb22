/*
 * Keeps tabs that show a single record in step with the record tables. A change in a subscribed
 * list reaches PostFollow, which queues FollowNow on the user-interface thread; that opens a pool
 * batch and hands the page groups to FollowRecordTabs. Each tab is then looked up again through
 * RecordTab, and the answer decides whether it stays, takes a new caption or closes. The flag
 * g_follow_posted is shared between the notifying side and the queued pass, so a burst of changes
 * costs one pass.
 */
#include "gui/zel_gui_dis_func/pages/panel_record_tabs.h"

#include <atomic>
#include <cstring>
#include <vector>

#include "base/text/fixed_field.h"
#include "biz_fa_src/pool/gui_data_pool.h"
#include "biz_fa_src/user/object/zel_user.h"
#include "md/accounting_dto.h"
#include "md/accounting_gui.h"
#include "metadata/accounting_gui_nav_tabs.h"
#include "tables/master/tb_acc_person.h"
#include "tables/master/tb_accounting_account.h"
#include "tables/master/tb_bill_type.h"
#include "tables/master/tb_project.h"
#include "tables/rules/br_automation.h"
#include "ui/windows/ui_app.h"

namespace {

constexpr char kPanelGroupItem[] = "VEC_PanelGroup";

// A missing table and a missing record give different answers, because callers close a tab only on
// kGone. *name is written only on kFound.
template <class Table>
TabRecord NameIn(Table* table, int32_t id, std::string* name) {
  if (table == nullptr) return TabRecord::kUnknown;
  const auto* record = table->FindById(id);
  if (record == nullptr) return TabRecord::kGone;
  *name = record->name;
  return TabRecord::kFound;
}

metadata::NavEntityKind EntityKind(int32_t dlg_type) {
  using metadata::NavEntityKind;
  switch (dlg_type) {
    case dis_func::kSingleAccPerson: return NavEntityKind::kPerson;
    case dis_func::kSingleBillType: return NavEntityKind::kBillType;
    case dis_func::kSingleProject: return NavEntityKind::kProject;
    case dis_func::kSingleRule: return NavEntityKind::kRule;
    // Accounts land here too. RecordTab asks only after a record was found, so a dlg_type that is
    // no record page does not get this far.
    default: return NavEntityKind::kAccount;
  }
}

// The group's hot tab after tab `index` closes: the tab that takes its
// place, else the one before it, else none.
void MoveHotTab(PanelGroup* group, size_t index) {
  const std::vector<PanelTab>& tabs = group->vec_tab;
  // `index` is the closed tab's old position, with the tab already erased. Of A, B, C, closing B
  // (1) leaves C at 1, which becomes hot; closing C (2) leaves two tabs, so the last one, B, does.
  if (index < tabs.size()) {
    base::CopyToField(group->hot_tab, tabs[index].name);
  } else if (!tabs.empty()) {
    base::CopyToField(group->hot_tab, tabs.back().name);
  } else {
    base::CopyToField(group->hot_tab, "");
  }
}

// One tab: false when it is to close; *changed when its caption changed.
bool FollowTab(PanelTab* tab, bool* changed) {
  PanelTab fresh;
  const TabRecord found = RecordTab(tab->dlg_type, tab->assign_et_id, &fresh);
  if (found == TabRecord::kGone) return false;
  // With no user or table to ask, the tab stays as it is; treating this like kGone would close
  // record tabs whenever no user is logged in.
  if (found == TabRecord::kUnknown) return true;
  if (std::strcmp(fresh.caption, tab->caption) == 0) return true;
  base::CopyToField(tab->caption, fresh.caption);
  tab->page = nullptr;  // made anew under the new title; the old one goes
  *changed = true;
  return true;
}

void FollowNow() {
  CGuiDataPool* pool = CZELUser::GetDataPool();
  if (pool == nullptr) return;
  const int32_t batch = pool->BeginUpdate();
  uint8_t* skip = nullptr;
  auto* groups =
      static_cast<VEC_PanelGroup*>(pool->ModifyData(batch, MdClassOf<VEC_PanelGroup>(), kPanelGroupItem, &skip));
  // Nothing changed: nobody is told.
  if ((groups == nullptr || !FollowRecordTabs(groups)) && skip != nullptr) *skip = 1;
  pool->EndUpdate(batch);
}

std::atomic<bool> g_follow_posted{false};

void PostFollow(GuiDataListener*, const MdClassDef*, void*) {
  // exchange returns the earlier value: the first change finds false and posts, later ones find
  // true and leave the work to the pass already queued.
  if (g_follow_posted.exchange(true)) return;
  const bool posted = ui::PostToUiThread([] {
    // Cleared before the pass, not after it, so a change that arrives while the pass runs posts
    // another one instead of being lost.
    g_follow_posted = false;
    FollowNow();
  });
  // Without this reset a failed post would leave the flag set, and no later change would post
  // again.
  if (!posted) g_follow_posted = false;
}

}  // namespace

TabRecord FindTabRecord(int32_t dlg_type, int32_t id, std::string* name, int32_t* bill_type_kind) {
  CZELUser* user = g_curUser;
  if (user == nullptr) return TabRecord::kUnknown;
  switch (dlg_type) {
    case dis_func::kSingleAccount: return NameIn(user->get_ptr_accounting_ac(), id, name);
    case dis_func::kSingleAccPerson: return NameIn(user->get_ptr_acc_person(), id, name);
    case dis_func::kSingleProject: return NameIn(user->get_ptr_project(), id, name);
    case dis_func::kSingleRule: return NameIn(user->get_ptr_br_automation(), id, name);
    case dis_func::kSingleBillType: {
      CTBBillType* table = user->get_ptr_bill_type();
      const TabRecord found = NameIn(table, id, name);
      // kFound implies a non-null table that holds this id, so the second lookup comes only then;
      // otherwise *bill_type_kind keeps the caller's value.
      if (found == TabRecord::kFound) *bill_type_kind = table->FindById(id)->type;
      return found;
    }
    default: return TabRecord::kUnknown;
  }
}

TabRecord RecordTab(int32_t dlg_type, int32_t id, PanelTab* tab) {
  std::string name;
  int32_t bill_type_kind = 0;
  const TabRecord found = FindTabRecord(dlg_type, id, &name, &bill_type_kind);
  // Unless the record is found *tab stays untouched; for kinds other than categories
  // bill_type_kind is passed as 0.
  if (found == TabRecord::kFound) metadata::EntityPageTab(EntityKind(dlg_type), name.c_str(), id, bill_type_kind, tab);
  return found;
}

bool FollowRecordTabs(VEC_PanelGroup* groups) {
  bool changed = false;
  for (PanelGroup& group : groups->vec_pane_group) {
    std::vector<PanelTab>& tabs = group.vec_tab;
    for (size_t i = 0; i < tabs.size();) {
      if (FollowTab(&tabs[i], &changed)) {
        ++i;
        continue;
      }
      // Compared before the erase, which destroys this tab or moves the next one into its slot.
      // `i` then stays put so that the tab that moved up is examined too.
      const bool hot = std::strcmp(tabs[i].name, group.hot_tab) == 0;
      tabs.erase(tabs.begin() + static_cast<std::ptrdiff_t>(i));
      if (hot) MoveHotTab(&group, i);
      changed = true;
    }
  }
  return changed;
}

void SubscribeRecordTabs(CGuiDataPool* pool, void* owner) {
  if (pool == nullptr) return;
  pool->Subscribe(owner, &PostFollow, MdClassOf<VEC_AccountingAccount>(), "VEC_AccountingAccount", 0, 0);
  pool->Subscribe(owner, &PostFollow, MdClassOf<VEC_AccPerson>(), "VEC_AccPerson", 0, 0);
  pool->Subscribe(owner, &PostFollow, MdClassOf<VEC_BillType>(), "VEC_BillType", 0, 0);
  pool->Subscribe(owner, &PostFollow, MdClassOf<VEC_ProjectInfo>(), "VEC_ProjectInfo", 0, 0);
  pool->Subscribe(owner, &PostFollow, MdClassOf<VEC_BRAutomation>(), "VEC_BRAutomation", 0, 0);
}
