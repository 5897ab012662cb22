// The kept conversions of the shown bills: what is converted again, and
// what a fill over every list keeps.

#include "biz_fa_src/user/object/bill_view_cache.h"

#include <gtest/gtest.h>

#include "biz_fa_src/pool/br_data_provider.h"

namespace {

// Converts without tables (every name empty), counting the conversions.
class CountingProvider : public CBRDataProvider {
 public:
  void FillBillRecord(const TB_BillRecord& bill, BillRecord* out) const override {
    ++converted;
    CBRDataProvider::FillBillRecord(bill, out);
  }
  mutable int converted = 0;
};

TB_BillRecord Bill(int32_t id, double money) {
  TB_BillRecord bill{};
  bill.id = id;
  bill.money = money;
  return bill;
}

TEST(BillViewCache, OnlyNewOrChangedBillsAreConvertedAgain) {
  CBillViewCache cache;
  CountingProvider provider;
  cache.BeginFill(true);
  for (int32_t id = 1; id <= 3; ++id) cache.Take(Bill(id, -id), provider);
  cache.EndFill();
  EXPECT_EQ(provider.converted, 3);

  cache.BeginFill(true);
  cache.Take(Bill(1, -1), provider);
  EXPECT_EQ(cache.Take(Bill(2, 7), provider).view.money, 7);  // changed since
  cache.Take(Bill(4, -4), provider);
  cache.Take(Bill(4, -4), provider);  // a second list showing it
  cache.EndFill();
  EXPECT_EQ(provider.converted, 5);
  // Bill 3, which no list took, is dropped by the whole fill.
  EXPECT_EQ(cache.Size(), 3u);

  // A fill of one list keeps the others' entries.
  cache.BeginFill(false);
  cache.Take(Bill(5, -5), provider);
  cache.EndFill();
  EXPECT_EQ(cache.Size(), 4u);
  cache.Clear();
  cache.BeginFill(false);
  cache.Take(Bill(1, -1), provider);
  cache.EndFill();
  EXPECT_EQ(provider.converted, 7);
}

}  // namespace
