// CZELUser: construction, the public calls and the direct methods.

#include <cstdlib>

#include "biz_fa_src/admin/zel_admin.h"
#include "biz_fa_src/finace/zel_finace.h"
#include "biz_fa_src/pool/published_data_pool.h"
#include "biz_fa_src/runtime/biz_fa_call.h"
#include "biz_fa_src/user/object/zel_user_args.h"
#include "biz_fa_src/user/object/zel_user_ids.h"
#include "biz_fa_src/user/object/zel_user_impl.h"
#include "biz_fa_src/user/object/zel_user_rights.h"
#include "biz_fa_src/user/object/zel_user_startup.h"
#include "host/api/halcor_root.h"

// SetCurrentUser keeps the reference count in step with this pointer; a plain assignment would
// lose or leak a reference.
CZELUser* g_curUser = nullptr;

namespace {

// Holds bare pointers to the tables of the user object that filled it last, with no reference that
// would keep that object alive.
UserTableHandles g_table_handles;

// Makes `user` the current user, releasing the one before (or clears it).
void SetCurrentUser(CZELUser* user) {
  // The order matters: the new user gains its reference first, and g_curUser already points to it
  // when the old one is released. A destructor set off by that Release therefore does not find the
  // dying object as the current user.
  if (user == g_curUser) return;
  if (user != nullptr) user->AddRef();
  CZELUser* old = g_curUser;
  g_curUser = user;
  if (old != nullptr) old->Release();
}

}  // namespace

void CZELUser::SetDataPool(CGuiDataPool* pool) { SetPublishedDataPool(pool); }
CGuiDataPool* CZELUser::GetDataPool() { return GetPublishedDataPool(); }

CZELUser::CZELUser(CZELFinace* finace) : CBizFAModule(finace, &kZELUserDef) {}

// The tables get JournalDataChange, a free function without a context pointer, so their changes
// find this object only through g_curUser, which the body sets. cur_user_ and open_book_ start
// zeroed, and id 0 in them stands for no login and no open book.
CZELUserImpl::CZELUserImpl(CHalcorRoot* root, const UserContext& context, CZELFinace* finace)
    : CZELUser(finace),
      runner_(&kZELUserDef, kActions),
      cur_user_(),
      open_book_(),
      roles_(root, &JournalDataChange),
      profiles_(root, &JournalDataChange),
      companies_(root, &JournalDataChange),
      accounts_(root, &JournalDataChange),
      bill_types_(root, &JournalDataChange),
      users_(root, &JournalDataChange),
      persons_(root, &JournalDataChange),
      bill_books_(root, &JournalDataChange),
      templates_(root, &JournalDataChange),
      projects_(root, &JournalDataChange),
      bill_records_(&JournalDataChange),
      rules_(root, &JournalDataChange),
      journal_(
          root, [this] { return JournalPlaceNow(); }, SetActionCounter(), &bill_memory_),
      user_cfg_(root, MdClassOf<ZelUserCfg>()),
      root_(root),
      finace_(finace),
      context_(context) {
  paths_.Set(context_.set_root.c_str(), context_.set_folder.c_str());
  BindRunner();
  // From here on g_curUser holds a reference of its own, and changes the tables report are routed
  // to this object.
  SetCurrentUser(this);
  PublishDataTables();
  // The journal was given the address of the same bill_memory_ above, so the bill table and the
  // journal share one memory.
  bill_records_.SetIdMemory(&bill_memory_);
  // The gate and the two checkers are callbacks with bare context pointers: this object, accounts_
  // and rules_. Each has to stay at its address for as long as bill_records_ may call it.
  bill_records_.SetGate(&CZELUserImpl::AdmitBill, this);
  bill_records_.AddChecker(&CTBAccountingAccount::OnBillRecordChanged, &accounts_);
  bill_records_.AddChecker(&CBRAutomation::OnBillRecordChanged, &rules_);
}

// The tables are members and are destroyed only after this body has run, so they are withdrawn
// first, while they still exist.
CZELUserImpl::~CZELUserImpl() {
  WithdrawDataTables();
  net_user_.Release();
  admin_.Release();
  runner_.Reset();
}

