// CZELUser: bill templates, automatic rules and the recording of a rule's
// due bills.

#include <cmath>
#include <string>
#include <vector>

#include "base/text/blank_trim.h"
#include "base/text/fixed_field.h"
#include "base/time/local_now.h"
#include "biz_fa_src/runtime/biz_fa_call.h"
#include "biz_fa_src/runtime/fixed_text.h"
#include "biz_fa_src/user/object/zel_user_args.h"
#include "biz_fa_src/user/object/zel_user_ids.h"
#include "biz_fa_src/user/object/zel_user_impl.h"
#include "biz_fa_src/user/object/zel_user_rights.h"
#include "biz_fa_src/user/object/zel_user_rules_args.h"
#include "biz_fa_src/user/records/zel_user_refusal_texts.h"
#include "biz_fa_src/user/records/zel_user_refusals.h"
#include "tables/xml_table/table_result.h"

using base::CopyToField;
using fixed_text::CopyPrefixed;

namespace {

// What the memo of a bill recorded by a rule shows before the rule's comment.
constexpr char kRuleMemoPrefix[] = "【自动】- ";

// The smallest amount a rule may record: a smaller one would give bills of
// 0.00 (or none at all, since running such a rule is refused).
constexpr double kSmallestRuleAmount = 0.01;

// An infinite amount (or none at all) would make every balance it reaches
// infinite: such an amount is never recordable.
bool IsRecordableAmount(double money) { return std::isfinite(money) && std::fabs(money) >= kSmallestRuleAmount; }

constexpr char kNoWorkTimeText[] = "规则还没有有效时间段：请在“规则有效时间段”中添加一个时间段。";

// Why the rule `view`, built into `rule`, is not valid (BuildRule answered
// false), in the order of its checks.
std::string InvalidRuleText(const BRAutomation& view, const TB_BRAutomation& rule, const CTBProject& projects,
                            const CTBBillBook& books, const TB_BillBook& open) {
  if (rule.name[0] == '\0') return "规则需要一个名字：请填写规则的名字。";
  if (rule.bill_book <= 0) return "没有打开的账本：请先打开一个账本。";
  const ResolvedNames names{view.person, view.accounting_acc, view.project, view.bill_type,
                            rule.person, rule.accounting_acc, rule.project, rule.bill_type};
  const std::string unresolved = UnresolvedNameText(names, projects, books, open);
  return unresolved.empty() ? AmountTooSmallText() : unresolved;
}

}  // namespace

int32_t CZELUser::add_br_template(TB_BRTemplate* item) {
  return CallChanging(kUserAddBrTemplate, BizFrame<UserTemplateArgs>(item));
}
int32_t CZELUser::delete_br_template(const char* name) {
  return CallChanging(kUserDeleteBrTemplate, BizFrame<UserNameArgs>(name));
}
int32_t CZELUser::add_br_automation(BRAutomation* rule) {
  return CallChanging(kUserAddBrAutomation, BizFrame<UserRecordArgs<BRAutomation>>(rule));
}
int32_t CZELUser::update_br_automation(BRAutomation* rule) {
  return CallChanging(kUserUpdateBrAutomation, BizFrame<UserRecordArgs<BRAutomation>>(rule));
}
int32_t CZELUser::delete_br_automation(int32_t id) {
  return CallChanging(kUserDeleteBrAutomation, BizFrame<UserRuleIdArgs>(id));
}
int32_t CZELUser::execute_bra_rule(int32_t id) {
  return CallChanging(kUserExecuteBraRule, BizFrame<UserRuleIdArgs>(id));
}

// Templates and rules make bills: they take the bill-record kind's rights.
int32_t CZELUserImpl::add_br_template_act(BizFAArgs* args) {
  TB_BRTemplate* item = static_cast<UserTemplateArgs*>(args)->item;
  if (!MayChange(kRightKindBillRecord, RIGHT_ADD)) return Conclude(kBizResultRefused);
  if (templates_.IsDamaged()) return RefuseDamagedTemplates();
  if (item == nullptr) return Conclude(kTableBadParam);
  // A template is picked by its name: one without would list as a blank row.
  if (!base::TrimFieldBlanks(item->name)) {
    extend_err_ = "模板需要一个名字：请填写模板的名字。";
    return Conclude(kTableBadParam);
  }
  item->user = cur_user_.id;
  const int code = templates_.Add(item);
  return code == kTableOk ? Conclude(kBizResultOk) : ConcludeNamed(code, "模板", item->name);
}

