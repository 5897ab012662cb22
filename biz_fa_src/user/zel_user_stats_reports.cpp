// CZELUser: the report, backup, snapshot, export and import calls, which
// are not provided. Each fails with a code of its own, so that a caller
// never reads an earlier operation's result as theirs.

#include "biz_fa_src/user/zel_user_ids.h"
#include "biz_fa_src/user/zel_user_impl.h"
#include "biz_fa_src/user/zel_user_rules_args.h"

namespace {

// Both handlers below leave this code as the last result: not_provided_change passes it to
// Conclude, not_provided_value to SetLastResult.
constexpr int32_t kNotProvided = 1;

}  // namespace

// The argument block is left unread, so the outcome does not depend on the value the caller
// passed.
int32_t CZELUserImpl::not_provided_change(BizFAArgs* /*args*/) { return Conclude(kNotProvided); }

// The getters rest at once, in state 43; they leave 1 as the last result.
int32_t CZELUserImpl::not_provided_value(BizFAArgs* args) {
  // The code goes straight into the last result instead of through Conclude, because the handler's
  // own answer must stay free for the 0 below.
  SetLastResult(kNotProvided);
  // The getters' wrappers cast an integer answer to a pointer, where 0 is null. The code 1 must
  // not be put here, since a caller would take it for an address.
  args->result = 0;
  return 0;
}

// clang-format off
int32_t CZELUser::run_simple_report(intptr_t v) { UserUnusedArgs a; a.value = v; return CallChanging(kUserRunSimpleReport, &a); }
// The argument block is a local of the wrapper and ends with it, so a handler must not keep the
// pointer it is given. This holds for each wrapper below.
int32_t CZELUser::run_complex_report(intptr_t v) { UserUnusedArgs a; a.value = v; return CallChanging(kUserRunComplexReport, &a); }
int32_t CZELUser::save_simple_report(intptr_t v) { UserUnusedArgs a; a.value = v; return CallChanging(kUserSaveSimpleReport, &a); }
int32_t CZELUser::save_complex_report(intptr_t v) { UserUnusedArgs a; a.value = v; return CallChanging(kUserSaveComplexReport, &a); }
int32_t CZELUser::delete_simple_report(intptr_t v) { UserUnusedArgs a; a.value = v; return CallChanging(kUserDeleteSimpleReport, &a); }
int32_t CZELUser::delete_complex_report(intptr_t v) { UserUnusedArgs a; a.value = v; return CallChanging(kUserDeleteComplexReport, &a); }
int32_t CZELUser::update_simple_report(intptr_t v) { UserUnusedArgs a; a.value = v; return CallChanging(kUserUpdateSimpleReport, &a); }
int32_t CZELUser::update_complex_report(intptr_t v) { UserUnusedArgs a; a.value = v; return CallChanging(kUserUpdateComplexReport, &a); }
// The getters go through CallEvent, not CallChanging, and turn its integer answer into a pointer.
// A caller has to tell a failure from an empty answer by the last result.
void* CZELUser::get_all_simple_report(intptr_t v) { UserUnusedArgs a; a.value = v; return reinterpret_cast<void*>(CallEvent(kUserGetAllSimpleReport, &a)); }
void* CZELUser::get_all_complex_report(intptr_t v) { UserUnusedArgs a; a.value = v; return reinterpret_cast<void*>(CallEvent(kUserGetAllComplexReport, &a)); }
// The argument is a pointer-wide integer here as well, although the call looks something up by
// name. It travels in the same block as the others.
void* CZELUser::find_simple_report_by_name(intptr_t v) { UserUnusedArgs a; a.value = v; return reinterpret_cast<void*>(CallEvent(kUserFindSimpleReportByName, &a)); }
void* CZELUser::find_complex_report_by_name(intptr_t v) { UserUnusedArgs a; a.value = v; return reinterpret_cast<void*>(CallEvent(kUserFindComplexReportByName, &a)); }
// From here on the calls change something again, so they use CallChanging and answer an int32_t.
int32_t CZELUser::make_back_up(intptr_t v) { UserUnusedArgs a; a.value = v; return CallChanging(kUserMakeBackUp, &a); }
int32_t CZELUser::create_snapshot(intptr_t v) { UserUnusedArgs a; a.value = v; return CallChanging(kUserCreateSnapshot, &a); }
int32_t CZELUser::delete_snapshot(intptr_t v) { UserUnusedArgs a; a.value = v; return CallChanging(kUserDeleteSnapshot, &a); }
int32_t CZELUser::roll_back_from_backup(intptr_t v) { UserUnusedArgs a; a.value = v; return CallChanging(kUserRollBackFromBackup, &a); }
int32_t CZELUser::roll_back_from_snapshot(intptr_t v) { UserUnusedArgs a; a.value = v; return CallChanging(kUserRollBackFromSnapshot, &a); }
int32_t CZELUser::export_to_file(intptr_t v) { UserUnusedArgs a; a.value = v; return CallChanging(kUserExportToFile, &a); }
int32_t CZELUser::import_from_file(intptr_t v) { UserUnusedArgs a; a.value = v; return CallChanging(kUserImportFromFile, &a); }
// clang-format on
