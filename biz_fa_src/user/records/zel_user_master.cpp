// CZELUser: persons, accounts and transfers between accounts.

#include <cstdint>
#include <cstdio>
#include <string>

#include "base/text/amount_cents.h"
#include "base/text/blank_trim.h"
#include "base/text/fixed_field.h"
#include "base/time/local_now.h"
#include "biz_fa_src/runtime/biz_fa_call.h"
#include "biz_fa_src/user/object/zel_user.h"
#include "biz_fa_src/user/object/zel_user_args.h"
#include "biz_fa_src/user/object/zel_user_bill_args.h"
#include "biz_fa_src/user/object/zel_user_ids.h"
#include "biz_fa_src/user/object/zel_user_impl.h"
#include "biz_fa_src/user/object/zel_user_rights.h"
#include "biz_fa_src/user/records/zel_user_master_refs.h"
#include "biz_fa_src/user/records/zel_user_refusal_texts.h"

using base::CopyToField;

namespace {

// The words for a transfer of `request` refused because source account
// `from` holds too little for it (target account `to`), or "" when that is
// not why the account table refused it.
std::string ShortOfMoneyText(const TB_AccountingAccount* from, const TB_AccountingAccount* to,
                             const AccTransInfo& request) {
  // Only a refusal for lack of money gets a text. A null account, a transfer to itself, a too
  // small amount, or a balance that does leave the least return "" here. The amount test is
  // written as a negated >= so that NaN, for which every comparison is false, also returns "" and
  // is never printed.
  if (from == nullptr || to == nullptr || from->id == to->id ||
      !(request.money >= CTBAccountingAccount::kLeastTransfer) ||
      CTBAccountingAccount::LeavesTheLeast(from->balance, request.money)) {
    return "";
  }
  // The most that can go out is worked out in cents, so that the amount shown is whole cents. A
  // balance of 5.00 with a least amount of 0.01 gives 500 - 1 = 499 cents, printed as 4.99.
  const long double most_cents = base::CentsOf(from->balance) - base::CentsOf(CTBAccountingAccount::kLeastTransfer);
  char text[512];
  // Below one whole cent there is no amount to suggest: a balance of 0.01 gives 0 and an overdrawn
  // account a negative number. The other text then says only that nothing can be moved.
  if (most_cents >= 1) {
    std::snprintf(text, sizeof text,
                  "转出账户“%s”只有 %.2f，转账后账户里至少要留下 0.01，这次最多能转出 %.2f：请填写较小的金额。",
                  base::FieldText(from->name).c_str(), from->balance, base::AmountOfCents(most_cents));
  } else {
    std::snprintf(text, sizeof text, "转出账户“%s”只有 %.2f，转账后账户里至少要留下 0.01，现在不能从它转出。",
                  base::FieldText(from->name).c_str(), from->balance);
  }
  return text;
}

}  // namespace

// The public methods pack their argument into a frame and pass it to CallChanging; the checks and
// the table work are in the _act methods below. Those cast args back with an unchecked
// static_cast, so the frame type used here and the cast in the matching _act method must be
// changed together.
int32_t CZELUser::add_acc_person(AccPerson* p) {
  return CallChanging(kUserAddAccPerson, BizFrame<UserRecordArgs<AccPerson>>(p));
}
int32_t CZELUser::update_acc_person(AccPerson* p) {
  return CallChanging(kUserUpdateAccPerson, BizFrame<UserRecordArgs<AccPerson>>(p));
}
int32_t CZELUser::delete_acc_person(int32_t id) { return CallChanging(kUserDeleteAccPerson, BizFrame<UserIdArgs>(id)); }
int32_t CZELUser::add_accounting_ac(AccountingAccount* r) {
  return CallChanging(kUserAddAccountingAc, BizFrame<UserRecordArgs<AccountingAccount>>(r));
}
int32_t CZELUser::update_accounting_ac(AccountingAccount* r) {
  return CallChanging(kUserUpdateAccountingAc, BizFrame<UserRecordArgs<AccountingAccount>>(r));
}
int32_t CZELUser::delete_accounting_ac(int32_t id) {
  return CallChanging(kUserDeleteAccountingAc, BizFrame<UserIdArgs>(id));
}
int32_t CZELUser::transfer_accounting_ac(const AccTransInfo* r) {
  return CallChanging(kUserTransferAccountingAc, BizFrame<UserTransferArgs>(r));
}