int32_t CZELUserImpl::delete_br_template_act(BizFAArgs* args) {
  const char* name = static_cast<UserNameArgs*>(args)->name;
  if (!MayChange(kRightKindBillRecord, RIGHT_DELETE)) return Conclude(kBizResultRefused);
  if (templates_.IsDamaged()) return RefuseDamagedTemplates();
  const int code = templates_.Delete(cur_user_.id, name != nullptr ? name : "");
  return code == kTableOk ? Conclude(kBizResultOk) : Conclude(code);
}

bool CZELUserImpl::BuildRule(const BRAutomation& view, TB_BRAutomation* rule) {
  CopyToField(rule->name, view.name);
  rule->bill_book = open_book_.id;
  rule->person = persons_.GetIdByName(view.person);
  rule->accounting_acc = accounts_.GetIdByName(view.accounting_acc);
  // Every book starts with a project of the same default name: the rule's
  // is the one of its own book, as a bill's is.
  const TB_Project* project = projects_.FindByName(open_book_.id, view.project);
  rule->project = project != nullptr ? project->id : 0;
  rule->bill_type = bill_types_.GetIdByName(view.bill_type);
  rule->type = view.type;
  rule->color = view.color;
  rule->money = view.money;
  CopyToField(rule->comment, view.comment);
  rule->vec_time_work = view.vec_time_work;
  rule->vec_time_exclude = view.vec_time_exclude;
  return rule->name[0] != '\0' && rule->bill_book > 0 && rule->person != 0 && rule->accounting_acc != 0 &&
         rule->project != 0 && rule->bill_type != 0 && IsRecordableAmount(rule->money);
}

int32_t CZELUserImpl::add_br_automation_act(BizFAArgs* args) {
  BRAutomation* view = static_cast<UserRecordArgs<BRAutomation>*>(args)->record;
  if (!MayChange(kRightKindBillRecord, RIGHT_ADD)) return Conclude(kBizResultRefused);
  if (rules_.IsDamaged()) return RefuseDamagedRules();
  if (view == nullptr) return Conclude(kTableBadParam);
  base::TrimFieldBlanks(view->name);  // a name of blanks is none: BuildRule refuses it
  TB_BRAutomation rule;
  if (!BuildRule(*view, &rule)) {
    return ConcludeWithReason(kTableBadParam, InvalidRuleText(*view, rule, projects_, bill_books_, open_book_));
  }
  if (rules_.FindByName(open_book_.id, rule.name) != nullptr) {
    return ConcludeNamed(kTableNameTaken, "自动记账规则", rule.name);
  }
  if (view->vec_time_work.empty()) return ConcludeWithReason(kTableBadParam, kNoWorkTimeText);
  // Every bill it records would be refused.
  if (!AmountFitsCategory(rule.bill_type, rule.money)) return Conclude(kBizResultBadRelation);
  rule.t_create = rule.t_last_modify = base::LocalNow();
  rule.create_by = rule.last_modify_by = cur_user_.id;
  const int code = rules_.Add(open_book_.id, &rule);
  if (code != kTableOk) return Conclude(code);
  view->id = rule.id;
  return Conclude(kBizResultOk);
}