// The null in the fourth place is what sets this frame apart from one of login_by_hash, which uses
// the same method number.
int32_t CZELUser::login(const char* set, const char* login_name, const char* password) {
  return CallChanging(kUserLogin, BizFrame<UserLoginArgs>(set, login_name != nullptr ? login_name : "",
                                                          password != nullptr ? password : "", nullptr));
}

// A null hash becomes an empty string, not null, so the frame still differs from the one login()
// builds for a password.
int32_t CZELUser::login_by_hash(const char* set, const char* login_name, const char* password_hash) {
  return CallChanging(kUserLogin, BizFrame<UserLoginArgs>(set, login_name != nullptr ? login_name : "", "",
                                                          password_hash != nullptr ? password_hash : ""));
}

int32_t CZELUser::log_out() { return CallChanging(kUserLogOut, BizFrame<>()); }

// A null name is passed on as an empty one, so the action behind it gets a string in every case.
int32_t CZELUser::open_bill_book(const char* name) {
  return CallChanging(kUserOpenBillBook, BizFrame<UserNameArgs>(name != nullptr ? name : ""));
}

int32_t CZELUser::close_bill_book() { return CallChanging(kUserCloseBillBook, BizFrame<>()); }

// Unlike the names above, the pointer goes on as the caller gave it, null included; the new id
// comes back through the caller's record.
int32_t CZELUser::create_bill_book(BillBook* book) {
  return CallChanging(kUserCreateBillBook, BizFrame<UserRecordArgs<BillBook>>(book));
}

// The direct getters send an empty frame, and BizResultAs turns the integer left in args->result
// back into the type asked for. That type must match what the action stored, since the compiler
// cannot check it across the integer.
CZELAdmin* CZELUser::get_admin() { return BizResultAs<CZELAdmin*>(CallDirect(kUserGetAdmin, BizFrame<>())); }
CBizFABase* CZELUser::get_net_user() { return BizResultAs<CBizFABase*>(CallDirect(kUserGetNetUser, BizFrame<>())); }
int32_t CZELUser::get_last_err() { return BizResultAs<int32_t>(CallDirect(kUserGetLastErr, BizFrame<>())); }
UserTableHandles* CZELUser::get_provide_handle() {
  return BizResultAs<UserTableHandles*>(CallDirect(kUserGetProvideHandle, BizFrame<>()));
}
const char* CZELUser::get_label_separator() {
  return BizResultAs<const char*>(CallDirect(kUserGetLabelSeparator, BizFrame<>()));
}
const char* CZELUser::get_project_label() {
  return BizResultAs<const char*>(CallDirect(kUserGetProjectLabel, BizFrame<>()));
}
const char* CZELUser::get_bill_type_label() {
  return BizResultAs<const char*>(CallDirect(kUserGetBillTypeLabel, BizFrame<>()));
}
bool CZELUser::is_login() { return BizResultAs<bool>(CallDirect(kUserIsLogin, BizFrame<>())); }
bool CZELUser::is_bill_book_openned() { return BizResultAs<bool>(CallDirect(kUserIsBillBookOpenned, BizFrame<>())); }
const TB_BillBook* CZELUser::get_openned_bill_book() {
  return BizResultAs<const TB_BillBook*>(CallDirect(kUserGetOpennedBillBook, BizFrame<>()));
}
bool CZELUser::get_br_show_color() { return BizResultAs<bool>(CallDirect(kUserGetBrShowColor, BizFrame<>())); }
BillRecord* CZELUser::get_last_br_of_bill_book() {
  return BizResultAs<BillRecord*>(CallDirect(kUserGetLastBrOfBillBook, BizFrame<>()));
}
const char* CZELUser::get_extend_err_description() {
  return BizResultAs<const char*>(CallDirect(kUserGetExtendErrDescription, BizFrame<>()));
}

