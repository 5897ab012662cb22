/*
 * Formats names, amounts, counts and times and appends them as DLItem entries to a list owned by
 * the caller. Each public method ends in Text, the one place that fills an item and sets its
 * colours. The four contributor and bill methods filter their entry first and then take the next
 * number from their own counter, which lasts as long as the DLStatLines object.
 */
#include "tables/views/dl_stat_builder_lines.h"

#include <cmath>
#include <cstdio>

#include "base/text/fixed_field.h"
#include "base/time/time_format.h"

namespace tables {

namespace {

// "prefix N" as a label.
void NumberedLabel(char (&label)[32], const char* prefix, int number) {
  std::snprintf(label, sizeof(label), "%s%d", prefix, number);
}

}  // namespace

void DLStatLines::Text(const char* label, const char* value) {
  DLItem item;
  base::CopyToField(item.name, label);
  base::CopyToField(item.data, value);
  item.name_txt_color = -1;
  item.name_back_color = -1;
  item.data_txt_color = -1;
  item.data_back_color = -1;
  items_->push_back(item);
}

void DLStatLines::Money(const char* label, double value) {
  char text[sizeof(DLItem::data)];
  std::snprintf(text, sizeof(text), "%.2lf", value);
  Text(label, text);
}

void DLStatLines::ExpenseMoney(const char* label, double value) { Money(label, std::fabs(value)); }

void DLStatLines::Count(const char* label, int32_t value) {
  // The longest int32_t, "-2147483648", takes 11 characters and a NUL, so 16 bytes are enough.
  char text[16];
  std::snprintf(text, sizeof(text), "%d", value);
  Text(label, text);
}

void DLStatLines::Times(int32_t t_create, int32_t t_last_active) {
  // The stored times are already local wall-clock time: broken down as they are.
  Text("创建时间", base::FormatDateTime(t_create, false).c_str());
  Text("最后活跃", base::FormatDateTime(t_last_active, false).c_str());
}

void DLStatLines::IncomePerson(const TopPerson& person) {
  if (person.person[0] == '\0' || person.money < 0) return;
  char label[32];
  char text[sizeof(DLItem::data)];
  // Counted after the check, so a skipped entry leaves no gap: if the second of three is unnamed,
  // the others get 1 and 2.
  NumberedLabel(label, "收入者-", ++income_persons_);
  std::snprintf(text, sizeof(text), "%s - %.2lf", person.person, person.money);
  Text(label, text);
}

void DLStatLines::ExpensePerson(const TopPerson& person) {
  // Zero passes both this test and the one in IncomePerson, so a named person with money 0 can
  // appear in either group.
  if (person.person[0] == '\0' || person.money > 0) return;
  char label[32];
  char text[sizeof(DLItem::data)];
  NumberedLabel(label, "消费者-", ++expense_persons_);
  std::snprintf(text, sizeof(text), "%s - %.2lf", person.person, std::fabs(person.money));
  Text(label, text);
}

void DLStatLines::IncomeBill(const char* prefix, const BillRecord& bill) {
  if (bill.id == 0 || bill.money < 0) return;
  char label[32];
  char text[sizeof(DLItem::data)];
  NumberedLabel(label, prefix, ++income_bills_);
  std::snprintf(text, sizeof(text), "%.2lf (%s)", bill.money, bill.bill_type);
  Text(label, text);
}

void DLStatLines::ExpenseBill(const char* prefix, const BillRecord& bill) {
  if (bill.id == 0 || bill.money > 0) return;
  char label[32];
  char text[sizeof(DLItem::data)];
  NumberedLabel(label, prefix, ++expense_bills_);
  // The stored amount is zero or negative here; -30 in category "food" gives "30.00 (food)".
  std::snprintf(text, sizeof(text), "%.2lf (%s)", std::fabs(bill.money), bill.bill_type);
  Text(label, text);
}

}  // namespace tables