int32_t CZELUserImpl::update_br_automation_act(BizFAArgs* args) {
  BRAutomation* view = static_cast<UserRecordArgs<BRAutomation>*>(args)->record;
  if (!MayChange(kRightKindBillRecord, RIGHT_MODIFY)) return Conclude(kBizResultRefused);
  if (rules_.IsDamaged()) return RefuseDamagedRules();
  if (view == nullptr) return Conclude(kTableBadParam);
  base::TrimFieldBlanks(view->name);  // a name of blanks is none: BuildRule refuses it
  const TB_BRAutomation* named = rules_.FindByName(open_book_.id, view->name);
  if (named != nullptr && named->id != view->id) return ConcludeNamed(kTableNameTaken, "自动记账规则", named->name);
  const TB_BRAutomation* stored = rules_.FindById(view->id);
  if (stored == nullptr) return Conclude(kTableBadParam);
  TB_BRAutomation rule;
  rule.id = stored->id;
  rule.t_last_execute = stored->t_last_execute;
  rule.t_create = stored->t_create;
  rule.create_by = stored->create_by;
  rule.t_last_modify = base::LocalNow();
  rule.last_modify_by = cur_user_.id;
  if (!BuildRule(*view, &rule)) {
    return ConcludeWithReason(kTableBadParam, InvalidRuleText(*view, rule, projects_, bill_books_, open_book_));
  }
  if (view->vec_time_work.empty()) return ConcludeWithReason(kTableBadParam, kNoWorkTimeText);
  if (!AmountFitsCategory(rule.bill_type, rule.money)) return Conclude(kBizResultBadRelation);
  const int code = rules_.Modify(rule);
  return code == kTableOk ? Conclude(kBizResultOk) : Conclude(code);
}

int32_t CZELUserImpl::delete_br_automation_act(BizFAArgs* args) {
  if (!MayChange(kRightKindBillRecord, RIGHT_DELETE)) return Conclude(kBizResultRefused);
  if (rules_.IsDamaged()) return RefuseDamagedRules();
  const int code = rules_.Delete(static_cast<UserRuleIdArgs*>(args)->id);
  return code == kTableOk ? Conclude(kBizResultOk) : Conclude(code);
}

int32_t CZELUserImpl::execute_bra_rule_act(BizFAArgs* args) {
  if (!MayChange(kRightKindBillRecord, RIGHT_ADD)) return Conclude(kBizResultRefused);
  if (rules_.IsDamaged()) return RefuseDamagedRules();
  const TB_BRAutomation* stored = rules_.FindById(static_cast<UserRuleIdArgs*>(args)->id);
  if (stored == nullptr) return Conclude(kTableNotFound);
  const TB_BRAutomation rule = *stored;
  bill_ids_used_up_told_ = false;  // a run by hand is told as a bill by hand
  const int32_t code = ExecuteRule(rule);
  // This call's chain publishes the rules only: the bills a run recorded
  // and the balances they moved are published here, as an added bill's are.
  if (rules_.GetLastRunCount(rule.id) > 0) {
    PublishBillRecordViews();
    PublishAccountViews();
  }
  return code == 0 ? Conclude(kBizResultOk) : Conclude(code);
}

// Each bill goes through the bill-record table's add, like a bill entered
// by hand: its checkers book it on the account, and it is journalled.
int32_t CZELUserImpl::ExecuteRule(const TB_BRAutomation& rule) {
  // Its history could not be saved: the same points would be recorded again.
  if (rules_.IsDamaged()) return kTableFileError;
  if (projects_.FindById(rule.project) == nullptr || persons_.FindById(rule.person) == nullptr ||
      accounts_.FindById(rule.accounting_acc) == nullptr || bill_types_.FindById(rule.bill_type) == nullptr ||
      !IsRecordableAmount(rule.money)) {
    return kTableBadParam;
  }
  const int32_t now = base::LocalNow();
  TB_BillRecord bill{};
  bill.project = rule.project;
  bill.person = rule.person;
  bill.accounting_account = rule.accounting_acc;
  bill.bill_type = rule.bill_type;
  bill.money = rule.money;
  bill.color = rule.color;
  CopyPrefixed(bill.comment, kRuleMemoPrefix, rule.comment);
  bill.entity_flag = FLAG_BY_AUTOMATION;
  bill.t_create = bill.t_last_modify = now;
  bill.create_by = bill.last_modify_by = rule.id;
  std::vector<int32_t> points;
  rules_.GetDuePoints(rule.id, now, &points);
  std::vector<int32_t> bill_ids;
  bill_ids.reserve(points.size());
  int32_t code = 0;
  for (int32_t point : points) {
    bill.id = 0;
    bill.t_time = point;
    code = AddBill(&bill);
    if (code != 0) break;  // not journalled: the point stays due
    bill_ids.push_back(bill.id);
  }
  // The history stays in memory when its save fails; the next save of the
  // rules writes it. The answer is the bills' code.
  (void)rules_.AddHistory(rule.id, bill_ids, points);
  return code;
}
