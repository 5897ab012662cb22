// The role and data-profile operations of CZELAdmin.

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "base/text/fixed_field.h"
#include "base/time/local_now.h"
#include "biz_fa_src/admin/zel_admin.h"
#include "biz_fa_src/admin/zel_admin_args.h"

using base::CopyToField;

namespace {

// Copies only the fields a caller may set. The id, the entity flags, the times, the authors and
// the person rights are left as `to` already has them, which is what lets an update start from the
// stored row and keep them.
void CopyRights(const DataProfile& from, TB_DataProfile* to) {
  CopyToField(to->name, from.name);
  to->color = from.color;
  CopyToField(to->comment, from.comment);
  to->b_is_admin = from.b_is_admin;
  to->b_is_net_user = from.b_is_net_user;
  to->right_acc = from.right_acc;
  to->right_bill_type = from.right_bill_type;
  to->right_bill_book = from.right_bill_book;
  to->right_project = from.right_project;
  to->right_bill_record = from.right_bill_record;
  to->right_report = from.right_report;
}

}  // namespace

// Builds a new row from the caller's RoleInfo and hands it to the role table. A missing record or
// an empty name is refused before anything is built.
int32_t CZELAdmin::add_role_act(BizFAArgs* args) {
  RoleInfo* role = static_cast<AdminRecordArgs<RoleInfo>*>(args)->record;
  if (role == nullptr || role->name[0] == '\0') return Conclude(kTableBadParam);
  TB_Role record;
  // The parent is given by name and stored as an id. A name that matches no role does not stop the
  // call: the lookup's answer is stored as it is.
  record.parent_id = roles_.GetIdByName(role->parent_role);
  CopyToField(record.name, role->name);
  record.color = role->color;
  CopyToField(record.comment, role->comment);
  record.t_create = base::LocalNow();
  // Copied, not read from the clock again, so a new row has equal creation and modification times.
  record.t_last_modify = record.t_create;
  record.create_by = operator_id_;
  record.last_modify_by = operator_id_;
  const int32_t code = roles_.Add(&record);
  // The caller's record learns its id only on success; after a refusal it is unchanged.
  if (code == 0) role->id = record.id;
  return Conclude(code);
}

// The id picks the row, so the name may be a new one. The checks run in order: usable input, an
// existing row, then the row's own protection.
int32_t CZELAdmin::update_role_act(BizFAArgs* args) {
  const RoleInfo* role = static_cast<AdminRecordArgs<const RoleInfo>*>(args)->record;
  if (role == nullptr || role->id == 0 || role->name[0] == '\0') return Conclude(kTableBadParam);
  const TB_Role* stored = roles_.FindById(role->id);
  if (stored == nullptr) return Conclude(kTableBadParam);
  if ((stored->entity_flag & FLAG_FORBID_UPDATE) != 0) return Conclude(kTableForbidden);
  // The stored flags stay: clearing them would make a protected role
  // deletable. The position becomes 0.
  TB_Role record = *stored;
  // Taken from the request, not from the stored row: a caller who changes only the color must send
  // the parent's name again or the role loses its parent.
  record.parent_id = roles_.GetIdByName(role->parent_role);
  record.position = 0;
  CopyToField(record.name, role->name);
  record.color = role->color;
  CopyToField(record.comment, role->comment);
  // Only the modification stamp is renewed; the creation time and author come along with the
  // copied row.
  record.t_last_modify = base::LocalNow();
  record.last_modify_by = operator_id_;
  return Conclude(roles_.Modify(record));
}

// Finds the role by name; a null name ends as a bad parameter, just like an unknown one.
int32_t CZELAdmin::delete_role_act(BizFAArgs* args) {
  const char* name = static_cast<AdminNameArgs*>(args)->name;
  const TB_Role* stored = name != nullptr ? roles_.FindByName(name) : nullptr;
  if (stored == nullptr) return Conclude(kTableBadParam);
  if ((stored->entity_flag & FLAG_FORBID_DELETE) != 0) return Conclude(kTableForbidden);
  // The users go along so that the table can refuse a role some user still has.
  return Conclude(roles_.Delete(name, users_));
}

int32_t CZELAdmin::add_data_profile_act(BizFAArgs* args) {
  DataProfile* profile = static_cast<AdminRecordArgs<DataProfile>*>(args)->record;
  if (profile == nullptr || profile->name[0] == '\0') return Conclude(kTableBadParam);
  TB_DataProfile record;
  CopyRights(*profile, &record);
  record.t_create = base::LocalNow();
  record.t_last_modify = record.t_create;
  record.create_by = operator_id_;
  record.last_modify_by = operator_id_;
  const int32_t code = profiles_.Add(&record);
  if (code == 0) profile->id = record.id;
  return Conclude(code);
}

int32_t CZELAdmin::update_data_profile_act(BizFAArgs* args) {
  const DataProfile* profile = static_cast<AdminRecordArgs<const DataProfile>*>(args)->record;
  if (profile == nullptr || profile->id == 0 || profile->name[0] == '\0') return Conclude(kTableBadParam);
  const TB_DataProfile* stored = profiles_.FindById(profile->id);
  if (stored == nullptr) return Conclude(kTableBadParam);
  if ((stored->entity_flag & FLAG_FORBID_UPDATE) != 0) return Conclude(kTableForbidden);
  // The stored flags and person rights stay (see update_role_act).
  TB_DataProfile record = *stored;
  CopyRights(*profile, &record);
  record.t_last_modify = base::LocalNow();
  record.last_modify_by = operator_id_;
  return Conclude(profiles_.Modify(record));
}

// Works as delete_role_act does, on the profile table: the protection flag is read first, then the
// table gets the users to check against.
int32_t CZELAdmin::delete_data_profile_act(BizFAArgs* args) {
  const char* name = static_cast<AdminNameArgs*>(args)->name;
  const TB_DataProfile* stored = name != nullptr ? profiles_.FindByName(name) : nullptr;
  if (stored == nullptr) return Conclude(kTableBadParam);
  if ((stored->entity_flag & FLAG_FORBID_DELETE) != 0) return Conclude(kTableForbidden);
  return Conclude(profiles_.Delete(name, users_));
}
