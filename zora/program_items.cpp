// The packed instruction list of the table script.

#include "zora/program_items.h"

#include <new>

#include "base/system/huge_pages.h"

namespace zora {

uint32_t ProgramItems::Encode(const ProgramItem& item) {
  if (item.kind >= 0 && static_cast<uint32_t>(item.kind) < kWide && item.value >= kValueMin &&
      item.value <= kValueMax) {
    return (static_cast<uint32_t>(item.value) << 4) | static_cast<uint32_t>(item.kind);
  }
  // A side list of over 2^28 items cannot be indexed: refused as an
  // allocation failure, which the compile turns into a failed compile.
  if (wide_.size() > (uint32_t{0xFFFFFFFF} >> 4)) throw std::bad_alloc();
  wide_.push_back(item);
  return (static_cast<uint32_t>(wide_.size() - 1) << 4) | kWide;
}

void ProgramItems::Append(const ProgramItem& item) { base::PushBackWithHugePages(&packed_, Encode(item)); }

void ProgramItems::Insert(size_t at, const ProgramItem* begin, const ProgramItem* end) {
  // Encoded first, so a refused item leaves the list as it was.
  const size_t count = static_cast<size_t>(end - begin);
  uint32_t local[16];
  std::vector<uint32_t> spill;
  uint32_t* packed = local;
  if (count > 16) {
    spill.resize(count);
    packed = spill.data();
  }
  for (size_t i = 0; i < count; ++i) packed[i] = Encode(begin[i]);
  Reserve(packed_.size() + count);
  packed_.insert(packed_.begin() + static_cast<ptrdiff_t>(at), packed, packed + count);
}

void ProgramItems::SetValue(size_t index, int32_t value) {
  ProgramItem item = (*this)[index];
  item.value = value;
  uint32_t& packed = packed_[index];
  const bool fits =
      value >= kValueMin && value <= kValueMax && item.kind >= 0 && static_cast<uint32_t>(item.kind) < kWide;
  if ((packed & 15u) == kWide && !fits) {
    wide_[packed >> 4] = item;  // its own side entry, changed in place
  } else {
    packed = Encode(item);
  }
}

void ProgramItems::Reserve(size_t count) { base::ReserveWithHugePages(&packed_, count); }

void ProgramItems::Truncate(size_t count) {
  if (count < packed_.size()) packed_.resize(count);
  if (wide_.empty()) return;
  // Side entries past the last one a kept item indexes go too.
  size_t used = 0;
  for (uint32_t packed : packed_) {
    if ((packed & 15u) == kWide && (packed >> 4) + size_t{1} > used) used = (packed >> 4) + size_t{1};
  }
  wide_.resize(used);
}

void ProgramItems::Clear() {
  packed_.clear();
  wide_.clear();
}

}  // namespace zora