// From here on the getters go through CallEvent instead of CallDirect, which lets the object
// refuse them. What get_personal_info and the table getters return are addresses inside this
// object: the caller must not free them, and they end with it.
const TB_Company* CZELUser::get_my_company() {
  return BizResultAs<const TB_Company*>(CallEvent(kUserGetMyCompany, BizFrame<>()));
}
const TB_DataProfile* CZELUser::get_my_data_profile() {
  return BizResultAs<const TB_DataProfile*>(CallEvent(kUserGetMyDataProfile, BizFrame<>()));
}
const TB_Role* CZELUser::get_my_role() { return BizResultAs<const TB_Role*>(CallEvent(kUserGetMyRole, BizFrame<>())); }
const TB_User* CZELUser::get_personal_info() {
  return BizResultAs<const TB_User*>(CallEvent(kUserGetPersonalInfo, BizFrame<>()));
}
CTBUser* CZELUser::get_ptr_user() { return BizResultAs<CTBUser*>(CallEvent(kUserGetPtrUser, BizFrame<>())); }
ZelUserCfg* CZELUser::get_ptr_user_cfg() {
  return BizResultAs<ZelUserCfg*>(CallEvent(kUserGetPtrUserCfg, BizFrame<>()));
}
CTBAccPerson* CZELUser::get_ptr_acc_person() {
  return BizResultAs<CTBAccPerson*>(CallEvent(kUserGetPtrAccPerson, BizFrame<>()));
}
CTBAccountingAccount* CZELUser::get_ptr_accounting_ac() {
  return BizResultAs<CTBAccountingAccount*>(CallEvent(kUserGetPtrAccountingAc, BizFrame<>()));
}
CTBBillType* CZELUser::get_ptr_bill_type() {
  return BizResultAs<CTBBillType*>(CallEvent(kUserGetPtrBillType, BizFrame<>()));
}
CTBBillBook* CZELUser::get_ptr_bill_book() {
  return BizResultAs<CTBBillBook*>(CallEvent(kUserGetPtrBillBook, BizFrame<>()));
}
CTBBillRecord* CZELUser::get_ptr_bill_record() {
  return BizResultAs<CTBBillRecord*>(CallEvent(kUserGetPtrBillRecord, BizFrame<>()));
}
CTBProject* CZELUser::get_ptr_project() {
  return BizResultAs<CTBProject*>(CallEvent(kUserGetPtrProject, BizFrame<>()));
}
CBRTemplate* CZELUser::get_ptr_br_template() {
  return BizResultAs<CBRTemplate*>(CallEvent(kUserGetPtrBrTemplate, BizFrame<>()));
}
CBRAutomation* CZELUser::get_ptr_br_automation() {
  return BizResultAs<CBRAutomation*>(CallEvent(kUserGetPtrBrAutomation, BizFrame<>()));
}

// No reference is added here: admin_ stays the owner and is released in the destructor.
int32_t CZELUserImpl::get_admin_act(BizFAArgs* args) {
  args->result = reinterpret_cast<intptr_t>(admin_.Get());
  return 0;
}

// Two codes meet here: the 0 returned is the outcome of this action itself, while the stored code
// of an earlier call travels in args->result.
int32_t CZELUserImpl::get_last_err_act(BizFAArgs* args) {
  args->result = GetLastResult();
  return 0;
}

// The cast holds because mem_free() sends a UserBlockArgs frame with this method. A null block is
// fine, as free ignores it.
int32_t CZELUserImpl::mem_free_act(BizFAArgs* args) {
  std::free(static_cast<UserBlockArgs*>(args)->block);
  return 0;
}

void CZELUser::mem_free(void* block) { CallDirect(kUserMemFree, BizFrame<UserBlockArgs>(block)); }

// The one shared block is refilled on each call, so a pointer kept from an earlier call shows the
// new contents, and changed rights show only after another call. With just the project kind
// hidden, projects is null and the other three point to tables, so callers test each pointer by
// itself.
int32_t CZELUserImpl::get_provide_handle_act(BizFAArgs* args) {
  // A kind the user may not view is handed out as no table.
  g_table_handles = {
      IsKindHidden(kRightKindBillType) ? nullptr : &bill_types_, IsKindHidden(kRightKindProject) ? nullptr : &projects_,
      IsKindHidden(kRightKindAccount) ? nullptr : &accounts_, IsKindHidden(kRightKindPerson) ? nullptr : &persons_};
  args->result = reinterpret_cast<intptr_t>(&g_table_handles);
  return 0;
}

