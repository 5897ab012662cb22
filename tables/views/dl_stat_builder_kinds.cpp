/*
 * Turns each builder's record copy into display lines. Every Build wraps the inherited item list
 * in a fresh DLStatLines and appends the name, totals and counts, then the top entries, and the
 * two times last. The order of the calls is the order of the items. A second Build on one builder
 * appends all lines again, since nothing here clears the items.
 */
#include "tables/views/dl_stat_builder_kinds.h"

#include <cstdio>

#include "base/time/time_format.h"
#include "md/accounting_db_def.h"
#include "tables/views/dl_stat_builder_lines.h"

using tables::AddDLContributorsAndBills;
using tables::DLStatLines;

namespace {

// One line per month with a start: "YYYY-MM" and the amount as stored.
void AddMonths(DLStatLines* lines, const DL_BillType& record) {
  for (int i = 0; i < 12; ++i) {
    // Copied out whole because the records are packed and a reference into one could be
    // misaligned.
    const MonthMoney month = record.month_money[i];
    // A slot without a start is skipped, so a record may give fewer than 12 lines.
    if (month.t_month <= 0) continue;
    const struct tm fields = base::TimeFields(month.t_month, false, false);
    char label[32];
    // tm_year counts from 1900 and tm_mon from 0: 124 and 2 give "2024-03".
    std::snprintf(label, sizeof(label), "%04d-%02d", fields.tm_year + 1900, fields.tm_mon + 1);
    lines->Money(label, month.money);
  }
}

}  // namespace

bool CDLBillBookStatBuilder::Build() {
  DLStatLines lines(items());
  lines.Text("账本", record_.name);
  lines.Money("总收入", record_.d_income);
  lines.ExpenseMoney("总支出", record_.d_expense);
  lines.Count("收入单数", record_.cnt_income);
  lines.Count("消费单数", record_.cnt_expense);
  AddDLContributorsAndBills(&lines, record_);
  lines.Times(record_.t_create, record_.t_last_active);
  return true;
}

bool CDLAccStatBuilder::Build() {
  DLStatLines lines(items());
  lines.Text("账户", record_.name);
  lines.Money("初始资金", record_.d_init_money);
  lines.Money("总收入", record_.d_income);
  lines.ExpenseMoney("总支出", record_.d_expense);
  lines.Money("当前资产", record_.d_balance);
  lines.Count("收入单数", record_.cnt_income);
  lines.Count("消费单数", record_.cnt_expense);
  AddDLContributorsAndBills(&lines, record_);
  lines.Times(record_.t_create, record_.t_last_active);
  return true;
}

bool CDLUserStatBuilder::Build() {
  DLStatLines lines(items());
  lines.Text("用户", record_.name);
  lines.Money("总收入", record_.d_income);
  lines.ExpenseMoney("总支出", record_.d_expense);
  lines.Count("收入单数", record_.cnt_income);
  lines.Count("消费单数", record_.cnt_expense);
  // A person has no contributors, and its bill labels are numbered the other way round.
  for (int i = 0; i < 3; ++i) lines.IncomeBill("收入单-", BillRecord(record_.top_income_br[i]));
  // Income and expense bills have separate counters, so this group starts again at 1.
  for (int i = 0; i < 3; ++i) lines.ExpenseBill("消费单", BillRecord(record_.top_expense_br[i]));
  lines.Times(record_.t_create, record_.t_last_active);
  return true;
}

bool CDLProjectStatBuilder::Build() {
  DLStatLines lines(items());
  lines.Text("项目名称", record_.name);
  lines.Text("父项目", record_.parent_project);
  lines.Money("总收入", record_.d_income);
  lines.ExpenseMoney("总支出", record_.d_expense);
  lines.Count("记账单数", record_.cnt_income);
  lines.Count("消费单数", record_.cnt_expense);
  AddDLContributorsAndBills(&lines, record_);
  lines.Times(record_.t_create, record_.t_last_active);
  return true;
}

bool CDLBillTypeStatBuilder::Build() {
  DLStatLines lines(items());
  lines.Text("收支类别", record_.name);
  lines.Text("父类别", record_.parent_type);
  // Every value other than BT_TYPE_INCOME shows as expense.
  lines.Text("类型", record_.type == BT_TYPE_INCOME ? "收入" : "支出");
  // Money keeps the sign, unlike the expense totals of the other builders: -12.5 shows as
  // "-12.50".
  lines.Money("金额累计", record_.money);
  lines.Count("记账单数", record_.count);
  AddDLContributorsAndBills(&lines, record_);
  AddMonths(&lines, record_);
  lines.Times(record_.t_create, record_.t_last_active);
  return true;
}
