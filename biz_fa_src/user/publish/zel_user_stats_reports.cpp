// CZELUser: the report, backup, snapshot, export and import calls, which
// are not provided. Each fails with a code of its own, so that a caller
// never reads an earlier operation's result as theirs.

#include "biz_fa_src/runtime/biz_fa_call.h"
#include "biz_fa_src/user/object/zel_user.h"
#include "biz_fa_src/user/object/zel_user_ids.h"
#include "biz_fa_src/user/object/zel_user_impl.h"
#include "biz_fa_src/user/object/zel_user_rules_args.h"

// Ends every report, backup, snapshot, export and import call in a failure, while still sending it
// through the user object's event dispatch. Each public method packs its one argument into a frame
// and raises an event id of its own. Calls that would change something use CallChanging and return
// the code directly; the getters use CallEvent and return a pointer, so their code has to be
// fetched as the last result. Neither handler reads the argument.
int32_t CZELUserImpl::not_provided_change(BizFAArgs* /*args*/) { return Conclude(kBizResultError); }

// The getters rest at once, in state 43; they leave kBizResultError as the last
// result.
int32_t CZELUserImpl::not_provided_value(BizFAArgs* args) {
  // A null pointer cannot carry a code, so the failure is left where get_last_err finds it.
  // Without this line a caller would read the code of whatever ran before.
  SetLastResult(kBizResultError);
  // The getters turn this value into their pointer through BizResultAs<void*>, so 0 reaches the
  // caller as null.
  args->result = 0;
  return 0;
}

int32_t CZELUser::run_simple_report(intptr_t v) {
  return CallChanging(kUserRunSimpleReport, BizFrame<UserUnusedArgs>(v));
}
int32_t CZELUser::run_complex_report(intptr_t v) {
  return CallChanging(kUserRunComplexReport, BizFrame<UserUnusedArgs>(v));
}
int32_t CZELUser::save_simple_report(intptr_t v) {
  return CallChanging(kUserSaveSimpleReport, BizFrame<UserUnusedArgs>(v));
}
int32_t CZELUser::save_complex_report(intptr_t v) {
  return CallChanging(kUserSaveComplexReport, BizFrame<UserUnusedArgs>(v));
}
int32_t CZELUser::delete_simple_report(intptr_t v) {
  return CallChanging(kUserDeleteSimpleReport, BizFrame<UserUnusedArgs>(v));
}
int32_t CZELUser::delete_complex_report(intptr_t v) {
  return CallChanging(kUserDeleteComplexReport, BizFrame<UserUnusedArgs>(v));
}
int32_t CZELUser::update_simple_report(intptr_t v) {
  return CallChanging(kUserUpdateSimpleReport, BizFrame<UserUnusedArgs>(v));
}
int32_t CZELUser::update_complex_report(intptr_t v) {
  return CallChanging(kUserUpdateComplexReport, BizFrame<UserUnusedArgs>(v));
}
// The answer is null on every call; only the last result tells this from an empty set of reports.
void* CZELUser::get_all_simple_report(intptr_t v) {
  return BizResultAs<void*>(CallEvent(kUserGetAllSimpleReport, BizFrame<UserUnusedArgs>(v)));
}
void* CZELUser::get_all_complex_report(intptr_t v) {
  return BizResultAs<void*>(CallEvent(kUserGetAllComplexReport, BizFrame<UserUnusedArgs>(v)));
}
// Null here does not mean that the name is unknown; the last result holds the error.
void* CZELUser::find_simple_report_by_name(intptr_t v) {
  return BizResultAs<void*>(CallEvent(kUserFindSimpleReportByName, BizFrame<UserUnusedArgs>(v)));
}
void* CZELUser::find_complex_report_by_name(intptr_t v) {
  return BizResultAs<void*>(CallEvent(kUserFindComplexReportByName, BizFrame<UserUnusedArgs>(v)));
}
int32_t CZELUser::make_back_up(intptr_t v) { return CallChanging(kUserMakeBackUp, BizFrame<UserUnusedArgs>(v)); }
int32_t CZELUser::create_snapshot(intptr_t v) { return CallChanging(kUserCreateSnapshot, BizFrame<UserUnusedArgs>(v)); }
int32_t CZELUser::delete_snapshot(intptr_t v) { return CallChanging(kUserDeleteSnapshot, BizFrame<UserUnusedArgs>(v)); }
// Nothing is restored, and an open book stays open.
int32_t CZELUser::roll_back_from_backup(intptr_t v) {
  return CallChanging(kUserRollBackFromBackup, BizFrame<UserUnusedArgs>(v));
}
int32_t CZELUser::roll_back_from_snapshot(intptr_t v) {
  return CallChanging(kUserRollBackFromSnapshot, BizFrame<UserUnusedArgs>(v));
}
int32_t CZELUser::export_to_file(intptr_t v) { return CallChanging(kUserExportToFile, BizFrame<UserUnusedArgs>(v)); }
int32_t CZELUser::import_from_file(intptr_t v) {
  return CallChanging(kUserImportFromFile, BizFrame<UserUnusedArgs>(v));
}