// The answer is a string literal, valid for the whole run; it must not be given to mem_free.
int32_t CZELUserImpl::get_label_separator_act(BizFAArgs* args) {
  args->result = reinterpret_cast<intptr_t>("/");
  return 0;
}

// Answers an empty string instead of null, so a caller can use it as text without a check.
int32_t CZELUserImpl::get_empty_label_act(BizFAArgs* args) {
  args->result = reinterpret_cast<intptr_t>("");
  return 0;
}

int32_t CZELUserImpl::get_net_user_act(BizFAArgs* args) {
  args->result = reinterpret_cast<intptr_t>(net_user_.Get());
  return 0;
}

int32_t CZELUserImpl::is_login_act(BizFAArgs* args) {
  args->result = cur_user_.id > 0 ? 1 : 0;
  return 0;
}

// The pointer leads to the object's own record of the open book, not into bill_books_, so a change
// to the table shows here only once open_book_ is updated as well.
int32_t CZELUserImpl::get_openned_bill_book_act(BizFAArgs* args) {
  args->result = open_book_.id != 0 ? reinterpret_cast<intptr_t>(&open_book_) : 0;
  return 0;
}

int32_t CZELUserImpl::is_bill_book_openned_act(BizFAArgs* args) {
  args->result = open_book_.id > 0 ? 1 : 0;
  return 0;
}

int32_t CZELUserImpl::get_br_show_color_act(BizFAArgs* args) {
  args->result = user_cfg_.Record<ZelUserCfg>()->b_br_show_color ? 1 : 0;
  return 0;
}

// Hands out the settings' own last_br, not a copy: whatever the caller writes there changes the
// settings record directly.
int32_t CZELUserImpl::get_last_br_of_bill_book_act(BizFAArgs* args) {
  args->result = reinterpret_cast<intptr_t>(&user_cfg_.Record<ZelUserCfg>()->last_br);
  return 0;
}

// The pointer leads into extend_err_, which OnChangingCallStart clears, so a caller that needs the
// text longer has to copy it.
int32_t CZELUserImpl::get_extend_err_description_act(BizFAArgs* args) {
  args->result = reinterpret_cast<intptr_t>(extend_err_.c_str());
  return 0;
}

int32_t CZELUserImpl::get_my_company_act(BizFAArgs* args) {
  args->result = reinterpret_cast<intptr_t>(companies_.Get());
  return 0;
}

// The profile is looked up by the id in cur_user_ on each call, as the role is below, so no
// pointer is kept here that could outlive a change to the table.
int32_t CZELUserImpl::get_my_data_profile_act(BizFAArgs* args) {
  args->result = reinterpret_cast<intptr_t>(profiles_.FindById(cur_user_.data_profile));
  return 0;
}

int32_t CZELUserImpl::get_my_role_act(BizFAArgs* args) {
  args->result = reinterpret_cast<intptr_t>(roles_.FindById(cur_user_.role));
  return 0;
}

int32_t CZELUserImpl::get_personal_info_act(BizFAArgs* args) {
  args->result = reinterpret_cast<intptr_t>(&cur_user_);
  return 0;
}

// Nothing calls it; it changes nothing and republishes the users.
int32_t CZELUserImpl::update_personal_info_act(BizFAArgs* /*args*/) { return Conclude(kBizResultOk); }

// Each address leaves as void* and is cast back in the matching getter, so a wrong pairing would
// still compile. A new getter served by get_table_act needs a case here, or it answers null.
void* CZELUserImpl::TableOfMethod(int32_t method) {
  switch (method) {
    case kUserGetPtrUser: return &users_;
    // This is the record inside user_cfg_, not user_cfg_ itself, because get_ptr_user_cfg casts
    // the answer to ZelUserCfg.
    case kUserGetPtrUserCfg: return user_cfg_.Record<ZelUserCfg>();
    case kUserGetPtrAccPerson: return &persons_;
    case kUserGetPtrAccountingAc: return &accounts_;
    case kUserGetPtrBillType: return &bill_types_;
    case kUserGetPtrBillBook: return &bill_books_;
    case kUserGetPtrProject: return &projects_;
    case kUserGetPtrBillRecord: return &bill_records_;
    case kUserGetPtrBrTemplate: return &templates_;
    case kUserGetPtrBrAutomation: return &rules_;
    default: return nullptr;
  }
}

