#pragma once
// What the administration pages share: the administration object of the
// logged-in user, a data provider that reads roles, data profiles and users
// from that object's own tables, and the fills of the role views.

#include <cstdint>
#include <string>
#include <vector>

#include "biz_fa_src/admin/zel_admin.h"
#include "biz_fa_src/pool/br_data_provider.h"
#include "ui/controls/ui_combo_box.h"
#include "ui/lists/ui_tree_view.h"

// The administration object of the logged-in user; null when nobody is
// logged in or the user is not an administrator.
CZELAdmin* CurrentAdmin();

// Answers the role, data-profile and user lookups from `admin`'s tables
// (which the pages change), the others as CBRDataProvider does. Made on the
// stack for one conversion.
class CAdminDataProvider : public CBRDataProvider {
 public:
  explicit CAdminDataProvider(CZELAdmin* admin) : admin_(admin) {}

  const TB_Role* FindRoleByName(const char* name) const override;
  const TB_Role* FindRoleById(int32_t id) const override;
  const TB_DataProfile* FindDataProfileByName(const char* name) const override;
  const TB_DataProfile* FindDataProfileById(int32_t id) const override;
  const TB_User* FindUserByName(const char* name) const override;
  const TB_User* FindUserById(int32_t id) const override;

 private:
  CZELAdmin* admin_;
};

// Rebuilds `tree` with `admin`'s roles, each under its parent role (a role
// whose parent is missing at the top), item data the role's id, all
// expanded. Empty without `admin`.
void FillRoleTree(ui::CUiTreeView& tree, CZELAdmin* admin);

// Rebuilds `combo` with the names of `admin`'s roles (or data profiles) in
// the table's order, keeping the selected text where it is still listed.
void FillRoleNames(ui::CUiComboBox& combo, CZELAdmin* admin);
void FillProfileNames(ui::CUiComboBox& combo, CZELAdmin* admin);

// The text of `column` of a data profile's row as the profile lists show
// it: the id, the name, the comment, "yes"/"no" for the administrator and
// network-user flags, "right list", the creator, the creation time (UTC),
// the modifier and the modification time (UTC); "" past the last column.
std::string ProfileCellText(const DataProfile& profile, int column);

// The administration object's data profiles as the lists show them (empty
// without `admin`).
std::vector<DataProfile> ReadProfiles(CZELAdmin* admin);