int32_t CZELUserImpl::add_acc_person_act(BizFAArgs* args) {
  AccPerson* view = static_cast<UserRecordArgs<AccPerson>*>(args)->record;
  if (view == nullptr || !base::TrimFieldBlanks(view->name)) return Conclude(kTableBadParam);
  TB_AccPerson person{};
  CopyToField(person.name, view->name);
  CopyToField(person.comment, view->comment);
  person.color = view->color;
  person.t_create = person.t_last_modify = base::LocalNow();
  person.create_by = person.last_modify_by = cur_user_.id;
  // The second argument keeps the new id clear of ids that other records still name. If an account
  // still names a deleted person 7 and nothing names a higher one, 7 is passed, and the new person
  // cannot become the owner of that account.
  const int code = persons_.Add(&person, LargestIdNamed(kRefPerson));
  if (code != 0) return ConcludeNamed(code, "人员", person.name);
  // The caller learns the new id through its own record, and only after the table took the person;
  // after a refusal view->id is as it was.
  view->id = person.id;
  return Conclude(kBizResultOk);
}

int32_t CZELUserImpl::update_acc_person_act(BizFAArgs* args) {
  AccPerson* view = static_cast<UserRecordArgs<AccPerson>*>(args)->record;
  if (view == nullptr || !base::TrimFieldBlanks(view->name) || view->id <= 0) return Conclude(kTableBadParam);
  const TB_AccPerson* stored = persons_.FindById(view->id);
  if (stored == nullptr) return Conclude(kTableBadParam);
  // The flag is read from the stored row, since the view's data come from the caller and must not
  // decide whether the row may change.
  if ((stored->entity_flag & FLAG_FORBID_UPDATE) != 0) return Conclude(kTableForbidden);
  // Starting from the stored row keeps what the view does not set here, such as the creation time,
  // the creator and entity_flag. Working on a copy also means that a refused Modify has not
  // altered the row through this method.
  TB_AccPerson person = *stored;
  CopyToField(person.name, view->name);
  CopyToField(person.comment, view->comment);
  person.color = view->color;
  person.t_last_modify = base::LocalNow();
  person.last_modify_by = cur_user_.id;
  const int code = persons_.Modify(person);  // 9 for a name another person has
  return ConcludeNamed(code, "人员", person.name);
}

int32_t CZELUserImpl::delete_acc_person_act(BizFAArgs* args) {
  const int32_t id = static_cast<UserIdArgs*>(args)->id;
  if (const TB_AccPerson* person = persons_.FindById(id); person != nullptr) {
    const std::string name = base::FieldText(person->name);
    // Uses are counted only for a person that exists, which spares reading the whole bill file for
    // an unknown id. Such an id goes straight to Delete, whose code becomes the answer.
    const RecordUses uses = CountUses(kRefPerson, id);
    if (uses.Any()) return ConcludeWithReason(kTableInUse, DeleteInUseText("人员", name.c_str(), uses));
  }
  const int code = persons_.Delete(id);
  return Conclude(code);
}

