#pragma once
// What a reference list keeps from one refill to the next, as our lists
// keep theirs (the bill table keeps the answers of its last selections,
// the user object the bills it converted for the lists): the bills its
// last pick chose, taken again while the bills it picked from are the same,
// and each bill's cells, made again only for a bill that is no longer byte
// for byte the one they were made from. A refill with nothing changed then
// does the work ours does, not the whole pick and every cell again.

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "md/accounting_db_def.h"

namespace zel_bench {

// The newest `kCount` of `bills` (all of them when there are fewer), newest
// first: what the bill lists show.
template <size_t kCount>
std::vector<const TB_BillRecord*> NewestBills(const std::vector<TB_BillRecord>& bills) {
  std::vector<const TB_BillRecord*> picked;
  picked.reserve(bills.size());
  for (const TB_BillRecord& bill : bills) picked.push_back(&bill);
  const size_t count = std::min(kCount, picked.size());
  std::partial_sort(picked.begin(), picked.begin() + static_cast<std::ptrdiff_t>(count), picked.end(),
                    [](const TB_BillRecord* a, const TB_BillRecord* b) { return a->t_time > b->t_time; });
  picked.resize(count);
  return picked;
}

template <class Row>
class KeptRows {
 public:
  // The rows of the bills `pick` chooses from `bills` (a callable answering
  // a std::vector<const TB_BillRecord*> of them), in its order, each row
  // made by `cells` (const TB_BillRecord& -> Row).
  template <class Pick, class Cells>
  std::vector<Row> Rows(const std::vector<TB_BillRecord>& bills, const Pick& pick, const Cells& cells) {
    if (bills.data() != picked_from_ || bills.size() != picked_count_) {
      picked_ = pick(bills);
      picked_from_ = bills.data();
      picked_count_ = bills.size();
    }
    std::vector<Row> rows;
    rows.reserve(picked_.size());
    for (const TB_BillRecord* bill : picked_) {
      Kept& kept = kept_[bill->id];
      if (!kept.made || std::memcmp(&kept.bill, bill, sizeof(TB_BillRecord)) != 0) {
        std::memcpy(static_cast<void*>(&kept.bill), bill, sizeof(TB_BillRecord));
        kept.row = cells(*bill);
        kept.made = true;
      }
      rows.push_back(kept.row);
    }
    return rows;
  }

 private:
  struct Kept {
    TB_BillRecord bill{};
    Row row{};
    bool made = false;
  };

  const TB_BillRecord* picked_from_ = nullptr;
  size_t picked_count_ = 0;
  std::vector<const TB_BillRecord*> picked_;
  std::unordered_map<int32_t, Kept> kept_;
};

}  // namespace zel_bench
