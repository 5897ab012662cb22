#pragma once
// Bills and master records for the user object's tests, named after the
// default data of the fixture's set "S".

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "base/text/fixed_field.h"
#include "md/accounting_dto.h"

namespace zel_test {

// A bill of `money` at `t_time` on the default person, account, project and
// category (income or expense by the sign).
inline BillRecord DefaultBill(double money, int32_t t_time = 1700000000) {
  BillRecord bill{};
  std::snprintf(bill.person, sizeof(bill.person), "%s", "张三");
  std::snprintf(bill.accounting_account, sizeof(bill.accounting_account), "%s", "现金账户");
  std::snprintf(bill.project, sizeof(bill.project), "%s", "日常项目");
  std::snprintf(bill.bill_type, sizeof(bill.bill_type), "%s", money > 0 ? "工资" : "餐饮");
  bill.money = money;
  bill.t_time = t_time;
  return bill;
}

// A daily rule named `name` recording `money` from `t_from` to `t_to` on the
// default person, account, project and category (income or expense by the
// sign), as DefaultBill.
inline BRAutomation DefaultRule(const char* name, double money, int32_t t_from, int32_t t_to) {
  BRAutomation rule;
  base::CopyToField(rule.name, name);
  base::CopyToField(rule.person, "张三");
  base::CopyToField(rule.accounting_acc, "现金账户");
  base::CopyToField(rule.project, "日常项目");
  base::CopyToField(rule.bill_type, money > 0 ? "工资" : "餐饮");
  rule.money = money;
  BRAWorkTime work;
  work.t_from = t_from;
  work.t_to = t_to;
  work.period = BRA_PERIOD_DAY;
  rule.vec_time_work.push_back(work);
  return rule;
}

// The id of the fixture set's category of `money`'s kind, for bills stored
// straight into the bill table: 工资 (1) above 0, 餐饮 (2) otherwise.
inline int32_t DefaultCategoryId(double money) { return money > 0 ? 1 : 2; }

// Writes `text` into the fixed field.
template <size_t N>
void SetText(char (&field)[N], const char* text) {
  base::CopyToField(field, text);
}

// The names of `records`, sorted: what a kind of record holds, whatever
// its order.
template <class Record>
std::vector<std::string> SortedNamesOf(const std::vector<Record>& records) {
  std::vector<std::string> names;
  for (const Record& record : records) names.emplace_back(record.name);
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace zel_test
