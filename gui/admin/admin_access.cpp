/*
 * Reads roles, data profiles and users from an administration object's tables and turns them into
 * tree items, combo box entries and list text. The fills take the tables afresh on each call, so a
 * page calls them again after a change. The fills and ReadProfiles accept a null administration
 * object or table and then show nothing, while the provider's lookups need a real object and
 * accept only a missing table.
 */
#include "gui/admin/admin_access.h"

#include <map>
#include <string>
#include <vector>

#include "base/time/date_time_util.h"
#include "biz_fa_src/user/object/zel_user.h"
#include "gui/zel_gui_dis_func/trees/combo_refill.h"

CZELAdmin* CurrentAdmin() { return g_curUser != nullptr ? g_curUser->get_admin() : nullptr; }

const TB_Role* CAdminDataProvider::FindRoleByName(const char* name) const {
  CTBRole* roles = admin_->get_role_ptr();
  return roles != nullptr ? roles->FindByName(name) : nullptr;
}

const TB_Role* CAdminDataProvider::FindRoleById(int32_t id) const {
  CTBRole* roles = admin_->get_role_ptr();
  return roles != nullptr ? roles->FindById(id) : nullptr;
}

const TB_DataProfile* CAdminDataProvider::FindDataProfileByName(const char* name) const {
  CTBDataProfile* profiles = admin_->get_data_profile_ptr();
  return profiles != nullptr ? profiles->FindByName(name) : nullptr;
}

const TB_DataProfile* CAdminDataProvider::FindDataProfileById(int32_t id) const {
  CTBDataProfile* profiles = admin_->get_data_profile_ptr();
  return profiles != nullptr ? profiles->FindById(id) : nullptr;
}

const TB_User* CAdminDataProvider::FindUserByName(const char* name) const {
  CTBUser* users = admin_->get_user_ptr();
  return users != nullptr ? users->FindByName(name) : nullptr;
}

const TB_User* CAdminDataProvider::FindUserById(int32_t id) const {
  CTBUser* users = admin_->get_user_ptr();
  return users != nullptr ? users->FindById(id) : nullptr;
}

namespace {

// Returns the records in a vector of its own, so callers can keep pointers into it for as long as
// they hold it unchanged.
std::vector<TB_Role> AllRoles(CZELAdmin* admin) {
  std::vector<TB_Role> roles;
  CTBRole* table = admin != nullptr ? admin->get_role_ptr() : nullptr;
  if (table != nullptr) table->GetAll(roles);
  return roles;
}

// Works for any record with a name that AddString takes. The selected text is read before
// ResetContent, since the old entries are gone afterwards; with no selection, or an empty one,
// nothing is picked again.
template <class Record>
void FillNames(ui::CUiComboBox& combo, const std::vector<Record>& records) {
  const int selected = combo.GetCurSel();
  const std::string kept = selected >= 0 ? combo.GetLBText(selected) : std::string();
  combo.ResetContent();
  for (const Record& record : records) combo.AddString(record.name);
  // The same name byte for byte: a role deleted since leaves no pick, not
  // another whose name differs only in the case of its letters.
  if (!kept.empty()) combo.SetCurSel(dis_func::FindComboItem(combo, kept));
}

}  // namespace

void FillRoleTree(ui::CUiTreeView& tree, CZELAdmin* admin) {
  tree.DeleteAllItems();
  const std::vector<TB_Role> roles = AllRoles(admin);
  // Points into roles, which must therefore not grow or be reordered while the tree is built.
  std::map<int32_t, const TB_Role*> by_id;
  for (const TB_Role& role : roles) by_id[role.id] = &role;
  std::map<int32_t, ui::HTREEITEM> items;
  // Each role after its parent: a role is placed once its parent is (or
  // has none); a cycle or missing parent puts the rest at the top.
  std::vector<const TB_Role*> waiting;
  for (const TB_Role& role : roles) waiting.push_back(&role);
  // Each pass places the roles whose parent already has an item and puts off the others. With
  // roles 3 (parent 2), 2 (parent 1) and 1 (no parent) stored in that order, the first pass places
  // 1, the second 2 and the third 3.
  while (!waiting.empty()) {
    std::vector<const TB_Role*> later;
    for (const TB_Role* role : waiting) {
      // A parent id of 0, the role's own id or an id not in the table counts as no parent, so such
      // a role goes to the top at once.
      const bool has_parent = role->parent_id != 0 && role->parent_id != role->id && by_id.count(role->parent_id);
      if (has_parent && !items.count(role->parent_id)) {
        later.push_back(role);
        continue;
      }
      const ui::HTREEITEM parent = has_parent ? items[role->parent_id] : ui::TVI_ROOT;
      const ui::HTREEITEM item = tree.InsertItem(role->name, parent);
      tree.SetItemData(item, role->id);
      items[role->id] = item;
    }
    // A pass that placed nothing would repeat forever. What is left lies on a cycle or below one,
    // such as 4 under 5 and 5 under 4, and goes in flat at the top.
    if (later.size() == waiting.size()) {
      for (const TB_Role* role : later) tree.SetItemData(tree.InsertItem(role->name), role->id);
      break;
    }
    waiting.swap(later);
  }
  // Expanding comes last, when the items already have their children.
  for (const auto& [id, item] : items) tree.Expand(item, ui::TVE_EXPAND);
}

void FillRoleNames(ui::CUiComboBox& combo, CZELAdmin* admin) { FillNames(combo, AllRoles(admin)); }

void FillProfileNames(ui::CUiComboBox& combo, CZELAdmin* admin) {
  std::vector<TB_DataProfile> profiles;
  CTBDataProfile* table = admin != nullptr ? admin->get_data_profile_ptr() : nullptr;
  if (table != nullptr) table->GetAll(profiles);
  FillNames(combo, profiles);
}

std::string ProfileCellText(const DataProfile& profile, int column) {
  switch (column) {
    case 0: return std::to_string(profile.id);
    case 1: return profile.name;
    case 2: return profile.comment;
    case 3: return profile.b_is_admin ? "yes" : "no";
    case 4: return profile.b_is_net_user ? "yes" : "no";
    case 5: return "right list";
    case 6: return profile.creator;
    case 7: return CDateTimeUtil().FormatDateTime(profile.t_create, false);
    case 8: return profile.modifier;
    case 9: return CDateTimeUtil().FormatDateTime(profile.t_last_modify, false);
    default: return std::string();
  }
}

std::vector<DataProfile> ReadProfiles(CZELAdmin* admin) {
  std::vector<DataProfile> shown;
  CTBDataProfile* table = admin != nullptr ? admin->get_data_profile_ptr() : nullptr;
  if (table == nullptr) return shown;
  std::vector<TB_DataProfile> stored;
  table->GetAll(stored);
  // A table that is not null means admin is not null either, which the provider relies on, as its
  // lookups use the pointer untested.
  const CAdminDataProvider provider(admin);
  for (const TB_DataProfile& record : stored) {
    DataProfile profile;
    provider.FillDataProfile(record, &profile);
    shown.push_back(profile);
  }
  return shown;
}
