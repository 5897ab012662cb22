/*
 * Builds tab records and places them in page groups. A navigation code is looked up in a constant
 * table, while an entity page gets its title and form from its kind; both routes fill the record
 * through MakeTab, which resets it first, and then adjust what differs. OpenPanelTab takes the
 * finished tab, finds or inserts its group, matches by tab name and sorts. Apart from constant
 * tables no state is kept here: the groups belong to the caller.
 */
#include "metadata/accounting_gui_nav_tabs.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>

#include "base/text/fixed_field.h"

namespace metadata {
namespace {

struct NavCodeDef {
  int code;
  const char* title;
  int32_t dlg_type;
  int32_t assign_et_id;
  int32_t priority;
  bool fixed_front;
};

// clang-format off
const NavCodeDef kNavCodes[] = {
    {-91, "记账", 1, 0, 99, false},       {-90, "记账", 1, 0, 99, false},
    {-88, "快速统计", 33, 0, 100, false}, {-87, "功能导航", 55, 0, 0, true},
    {-86, "账户管理", 10, 0, 101, false}, {-85, "人员管理", 11, 0, 102, false},
    {-84, "收入类别", 13, 64, 103, false}, {-83, "支出类别", 13, 65, 104, false},
    {-82, "项目管理", 16, 0, 105, false}, {-77, "自动记账", 3, 0, 106, false},
};
// clang-format on

void MakeTab(const char* title, int32_t dlg_type, int32_t assign_et_id, int32_t priority, PanelTab* tab) {
  *tab = PanelTab();
  base::CopyToField(tab->name, title);
  base::CopyToField(tab->caption, title);
  tab->dlg_type = dlg_type;
  tab->assign_et_id = assign_et_id;
  tab->priority = priority;
  tab->b_show = true;
}

// Turns the two flags into the extreme sort keys. The front flag is tested first and so wins when
// both are set.
int32_t EffectivePriority(const PanelTab& tab) {
  if (tab.b_fixed_pos_front) return INT32_MIN;
  if (tab.b_fixed_pos_back) return INT32_MAX;
  return tab.priority;
}

// The binary search relies on the groups already being in byte order, and inserting at the found
// position preserves it. The returned pointer is good only until the group list next changes.
PanelGroup* FindOrInsertGroup(VEC_PanelGroup* groups, const char* name) {
  std::vector<PanelGroup>& list = groups->vec_pane_group;
  auto at = std::lower_bound(list.begin(), list.end(), name, [](const PanelGroup& group, const char* key) {
    return std::strcmp(group.name, key) < 0;  // byte order
  });
  if (at == list.end() || std::strcmp(at->name, name) != 0) {
    PanelGroup group;
    base::CopyToField(group.name, name);
    at = list.insert(at, group);
  }
  return &*at;
}

}  // namespace

bool NavCodeTab(int nav_code, PanelTab* tab) {
  for (const NavCodeDef& def : kNavCodes) {
    if (def.code != nav_code) continue;
    MakeTab(def.title, def.dlg_type, def.assign_et_id, def.priority, tab);
    tab->b_fixed_pos_front = def.fixed_front;
    return true;
  }
  return false;
}

void EntityPageTab(NavEntityKind kind, const char* name, int32_t id, int32_t bill_type_kind, PanelTab* tab) {
  // Title prefix, dialog type and priority of each kind's page, in the
  // order of NavEntityKind; a category names its own kind.
  struct PageForm {
    const char* prefix;
    int32_t dlg_type;
    int32_t priority;
  };
  static const PageForm kForms[] = {
      {"账户", 35, 1000}, {"人员", 38, 1001}, {nullptr, 36, 1002}, {"项目", 37, 1003}, {"自动记账", 39, 1004}};
  const PageForm& form = kForms[static_cast<int>(kind)];
  const char* prefix = form.prefix != nullptr ? form.prefix : (bill_type_kind == 64 ? "收入" : "支出");
  char title[128];
  std::snprintf(title, sizeof(title), "%s-%s", prefix, name);
  MakeTab(title, form.dlg_type, id, form.priority, tab);
  // Two titles may agree once cut to the field: the tab is known by its
  // page kind and record id, never by its title.
  char key[sizeof(tab->name)];
  std::snprintf(key, sizeof(key), "#%d:%d", static_cast<int>(form.dlg_type), static_cast<int>(id));
  // Must follow MakeTab, which put the title into both fields: this replaces the name and leaves
  // the caption.
  base::CopyToField(tab->name, key);
}

void OpenPanelTab(VEC_PanelGroup* groups, const char* group, const PanelTab& tab_to_open) {
  // Inserting a group, appending a tab or sorting can each move the record a reference points to.
  const PanelTab tab = tab_to_open;  // the caller's tab may live in *groups
  base::CopyToField(groups->hot_pane, group);
  PanelGroup* target = FindOrInsertGroup(groups, group);
  std::vector<PanelTab>& tabs = target->vec_tab;
  const bool present =
      std::any_of(tabs.begin(), tabs.end(), [&](const PanelTab& t) { return std::strcmp(t.name, tab.name) == 0; });
  // A tab already present keeps its stored record; nothing is merged into it.
  if (!present) tabs.push_back(tab);
  // Stability keeps tabs of equal priority, such as two account pages at 1000, in their existing
  // order.
  std::stable_sort(tabs.begin(), tabs.end(),
                   [](const PanelTab& a, const PanelTab& b) { return EffectivePriority(a) < EffectivePriority(b); });
  base::CopyToField(target->hot_tab, tab.name);
}

}  // namespace metadata
