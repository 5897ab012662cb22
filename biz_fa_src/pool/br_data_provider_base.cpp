// The bill, rule and template conversions of CBRDataProviderBase.

#include "biz_fa_src/pool/br_data_provider_base.h"

#include "base/text/fixed_field.h"
#include "base/time/local_now.h"
#include "biz_fa_src/runtime/fixed_text.h"

using base::CopyToField;
using fixed_text::CopyNameOf;
using fixed_text::CopyPrefixed;

namespace {

// What a bill made by an automatic rule shows as creator and modifier,
// followed by the rule's name.
constexpr char kRuleUserPrefix[] = "【自动规则】- ";
// What a planned bill's memo shows before the rule's comment.
constexpr char kPlannedMemoPrefix[] = "【自动】 - ";

// 0 (income) for an amount above 0.001, else 1 (expense).
int32_t BillKindOf(double money) { return money > 0.001 ? 0 : 1; }

// The rule's user text in `to`; `to` stays as it is without a rule.
template <size_t N>
void CopyRuleUser(char (&to)[N], const TB_BRAutomation* rule) {
  // The prefix comes first, so a narrow field loses the end of the rule's name before any of the
  // prefix. A null rule, such as one that has been deleted, is accepted and leaves the text alone.
  if (rule != nullptr) CopyPrefixed(to, kRuleUserPrefix, rule->name);
}

}  // namespace

// Fields not assigned here, such as t_create, keep the caller's values, and so does a name whose
// id finds no record. A caller that reuses a view must clear it first if old names must not show
// through.
void CBRDataProviderBase::FillPlannedBill(const TB_BRAutomation& rule, int32_t t_time, BillRecord* out) const {
  CopyNameOf(out->person, FindPersonById(rule.person));
  CopyNameOf(out->accounting_account, FindAccountById(rule.accounting_acc));
  CopyNameOf(out->bill_type, FindBillTypeById(rule.bill_type));
  CopyNameOf(out->project, FindProjectById(rule.project));
  // The rule is at hand, so its name is used directly, without the FindRuleById step that
  // FillBillRecord needs for a stored bill.
  CopyRuleUser(out->creator, &rule);
  CopyRuleUser(out->modifier, &rule);
  // The bill is not recorded yet, so any id left in a reused view is overwritten with 0.
  out->id = 0;
  out->money = rule.money;
  // The rule's own type field is ignored: an amount of -1500 gives 1 (expense) even if rule.type
  // says something else.
  out->type = BillKindOf(rule.money);
  out->color = rule.color;
  out->t_time = t_time;
  // This flag tells FillDisBillRecord that creator and modifier hold rule texts, so it does not
  // look them up as users.
  out->entity_flag = FLAG_BY_AUTOMATION;
  CopyPrefixed(out->comment, kPlannedMemoPrefix, rule.comment);
}

void CBRDataProviderBase::FillRuleView(const TB_BRAutomation& rule, BRAutomation* out) const {
  out->id = rule.id;
  CopyToField(out->name, rule.name);
  CopyToField(out->comment, rule.comment);
  out->money = rule.money;
  out->color = rule.color;
  out->t_create = rule.t_create;
  out->t_last_modify = rule.t_last_modify;
  out->t_last_execute = rule.t_last_execute;
  out->type = BillKindOf(rule.money);
  CopyNameOf(out->bill_book, FindBillBookById(rule.bill_book));
  CopyNameOf(out->person, FindPersonById(rule.person));
  CopyNameOf(out->accounting_acc, FindAccountById(rule.accounting_acc));
  CopyNameOf(out->project, FindProjectById(rule.project));
  CopyNameOf(out->bill_type, FindBillTypeById(rule.bill_type));
  // A rule is made and changed by users, so these ids go to the user table, unlike the same fields
  // of a bill that the rule made.
  CopyNameOf(out->creator, FindUserById(rule.create_by));
  CopyNameOf(out->modifier, FindUserById(rule.last_modify_by));
  // Assignment replaces the view's lists, so filling the same view twice does not pile up
  // schedules.
  out->vec_time_work = rule.vec_time_work;
  out->vec_time_exclude = rule.vec_time_exclude;
}

