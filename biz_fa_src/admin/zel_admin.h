#pragma once
// The business object through which an administrator manages the users,
// roles and data profiles of the open finance set. It keeps its own
// copies of the three tables, whose changes go to the change callback
// given (the user object's journal).
//
//   0 --biz_fa_start--> 1 --load_data--> 2 --oper_ok--> 3 (ready)
//                                        2 --oper_fail--> 4 (tables missing)
//   3 --add/update/delete--> 5 --oper_ok--> 7 --post_notify_msg--> 3
//                            5 --oper_fail--> 3
//   3 --get_*_ptr--> 6 --oper_ok/oper_fail--> 3
//   3 or 4 --biz_fa_end--> 8 (final)

#include <cstdint>

#include "biz_fa_src/runtime/biz_fa_module.h"
#include "biz_fa_src/runtime/biz_fa_result.h"
#include "md/accounting_dto.h"
#include "tables/config/finace_book_list.h"
#include "tables/master/tb_data_profile.h"
#include "tables/master/tb_role.h"
#include "tables/master/tb_user.h"

class CHalcorRoot;

class CZELAdmin final : public CBizFAModule {
 public:
  // The administration of the set current in `books` (which must outlive
  // it), a child of `parent` (the user object); `operator_id` is the
  // logged-in user's id, written as creator and modifier; `callback` (may
  // be null) is told every change of the tables.
  CZELAdmin(CHalcorRoot* root, CFinaceBookList* books, CBizFABase* parent, int32_t operator_id,
            TableChangeCallback callback);

  CBizFARunner* GetRunner() override { return &runner_; }
  int32_t OnBizMsg(CBizFABaseInterface*, int32_t, intptr_t, intptr_t) override { return 0; }

  // Each answers its result code: kBizResultOk, kTableBadParam (empty name,
  // unknown record), kTableForbidden (the record forbids it), kBizResultRefused
  // (the tables could not be loaded), kTableInUse (a role or profile still
  // given to a user), kTableNameTaken or kTableFileError (not written). The
  // adds write the new id into the argument.
  [[nodiscard]] int32_t add_user(UserInfo* user);
  [[nodiscard]] int32_t update_user(const UserInfo& user);
  [[nodiscard]] int32_t delete_user(const char* name);
  [[nodiscard]] int32_t add_role(RoleInfo* role);
  [[nodiscard]] int32_t update_role(const RoleInfo& role);
  [[nodiscard]] int32_t delete_role(const char* name);
  [[nodiscard]] int32_t add_data_profile(DataProfile* profile);
  [[nodiscard]] int32_t update_data_profile(const DataProfile& profile);
  [[nodiscard]] int32_t delete_data_profile(const char* name);
  // The tables; null when the object refuses calls.
  CTBUser* get_user_ptr();
  CTBRole* get_role_ptr();
  CTBDataProfile* get_data_profile_ptr();

 private:
  ~CZELAdmin() override;

  int32_t biz_fa_start(BizFAArgs* args);
  int32_t biz_fa_end(BizFAArgs* args);
  int32_t load_data(BizFAArgs* args);
  int32_t add_user_act(BizFAArgs* args);
  int32_t update_user_act(BizFAArgs* args);
  int32_t delete_user_act(BizFAArgs* args);
  int32_t get_user_ptr_act(BizFAArgs* args);
  int32_t add_role_act(BizFAArgs* args);
  int32_t update_role_act(BizFAArgs* args);
  int32_t delete_role_act(BizFAArgs* args);
  int32_t get_role_ptr_act(BizFAArgs* args);
  int32_t add_data_profile_act(BizFAArgs* args);
  int32_t update_data_profile_act(BizFAArgs* args);
  int32_t delete_data_profile_act(BizFAArgs* args);
  int32_t get_data_profile_ptr_act(BizFAArgs* args);
  int32_t post_notify_msg(BizFAArgs* args);
  int32_t oper_ok(BizFAArgs* args);
  int32_t oper_fail(BizFAArgs* args);

  // The set's name, "" when none is current.
  const char* SetName() const;
  // Fills `record` from `user` as add and update do; false when the
  // password hash could not be made.
  bool BuildUser(const UserInfo& user, TB_User* record) const;

  static const BizFAAction kActions[];

  CBizFARunner runner_;
  CTBRole roles_;
  CTBDataProfile profiles_;
  CTBUser users_;
  CFinaceBookList* books_;
  const int32_t operator_id_;
};

extern const BizFADef kZELAdminDef;
extern const BizFAResultMethod kZELAdminResults[];
extern const int32_t kZELAdminResultCount;
