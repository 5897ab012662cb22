/*
 * Guards role deletion with a look into the user table, and collects the roles below one by
 * repeated passes over the flat list; storing and saving are left to the table base.
 */
#include "tables/master/tb_role.h"

#include <algorithm>

#include "tables/master/tb_user.h"

CTBRole::CTBRole(CHalcorRoot* root, TableChangeCallback callback) : CTableOf(root, "CTBRole", callback, kEntityRole) {}

int CTBRole::Delete(const char* name, const CTBUser& users) {
  const TB_Role* role = FindByName(name);
  // A role that forbids deletion skips the user check, so DeleteAt answers for it even while a
  // user has it.
  if (role != nullptr && (role->entity_flag & FLAG_FORBID_DELETE) == 0) {
    std::vector<TB_User> holders;
    if (users.SelectByRole(role->id, holders) > 0) return kTableInUse;
  }
  return DeleteAt(IndexByName(name));
}

int CTBRole::GetSubRoles(const char* name, std::vector<TB_Role>& out, bool all_levels) const {
  out.clear();
  const TB_Role* top = FindByName(name);
  if (top == nullptr) return 0;
  std::vector<int32_t> reached = {top->id};
  // One pass adds every role not reached yet whose parent is reached; with
  // all levels the passes repeat until one adds nothing.
  bool added = true;
  while (added) {
    added = false;
    for (const TB_Role& role : Records()) {
      const bool known = std::find(reached.begin(), reached.end(), role.id) != reached.end();
      const bool below = std::find(reached.begin(), reached.end(), role.parent_id) != reached.end();
      if (known || !below) continue;
      // Roles found earlier in this same pass count as parents too, so without this test a
      // grandchild stored after its parent would enter the one-level result.
      if (!all_levels && role.parent_id != top->id) continue;
      reached.push_back(role.id);
      out.push_back(role);
      added = true;
    }
    if (!all_levels) break;
  }
  return static_cast<int>(out.size());
}