// A template already stores names as text, so no lookup is needed, and a name is carried over even
// if its record no longer exists. The form's id, creator, modifier and flags are not touched.
void CBRDataProviderBase::FillBillFromTemplate(const TB_BRTemplate& item, BillRecord* out) const {
  CopyToField(out->project, item.project);
  CopyToField(out->person, item.person);
  CopyToField(out->accounting_account, item.accounting_account);
  CopyToField(out->bill_type, item.bill_type);
  CopyToField(out->comment, item.comment);
  out->money = item.money;
  out->color = item.color;
  out->type = BillKindOf(item.money);
  out->t_time = base::LocalNow();
}

// Type and time are not carried over: FillBillFromTemplate works out the kind from the amount
// again and sets the time to now.
void CBRDataProviderBase::FillTemplateFromBill(const BillRecord& bill, TB_BRTemplate* out) const {
  CopyToField(out->project, bill.project);
  CopyToField(out->person, bill.person);
  CopyToField(out->accounting_account, bill.accounting_account);
  CopyToField(out->bill_type, bill.bill_type);
  CopyToField(out->comment, bill.comment);
  out->money = bill.money;
  out->color = bill.color;
}

// This works from the names in a filled view, not from ids, so it must run after the view has its
// texts. An empty or outdated name finds no record and leaves that colour 0.
void CBRDataProviderBase::FillDisBillRecord(const BillRecord& bill, DisBillRecord* out) const {
  *out = DisBillRecord();
  out->id = bill.id;
  out->cor_br = bill.color;
  if (const TB_AccPerson* person = FindPersonByName(bill.person)) out->cor_user = person->color;
  if (const TB_AccountingAccount* account = FindAccountByName(bill.accounting_account)) out->cor_acc = account->color;
  if (const TB_BillType* category = FindBillTypeByName(bill.bill_type)) out->cor_bill_type = category->color;
  // Two books may hold projects of the same name, so the name is searched in the open book. A view
  // of a bill from another book could therefore get the colour of a namesake.
  if (const TB_Project* project = FindProjectByName(GetOpenBillBookId(), bill.project)) {
    out->cor_project = project->color;
  }
  // An automatic bill's creator and modifier are rule texts, not user names.
  if ((bill.entity_flag & FLAG_BY_AUTOMATION) != 0) return;
  if (const TB_User* creator = FindUserByName(bill.creator)) out->cor_creator = creator->color;
  if (const TB_User* modifier = FindUserByName(bill.modifier)) out->cor_modifier = modifier->color;
}

void CBRDataProviderBase::FillBillRecord(const TB_BillRecord& bill, BillRecord* out) const {
  *out = BillRecord();
  CopyNameOf(out->person, FindPersonById(bill.person));
  CopyNameOf(out->accounting_account, FindAccountById(bill.accounting_account));
  CopyNameOf(out->bill_type, FindBillTypeById(bill.bill_type));
  CopyNameOf(out->project, FindProjectById(bill.project));
  // The flag decides which table the two ids belong to. Id 12 means rule 12 on an automatic bill
  // and user 12 on one entered by hand, so the wrong branch would show an unrelated name or none.
  if ((bill.entity_flag & FLAG_BY_AUTOMATION) != 0) {
    // create_by and last_modify_by of an automatic bill hold rule ids.
    CopyRuleUser(out->creator, FindRuleById(bill.create_by));
    CopyRuleUser(out->modifier, FindRuleById(bill.last_modify_by));
  } else {
    CopyNameOf(out->creator, FindUserById(bill.create_by));
    CopyNameOf(out->modifier, FindUserById(bill.last_modify_by));
  }
  out->id = bill.id;
  out->money = bill.money;
  out->color = bill.color;
  out->t_time = bill.t_time;
  out->entity_flag = bill.entity_flag;
  out->t_create = bill.t_create;
  out->t_last_modify = bill.t_last_modify;
  CopyToField(out->comment, bill.comment);
  // The stored record has its kind worked out here and not copied: -25.5 gives 1, 300 gives 0, and
  // 0 gives 1.
  out->type = BillKindOf(bill.money);
}
