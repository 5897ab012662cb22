#pragma once
// Category links that older builds and hand edits left in a set, which no
// walk from the top of a category tree follows; each category with one bill:
//   加班费 (income, 12.34) under 副业, which is deleted   (its parent gone)
//   交通 (expense, -6) under 奖金, an income category      (the other kind)
//   甲 (income, 20) under 乙, 乙 under 甲                  (a loop)
//   丙 (expense, -3) under itself
// The links go straight into the category table: the user object refuses
// each of them today.

#include <gtest/gtest.h>

#include <cstdint>

#include "biz_fa_src/testing/user_bills.h"
#include "biz_fa_src/user/object/zel_user.h"
#include "tables/master/tb_bill_type.h"

namespace zel_test {

// Makes the categories, bills (at `t_time` and the seconds after) and links
// above; `user` is logged in with a bill book open.
inline void MakeOlderCategoryLinks(CZELUser* user, int32_t t_time) {
  const auto add = [user](const char* name, const char* parent, int32_t kind) {
    BillType category{};
    SetText(category.name, name);
    SetText(category.parent_bill_type, parent);
    category.type = kind;
    ASSERT_EQ(user->add_bill_type(&category), 0) << name;
  };
  add("副业", "", BT_TYPE_INCOME);
  add("加班费", "副业", BT_TYPE_INCOME);
  add("奖金", "", BT_TYPE_INCOME);
  add("交通", "", BT_TYPE_EXPENSE);
  add("甲", "", BT_TYPE_INCOME);
  add("乙", "", BT_TYPE_INCOME);
  add("丙", "", BT_TYPE_EXPENSE);
  const struct {
    const char* category;
    double money;
  } kBills[] = {{"加班费", 12.34}, {"交通", -6}, {"甲", 20}, {"丙", -3}};
  for (const auto& b : kBills) {
    BillRecord bill = DefaultBill(b.money, t_time++);
    SetText(bill.bill_type, b.category);
    ASSERT_EQ(user->add_bill_record(&bill), 0) << b.category;
  }
  CTBBillType* table = user->get_ptr_bill_type();
  ASSERT_EQ(table->Delete("副业"), 0);
  const auto link = [table](const char* name, const char* parent) {
    TB_BillType category = *table->FindByName(name);
    category.parent_id = table->GetIdByName(parent);
    ASSERT_EQ(table->Modify(category), 0) << name;
  };
  link("交通", "奖金");
  link("甲", "乙");
  link("乙", "甲");
  link("丙", "丙");
}

}  // namespace zel_test
