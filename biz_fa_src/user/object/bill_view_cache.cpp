/*
 * Keeps converted bills by id and stamps each with the number of the fill that took it, so the end
 * of a whole fill can sweep out those with an older stamp.
 */
#include "biz_fa_src/user/object/bill_view_cache.h"

#include <cstring>

#include "biz_fa_src/pool/br_data_provider_base.h"

void CBillViewCache::BeginFill(bool whole) {
  whole_ = whole;
  ++fill_;
}

const CBillViewCache::Entry& CBillViewCache::Take(const TB_BillRecord& bill, const CBRDataProviderBase& provider) {
  const auto [found, added] = entries_.try_emplace(bill.id);
  Entry& entry = found->second;
  entry.fill = fill_;
  // memcmp compares padding bytes too; a difference there only costs one needless conversion.
  if (!added && std::memcmp(&entry.bill, &bill, sizeof bill) == 0) return entry;
  entry.bill = bill;
  provider.FillBillRecord(bill, &entry.view);
  provider.FillDisBillRecord(entry.view, &entry.colours);
  return entry;
}

void CBillViewCache::EndFill() {
  if (whole_) std::erase_if(entries_, [this](const auto& kept) { return kept.second.fill != fill_; });
  whole_ = false;
}

void CBillViewCache::Clear() { entries_.clear(); }
