/*
 * Deletes a profile by name, but first asks the user table whether a user still has it.
 */
#include "tables/master/tb_data_profile.h"

#include <vector>

#include "tables/master/tb_user.h"

CTBDataProfile::CTBDataProfile(CHalcorRoot* root, TableChangeCallback callback)
    : CTableOf(root, "CTBDataProfile", callback, kEntityDataProfile) {}

int CTBDataProfile::Delete(const char* name, const CTBUser& users) {
  const TB_DataProfile* profile = FindByName(name);
  // A profile that forbids deletion skips the user check, so DeleteAt answers kTableForbidden even
  // when users have it.
  if (profile != nullptr && (profile->entity_flag & FLAG_FORBID_DELETE) == 0) {
    std::vector<TB_User> holders;
    if (users.SelectByDataProfile(profile->id, holders) > 0) return kTableInUse;
  }
  return DeleteAt(IndexByName(name));
}
