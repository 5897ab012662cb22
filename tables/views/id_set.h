#pragma once
// An ascending id set answering membership by one bit lookup when its ids
// are small (as the ids of categories and projects are), else by binary
// search: a filter asks it once for each of a book's bills.

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace tables {

class IdSet {
 public:
  // The set of `ids`, which must be ascending.
  explicit IdSet(std::vector<int32_t> ids) : ids_(std::move(ids)) {
    if (ids_.empty() || ids_.front() < 0 || ids_.back() >= kMaxBitId) return;
    bits_.assign(static_cast<size_t>(ids_.back()) / 64 + 1, 0);
    for (int32_t id : ids_) bits_[static_cast<size_t>(id) / 64] |= uint64_t{1} << (id % 64);
  }
  bool Has(int32_t id) const {
    if (bits_.empty()) return std::binary_search(ids_.begin(), ids_.end(), id);
    const auto word = static_cast<uint64_t>(static_cast<uint32_t>(id)) / 64;
    return word < bits_.size() && (bits_[word] >> (id % 64) & 1) != 0;
  }

 private:
  static constexpr int32_t kMaxBitId = 1 << 20;
  std::vector<int32_t> ids_;  // searched only when the bits are not kept
  std::vector<uint64_t> bits_;
};

}  // namespace tables
