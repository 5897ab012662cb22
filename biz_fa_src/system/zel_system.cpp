/*
 * Builds and tears down the client's root object and answers its direct methods, such as those for
 * the configuration, remembered logins and result texts. A public method packs its arguments into
 * a frame and sends it with CallDirect, or with CallEvent for show_main_gui and shutdown; the
 * direct actions put their answer in args->result and return 0. The result methods at the end
 * combine an entry of kZELSystemResults with the runner's next state. The context is published
 * through g_sysContext for as long as the object lives.
 */
#include "biz_fa_src/system/zel_system.h"

#include "biz_fa_src/admin/login_password.h"
#include "biz_fa_src/finace/zel_finace.h"
#include "biz_fa_src/runtime/biz_fa_call.h"
#include "biz_fa_src/runtime/result_text_table.h"
#include "biz_fa_src/system/zel_system_ids.h"
#include "tables/xml_table/table_result.h"

// These paths are relative, so they depend on the working directory of the process.
const char kZelInitRootFile[] = "./static/zel_init_root.xml";
const char kZelSysCfgFile[] = "./system/zel_sys_cfg.xml";
const char kZelPreCmdFile[] = "./system/zel_pre_cmd.xml";
const char kZelInstanceName[] = "__zel_client_process__";

namespace {

// Serves both public forms: with password_hash null the plain password is hashed, otherwise
// password is empty and unused. The strings are borrowed from the caller for the length of the
// call.
struct RemberUserArgs : BizFAArgs {
  const char* set;
  const char* login;
  const char* password;
  bool auto_password;
  const char* password_hash = nullptr;  // set: stored as it is
};

struct ErrDescriptionArgs : BizFAArgs {
  int32_t code;
};

}  // namespace

// books_ is given the address of sys_cfg_, so sys_cfg_ must stay declared before it: members are
// made in declaration order and destroyed in reverse.
CZELSystem::CZELSystem(CHalcorRoot* root)
    : CBizFAModule(nullptr, &kZELSystemDef),
      runner_(&kZELSystemDef, kActions),
      root_(root),
      sys_cfg_(root, MdClassOf<ZelSystemCfg>()),
      books_(&sys_cfg_) {
  context_.root = root;
  context_.sys_cfg = sys_cfg_.Record<ZelSystemCfg>();
  g_sysContext = &context_;
  BindRunner();
}

CZELSystem::~CZELSystem() {
  // The references are let go here and not by the member destructors, which would run only after
  // document_ was deleted and the context withdrawn.
  runner_.Reset();
  finace_.Release();
  updater_.Release();
  delete document_;
  // Cleared only while it still points here, since another system object may have published its
  // own context in the meantime.
  if (g_sysContext == &context_) g_sysContext = nullptr;
}

// Sent as an event because it moves the state chain on, from 31 or 32 in the header's chart.
int32_t CZELSystem::show_main_gui() { return BizResultAs<int32_t>(CallEvent(kShowMainGui, BizFrame<>())); }

int32_t CZELSystem::shutdown() { return BizResultAs<int32_t>(CallEvent(kShutdown, BizFrame<>())); }

CZELFinace* CZELSystem::get_zel_finace() { return BizResultAs<CZELFinace*>(CallDirect(kGetZelFinace, BizFrame<>())); }

CFinaceBookList* CZELSystem::get_finace_mgr() {
  return BizResultAs<CFinaceBookList*>(CallDirect(kGetFinaceMgr, BizFrame<>()));
}

// Null strings become "" here, so rember_user_act can compare and assign them without checks. The
// null at the end selects hashing of the plain password.
int32_t CZELSystem::rember_user(const char* set, const char* login, const char* password, bool auto_password) {
  return BizResultAs<int32_t>(
      CallDirect(kRemberUser, BizFrame<RemberUserArgs>(set != nullptr ? set : "", login != nullptr ? login : "",
                                                       password != nullptr ? password : "", auto_password, nullptr)));
}

// A null hash is passed as "", not as null: null would select the plain-password form and hash an
// empty password, while "" goes through the form check.
int32_t CZELSystem::rember_user_hash(const char* set, const char* login, const char* password_hash,
                                     bool auto_password) {
  return BizResultAs<int32_t>(
      CallDirect(kRemberUser, BizFrame<RemberUserArgs>(set != nullptr ? set : "", login != nullptr ? login : "", "",
                                                       auto_password, password_hash != nullptr ? password_hash : "")));
}

bool CZELSystem::save_cfg() { return BizResultAs<bool>(CallDirect(kSaveCfg, BizFrame<>())); }

const ZelInitRoot* CZELSystem::get_zel_init_root() {
  return BizResultAs<const ZelInitRoot*>(CallDirect(kGetZelInitRoot, BizFrame<>()));
}

const ZelVersion* CZELSystem::get_zel_version() {
  return BizResultAs<const ZelVersion*>(CallDirect(kGetZelVersion, BizFrame<>()));
}

const char* CZELSystem::get_err_description(int32_t code) {
  return BizResultAs<const char*>(CallDirect(kGetErrDescription, BizFrame<ErrDescriptionArgs>(code)));
}