// One action serves several getters, so it asks the runner which method invoked it: for
// kUserGetPtrProject the result is the address of projects_.
int32_t CZELUserImpl::get_table_act(BizFAArgs* args) {
  args->result = reinterpret_cast<intptr_t>(TableOfMethod(runner_.GetInvoker(nullptr)));
  return 0;
}

// This and the next three actions pick their row of kZELUserResults by position, 0 to 3 for ok,
// fail, yes and no. Reordering that table would change their answers without a compile error.
int32_t CZELUserImpl::oper_ok(BizFAArgs* /*args*/) {
  return BizFAResultNext(kZELUserResults[0], runner_.GetNextState());
}
int32_t CZELUserImpl::oper_fail(BizFAArgs* /*args*/) {
  return BizFAResultNext(kZELUserResults[1], runner_.GetNextState());
}
int32_t CZELUserImpl::answer_yes(BizFAArgs* /*args*/) {
  return BizFAResultNext(kZELUserResults[2], runner_.GetNextState());
}
int32_t CZELUserImpl::answer_no(BizFAArgs* /*args*/) {
  return BizFAResultNext(kZELUserResults[3], runner_.GetNextState());
}

// The first row with this method decides the result, combined with the runner's next state; a
// method without a row gets -2.
int32_t CZELUserImpl::NextOfPublishing(int32_t method) {
  for (int32_t i = 0; i < kZELUserPublishingCount; ++i) {
    if (kZELUserPublishing[i].method == method) return BizFAResultNext(kZELUserPublishing[i], runner_.GetNextState());
  }
  return -2;
}

// Wipes what the last changing call left behind, so that its error text, changed type or journal
// refusal is not taken for this call's. A null changed_type_ means that no change has been
// reported since.
void CZELUserImpl::OnChangingCallStart() {
  extend_err_.clear();
  changed_type_ = nullptr;
  changed_kind_ = 0;
  journal_refused_ = false;
}

bool CZELUserImpl::AppendToJournal(int operation, const MdClassDef* type, const void* record) {
  // Runs before the append and whatever its outcome, so shown bills may be forgotten for a change
  // the journal then refuses.
  ForgetShownBillsOnChange(operation, type, record);
  changed_type_ = type;
  // For a deletion the type is just DelEntity, so et_type is kept to tell what kind of record
  // went; any other change leaves 0. The cast is valid only because the type was compared first.
  changed_kind_ = type == MdClassOf<DelEntity>() ? static_cast<const DelEntity*>(record)->et_type : 0;
  journal_refused_ = !journal_.Append(operation, type, record);
  // The answer goes back through JournalDataChange to the table that reported the change; false
  // means it was not journaled.
  return !journal_refused_;
}

// Without a current user the answer is false, the same as a refusal by the journal.
bool JournalDataChange(int operation, const MdClassDef* type, const void* record) {
  // The current user is always a CZELUserImpl, the only kind there is.
  return g_curUser != nullptr && static_cast<CZELUserImpl*>(g_curUser)->AppendToJournal(operation, type, record);
}

// Needs a finace with a current set, since the set's name is read without a check; that name also
// serves as its folder. The new object is already the current user when this returns, because its
// constructor sees to that.
CBizFABase* MakeZelUser(CZELFinace* finace) {
  UserContext context;
  context.set_root = finace->GetBookList()->GetRoot();
  context.set_folder = finace->get_cur_finace()->name;
  context.books = finace->GetBookList();
  context.metadata = finace->GetRoot()->GetMetaDataManager();
  return new CZELUserImpl(finace->GetRoot(), context, finace);
}
