/*
 * Turns the administrator's calls into events of a state machine and holds the three tables they
 * work on. A public method packs its arguments into a frame and sends it under its method id; the
 * action bound to that id in kActions does the work, and oper_ok or oper_fail then settles the
 * next state. Changes and table pointers are accepted only in state 3, which is reached once
 * load_data has opened all three tables.
 */
#include "biz_fa_src/admin/zel_admin.h"

#include <string>

#include "biz_fa_src/admin/zel_admin_args.h"
#include "biz_fa_src/runtime/biz_fa_call.h"
#include "tables/config/data_set_file_name.h"

CZELAdmin::CZELAdmin(CHalcorRoot* root, CFinaceBookList* books, CBizFABase* parent, int32_t operator_id,
                     TableChangeCallback callback)
    : CBizFAModule(parent, &kZELAdminDef),
      runner_(&kZELAdminDef, kActions),
      roles_(root, callback),
      profiles_(root, callback),
      users_(root, callback),
      books_(books),
      operator_id_(operator_id) {
  // Bound last, when the tables and the other members are constructed.
  BindRunner();
}

// The body of a destructor runs before the members are destroyed, so the runner is reset while the
// tables its actions use still exist.
CZELAdmin::~CZELAdmin() { runner_.Reset(); }

// The frame carries only the pointer, so the record must stay alive until the call returns. It is
// not const because the new id is written into it.
int32_t CZELAdmin::add_user(UserInfo* record) {
  return CallChanging(kAdminAddUser, BizFrame<AdminRecordArgs<UserInfo>>(record));
}

int32_t CZELAdmin::update_user(const UserInfo& record) {
  return CallChanging(kAdminUpdateUser, BizFrame<AdminRecordArgs<const UserInfo>>(&record));
}

int32_t CZELAdmin::delete_user(const char* name) {
  return CallChanging(kAdminDeleteUser, BizFrame<AdminNameArgs>(name));
}

int32_t CZELAdmin::add_role(RoleInfo* record) {
  return CallChanging(kAdminAddRole, BizFrame<AdminRecordArgs<RoleInfo>>(record));
}

int32_t CZELAdmin::update_role(const RoleInfo& record) {
  return CallChanging(kAdminUpdateRole, BizFrame<AdminRecordArgs<const RoleInfo>>(&record));
}

int32_t CZELAdmin::delete_role(const char* name) {
  return CallChanging(kAdminDeleteRole, BizFrame<AdminNameArgs>(name));
}

int32_t CZELAdmin::add_data_profile(DataProfile* record) {
  return CallChanging(kAdminAddDataProfile, BizFrame<AdminRecordArgs<DataProfile>>(record));
}

int32_t CZELAdmin::update_data_profile(const DataProfile& record) {
  return CallChanging(kAdminUpdateDataProfile, BizFrame<AdminRecordArgs<const DataProfile>>(&record));
}

int32_t CZELAdmin::delete_data_profile(const char* name) {
  return CallChanging(kAdminDeleteDataProfile, BizFrame<AdminNameArgs>(name));
}

// The pointer leads to a member of this object and must not be used after the object is gone.
CTBUser* CZELAdmin::get_user_ptr() { return BizResultAs<CTBUser*>(CallEvent(kAdminGetUserPtr, BizFrame<>())); }

CTBRole* CZELAdmin::get_role_ptr() { return BizResultAs<CTBRole*>(CallEvent(kAdminGetRolePtr, BizFrame<>())); }

CTBDataProfile* CZELAdmin::get_data_profile_ptr() {
  return BizResultAs<CTBDataProfile*>(CallEvent(kAdminGetDataProfilePtr, BizFrame<>()));
}

// 3 is the id of load_data, the one method that state 1 takes.
int32_t CZELAdmin::biz_fa_start(BizFAArgs* /*args*/) { return 3; }

int32_t CZELAdmin::biz_fa_end(BizFAArgs* /*args*/) { return 0; }

const char* CZELAdmin::SetName() const {
  const FinaceFile* set = books_->GetCurrent();
  return set != nullptr ? set->name : "";
}

int32_t CZELAdmin::load_data(BizFAArgs* /*args*/) {
  const std::string folder = DataSetFolder(books_->GetRoot(), SetName());
  auto path = [&folder](DataSetFileType file) { return DataSetFilePath(folder, file).substr(0, 255); };
  // Opening stops at the first table that fails, and the tables after it are not tried. One
  // failure is enough to lead through oper_fail to state 4, where only biz_fa_end is accepted.
  const bool loaded = roles_.Open(path(DataSetFileType::kRole).c_str()) &&
                      profiles_.Open(path(DataSetFileType::kDataProfile).c_str()) &&
                      users_.Open(path(DataSetFileType::kUser).c_str());
  return loaded ? kAdminOperOk : kAdminOperFail;
}

int32_t CZELAdmin::get_user_ptr_act(BizFAArgs* args) {
  args->result = reinterpret_cast<intptr_t>(&users_);
  return kAdminOperOk;
}

int32_t CZELAdmin::get_role_ptr_act(BizFAArgs* args) {
  args->result = reinterpret_cast<intptr_t>(&roles_);
  return kAdminOperOk;
}

int32_t CZELAdmin::get_data_profile_ptr_act(BizFAArgs* args) {
  args->result = reinterpret_cast<intptr_t>(&profiles_);
  return kAdminOperOk;
}

// Nothing is published: the tables' change callback journals the change.
int32_t CZELAdmin::post_notify_msg(BizFAArgs* /*args*/) { return 0; }

// The answer depends on the state being entered: 16, post_notify_msg, on the way to state 7 after
// a change, and 0 for state 3 after a load or a pointer request.
int32_t CZELAdmin::oper_ok(BizFAArgs* /*args*/) { return BizFAResultNext(kZELAdminResults[0], runner_.GetNextState()); }

// Both states it can lead to, 3 and 4, have 0 as their step in kFailSteps, so no lookup is needed.
int32_t CZELAdmin::oper_fail(BizFAArgs* /*args*/) { return 0; }
