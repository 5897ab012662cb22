#pragma once
// What still names a master record: bills and automatic rules, for an
// account its transfers, for a person the accounts it owns, and for a
// category or project the ones below it. The user object counts them
// before it deletes a record or changes a category's kind.

#include <cstdint>
#include <string>

struct RecordUses {
  int32_t bills = 0;
  int32_t rules = 0;
  // The bill file could not be read: whether bills name the record is not
  // known.
  bool bills_unknown = false;
  int32_t transfers = 0;  // transfers from or to an account: never deleted
  int32_t accounts = 0;   // accounts a person owns
  int32_t children = 0;
  std::string first_child;  // the name of one sub-category

  bool Any() const { return bills > 0 || rules > 0 || bills_unknown || transfers > 0 || accounts > 0 || children > 0; }
};