int32_t CZELSystem::get_nothing(BizFAArgs* /*args*/) { return 0; }

CGuiManager* CZELSystem::get_gui_mgr() { return BizResultAs<CGuiManager*>(CallDirect(kGetGuiMgr, BizFrame<>())); }

// The GUI manager belongs to the window side, which registers it.
int32_t CZELSystem::get_gui_mgr_act(BizFAArgs* args) {
  // Pointers travel as an integer in result; the public method must ask BizResultAs for the same
  // type that was stored here.
  args->result = reinterpret_cast<intptr_t>(gui_mgr_);
  return 0;
}

int32_t CZELSystem::get_zel_finace_act(BizFAArgs* args) {
  // No reference is added for the caller, so the pointer is only sure to be good while someone
  // else holds the set.
  args->result = reinterpret_cast<intptr_t>(finace_.Get());
  return 0;
}

int32_t CZELSystem::get_finace_mgr_act(BizFAArgs* args) {
  args->result = reinterpret_cast<intptr_t>(&books_);
  return 0;
}

int32_t CZELSystem::rember_user_act(BizFAArgs* args) {
  auto* call = static_cast<RemberUserArgs*>(args);
  ZelSystemCfg* cfg = sys_cfg_.Record<ZelSystemCfg>();
  // The remembered login keeps the password's one-way hash, never the
  // password or a form it could be read back from.
  if (call->password_hash != nullptr && !IsLoginPasswordHash(call->password_hash)) {
    args->result = kTableBadParam;
    return 0;
  }
  RemberedUser* found = nullptr;
  for (RemberedUser& user : cfg->vec_rembered_user) {
    // Set and login together identify an entry, so the same login name in two sets is remembered
    // twice.
    if (user.finace == call->set && user.login == call->login) {
      found = &user;
      break;
    }
  }
  if (found == nullptr) {
    cfg->vec_rembered_user.emplace_back();
    // The address is taken after the append, which may move the entries already in the vector.
    found = &cfg->vec_rembered_user.back();
    found->finace = call->set;
    found->login = call->login;
  }
  // A login remembered without its password keeps no trace of it, and
  // its slow hash is never made.
  found->password.clear();
  if (call->auto_password) {
    found->password = call->password_hash != nullptr ? std::string(call->password_hash)
                                                     : HashLoginPassword(call->set, call->login, call->password);
  }
  found->b_auto_password = call->auto_password;
  cfg->last_finace = call->set;
  // The first run has no file yet: this save creates it, so the answer
  // says whether the login is on disk, not only in memory.
  sys_cfg_.SetPath(kZelSysCfgFile);
  // 15 is the code of the file I/O text in CResultTextTable. The entry stays changed in memory
  // even when the save fails.
  args->result = sys_cfg_.Save(kVexoXmlAttributeForm) ? 0 : 15;
  return 0;
}

int32_t CZELSystem::save_cfg_act(BizFAArgs* args) {
  sys_cfg_.SetPath(kZelSysCfgFile);
  // Here 1 means written, as save_cfg reads it as a bool; in rember_user_act 0 means written.
  args->result = sys_cfg_.Save(kVexoXmlAttributeForm) ? 1 : 0;
  return 0;
}

int32_t CZELSystem::get_zel_init_root_act(BizFAArgs* args) {
  args->result = reinterpret_cast<intptr_t>(&init_root_);
  return 0;
}

int32_t CZELSystem::get_zel_version_act(BizFAArgs* args) {
  args->result = reinterpret_cast<intptr_t>(&version_);
  return 0;
}

int32_t CZELSystem::get_err_description_act(BizFAArgs* args) {
  auto* call = static_cast<ErrDescriptionArgs*>(args);
  // The text belongs to the process-wide table, so the pointer outlives the call and this object.
  args->result = reinterpret_cast<intptr_t>(CResultTextTable::Get().Lookup(call->code));
  return 0;
}

void CZELSystem::NoteFailedStep() {
  // The first failure is kept, so one that follows on the way out does not hide the step that
  // caused the exit.
  if (failed_step_ == nullptr) failed_step_ = runner_.NameOf(runner_.GetLastMethod());
}

int32_t CZELSystem::oper_ok(BizFAArgs* /*args*/) {
  // Entries 0 to 3 of kZELSystemResults belong to oper_ok, oper_fail, answer_yes and answer_no, so
  // the table must keep that order.
  return BizFAResultNext(kZELSystemResults[0], runner_.GetNextState());
}

int32_t CZELSystem::oper_fail(BizFAArgs* /*args*/) {
  const int32_t next_state = runner_.GetNextState();
  // Only the exit state (9) means the start failed; the configuration's
  // own failure is tolerated.
  if (next_state == 9) NoteFailedStep();
  return BizFAResultNext(kZELSystemResults[1], next_state);
}

int32_t CZELSystem::answer_yes(BizFAArgs* /*args*/) {
  return BizFAResultNext(kZELSystemResults[2], runner_.GetNextState());
}

int32_t CZELSystem::answer_no(BizFAArgs* /*args*/) {
  return BizFAResultNext(kZELSystemResults[3], runner_.GetNextState());
}