int32_t CZELUserImpl::add_accounting_ac_act(BizFAArgs* args) {
  AccountingAccount* view = static_cast<UserRecordArgs<AccountingAccount>*>(args)->record;
  // The right is tested before the record, so a profile without it gets kBizResultRefused even for
  // a null or nameless record.
  if (!MayChange(kRightKindAccount, RIGHT_ADD)) return Conclude(kBizResultRefused);
  if (view == nullptr || !base::TrimFieldBlanks(view->name)) return Conclude(kTableBadParam);
  TB_AccountingAccount account{};
  // The view names the owner by text while the account stores an id, so the name is resolved now;
  // renaming the person later does not break the link.
  account.person = persons_.GetIdByName(view->person);
  CopyToField(account.name, view->name);
  CopyToField(account.type, view->type);
  CopyToField(account.image, view->image);
  CopyToField(account.comment, view->comment);
  account.color = view->color;
  // A new account has no movements yet, so both amounts start equal: an initial 100.00 gives a
  // balance of 100.00. Later edits send only the initial amount, never a balance.
  account.initial_money = account.balance = view->initial_money;
  account.t_create = account.t_last_modify = base::LocalNow();
  account.create_by = account.last_modify_by = cur_user_.id;
  const int code = accounts_.Add(&account, LargestIdNamed(kRefAccount));
  if (code != 0) return ConcludeNamed(code, "账户", account.name);
  view->id = account.id;
  return Conclude(kBizResultOk);
}

int32_t CZELUserImpl::update_accounting_ac_act(BizFAArgs* args) {
  AccountingAccount* v = static_cast<UserRecordArgs<AccountingAccount>*>(args)->record;
  if (!MayChange(kRightKindAccount, RIGHT_MODIFY)) return Conclude(kBizResultRefused);
  if (v == nullptr || !base::TrimFieldBlanks(v->name) || v->id <= 0) return Conclude(kTableBadParam);
  // The view's fields may be wider or unterminated: copied into the
  // account's own widths first.
  TB_AccountingAccount texts{};
  CopyToField(texts.name, v->name);
  CopyToField(texts.type, v->type);
  CopyToField(texts.image, v->image);
  CopyToField(texts.comment, v->comment);
  // Unlike a person, the account is not written back as a whole row. The single fields go to the
  // table, and no balance is among them, so what a changed initial amount means for the balance is
  // left to accounts_. An unknown id is also answered by the code Modify returns.
  const int code = accounts_.Modify(v->id, persons_.GetIdByName(v->person), texts.name, texts.type, texts.image,
                                    v->color, v->initial_money, texts.comment, cur_user_.id);
  return ConcludeNamed(code, "账户", texts.name);
}

int32_t CZELUserImpl::delete_accounting_ac_act(BizFAArgs* args) {
  const int32_t id = static_cast<UserIdArgs*>(args)->id;
  if (!MayChange(kRightKindAccount, RIGHT_DELETE)) return Conclude(kBizResultRefused);
  if (const TB_AccountingAccount* account = accounts_.FindById(id); account != nullptr) {
    const std::string name = base::FieldText(account->name);
    // For an account the count covers transfers too, as source or as target. One old transfer is
    // enough to be counted even when no bill or rule names the account any more.
    const RecordUses uses = CountUses(kRefAccount, id);
    if (uses.Any()) return ConcludeWithReason(kTableInUse, DeleteInUseText("账户", name.c_str(), uses));
  }
  const int code = accounts_.Delete(id);
  return Conclude(code);
}

int32_t CZELUserImpl::transfer_accounting_ac_act(BizFAArgs* args) {
  const AccTransInfo* request = static_cast<UserTransferArgs*>(args)->request;
  if (!MayChange(kRightKindAccount, RIGHT_MODIFY)) return Conclude(kBizResultRefused);
  if (request == nullptr) return Conclude(kTableBadParam);
  const int code = accounts_.Transfer(cur_user_.id, *request);
  // This one code stands for several causes, so the accounts are looked up again to see whether
  // money was the reason. For other causes the text is "", which also clears any reason left in
  // extend_err_. It is set before Conclude so that it is in place when the result is given.
  if (code == kTableBadParam) {
    extend_err_ =
        ShortOfMoneyText(accounts_.FindByName(request->acc_from), accounts_.FindByName(request->acc_to), *request);
  }
  return Conclude(code);
}
