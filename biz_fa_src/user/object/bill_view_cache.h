#pragma once
// The bills the lists show, as converted for them, kept from one refill to
// the next so that a refill after one change converts only what changed.
// An entry serves while its bill is byte for byte the bill it was made
// from; the owner clears the cache whenever a name or colour a conversion
// reads may have changed (persons, accounts, categories, projects, users,
// rules, or the open bill book).

#include <cstdint>
#include <unordered_map>

#include "md/accounting_db_def.h"
#include "md/accounting_dto.h"

class CBRDataProviderBase;

class CBillViewCache {
 public:
  struct Entry {
    TB_BillRecord bill;
    BillRecord view;
    DisBillRecord colours;
    uint32_t fill = 0;  // the last fill that took it
  };

  // Starts a fill: entries taken from here on are kept; with `whole` the
  // fill covers every list, and at its end the entries no list took are
  // dropped, so the cache holds what the lists show.
  void BeginFill(bool whole);
  // The entry of `bill`, converted through `provider` when missing or made
  // from another version of the bill.
  const Entry& Take(const TB_BillRecord& bill, const CBRDataProviderBase& provider);
  void EndFill();

  void Clear();
  size_t Size() const { return entries_.size(); }

 private:
  std::unordered_map<int32_t, Entry> entries_;
  uint32_t fill_ = 0;
  bool whole_ = false;
};
