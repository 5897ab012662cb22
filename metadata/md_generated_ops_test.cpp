// The generated operations of the bookkeeping records, as the serialisers
// reach them through the descriptors.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "md/accounting_chart.h"
#include "md/accounting_db_def.h"
#include "md_model/md_walk.h"

namespace {

const MdFieldDef* Field(const MdClassDef* type, const char* name) { return MdFindFieldDef(type, name); }

// Gives the address of a field inside a record. The offset counts bytes, hence the cast to char*;
// the result is what the vec_ functions of a descriptor take.
void* Storage(void* record, const MdFieldDef* field) { return static_cast<char*>(record) + field->offset; }

// Works on one vector through the descriptor and through the typed member in turn, so both views
// must agree on the same storage.
TEST(GeneratedOps, VectorOfRowsResizesWithDefaultRowsAndBoundsItsElements) {
  const MdClassDef* type = MdClassOf<rt_TB_BillType>();
  auto* root = static_cast<rt_TB_BillType*>(type->create());
  ASSERT_NE(root, nullptr);
  const MdFieldDef* income = Field(type, "vec_income");
  void* vec = Storage(root, income);
  ASSERT_TRUE(income->vec_resize(vec, 2));
  ASSERT_EQ(income->vec_size(vec), 2);
  // Compares whole rows byte by byte, so padding that was left unset would fail as well.
  const unsigned char zero[sizeof(TB_BillType)] = {};
  for (int32_t i = 0; i < 2; ++i) EXPECT_EQ(std::memcmp(income->vec_at(vec, i), zero, sizeof(zero)), 0);
  root->vec_income[1].id = 5;
  // Resizing to the present size must keep the elements: the id set to 5 has to survive.
  EXPECT_TRUE(income->vec_resize(vec, 2));
  EXPECT_EQ(root->vec_income[1].id, 5);
  // With two elements the valid indexes are 0 and 1. The index equal to the size and a negative
  // one both give null, which a caller has to check for.
  EXPECT_EQ(income->vec_at(vec, 2), nullptr);
  EXPECT_EQ(income->vec_at(vec, -1), nullptr);
  EXPECT_TRUE(income->vec_append(vec));
  EXPECT_EQ(income->vec_size(vec), 3);
  EXPECT_TRUE(income->vec_resize(vec, 0));
  EXPECT_EQ(income->vec_size(vec), 0);
  type->destroy(root);
}

TEST(GeneratedOps, AssignOfARuleCopiesItsVectorsExactly) {
  const MdClassDef* type = MdClassOf<TB_BRAutomation>();
  auto* source = static_cast<TB_BRAutomation*>(type->create());
  auto* target = static_cast<TB_BRAutomation*>(type->create());
  source->id = 3;
  source->money = -20.0;
  std::strcpy(source->name, "rent");
  source->vec_time_work.resize(3);
  source->vec_time_work[2].period = BRA_PERIOD_MONTH;
  source->vec_history_br = {{100, 1}, {200, 2}};
  // The target starts with more elements than the source, 5 against 3 and 4 against 0. Assigning
  // must shrink the one vector and empty the other, not append or leave old elements.
  target->vec_time_work.resize(5);
  target->vec_time_exclude.resize(4);

  type->assign(target, source);
  EXPECT_EQ(target->vec_time_work.size(), 3u);
  EXPECT_EQ(target->vec_time_work[2].period, BRA_PERIOD_MONTH);
  EXPECT_TRUE(target->vec_time_exclude.empty());
  EXPECT_EQ(target->vec_history_br.size(), 2u);
  EXPECT_EQ(target->vec_history_br[1].t_record, 200);
  EXPECT_STREQ(target->name, "rent");
  EXPECT_EQ(target->money, -20.0);
  // Different storage shows that the elements were copied, so each record can be destroyed on its
  // own.
  EXPECT_NE(target->vec_time_work.data(), source->vec_time_work.data());

  // Assigning a record to itself must change nothing; clearing the vectors before copying would
  // lose their elements here.
  type->assign(target, target);
  EXPECT_EQ(target->vec_time_work.size(), 3u);
  EXPECT_EQ(target->vec_history_br.size(), 2u);
  EXPECT_EQ(target->id, 3);
  type->destroy(source);
  type->destroy(target);
  // Destroying null is allowed, so callers need no check of their own.
  type->destroy(nullptr);
}

TEST(GeneratedOps, CreatedRecordsHoldTheDefaultValue) {
  auto* del = static_cast<DelEntity*>(MdClassOf<DelEntity>()->create());
  ASSERT_NE(del, nullptr);
  EXPECT_EQ(del->et_type, 0);
  EXPECT_TRUE(del->vec_id.empty());
  MdClassOf<DelEntity>()->destroy(del);

  auto* chart = static_cast<ChartTest*>(MdClassOf<ChartTest>()->create());
  ASSERT_NE(chart, nullptr);
  EXPECT_EQ(chart->x, 0);
  EXPECT_EQ(chart->y, 0);
  ChartTest other;
  other.x = 4;
  other.y = -9;
  MdClassOf<ChartTest>()->assign(chart, &other);
  EXPECT_EQ(chart->x, 4);
  EXPECT_EQ(chart->y, -9);
  MdClassOf<ChartTest>()->destroy(chart);

  // A plain row is zero in every byte, padding included.
  auto* bill = static_cast<unsigned char*>(MdClassOf<TB_BillRecord>()->create());
  unsigned char zero[92] = {};
  EXPECT_EQ(std::memcmp(bill, zero, 92), 0);
  MdClassOf<TB_BillRecord>()->destroy(bill);
}

// Runs the life of every type in both packages without naming any, so a type added to them is
// covered as well.
TEST(GeneratedOps, EveryTypeCreatesFillsCopiesAndDestroysWithoutLeaks) {
  for (const MdPackageDef* package : {&md_package_accounting_db_def, &md_package_accounting_chart}) {
    for (int32_t i = 0; i < package->class_count; ++i) {
      const MdClassDef& type = package->classes[i];
      SCOPED_TRACE(type.name);
      void* one = type.create();
      void* two = type.create();
      ASSERT_NE(one, nullptr);
      ASSERT_NE(two, nullptr);
      for (int32_t f = 0; f < type.field_count; ++f) {
        const MdFieldDef& field = type.fields[f];
        // The vec_ functions are used for vector fields only. One record gets 3 elements and the
        // other 1, so the assignment below has to replace a vector that is not empty.
        if (field.container != MD_VECTOR) continue;
        EXPECT_TRUE(field.vec_resize(Storage(one, &field), 3));
        EXPECT_TRUE(field.vec_append(Storage(two, &field)));
      }
      type.assign(two, one);
      type.assign(one, one);
      type.destroy(one);
      type.destroy(two);
    }
  }
}

}  // namespace
