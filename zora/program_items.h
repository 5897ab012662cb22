#pragma once
// The instruction list of a compiled table script, four bytes an item: the
// kind in the low four bits, the value in the upper 28. A large script
// compiles to millions of items, nearly all opcodes and small operands; an
// item whose value does not fit in 28 bits (or whose kind does not fit in
// four) is kept whole in a side list, which the packed item then indexes.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zora {

// One item as the engine reads it: an opcode, marker or operand (a text
// index, an integer, a field type) and its kind, VAL_INS ... VAL_DOUBLE.
struct ProgramItem {
  int32_t value;
  int32_t kind;
};

class ProgramItems {
 public:
  size_t size() const { return packed_.size(); }
  bool empty() const { return packed_.empty(); }
  ProgramItem operator[](size_t index) const { return Decode(packed_[index]); }

  void Append(const ProgramItem& item);
  // Inserts [begin, end) before the item at `at`.
  void Insert(size_t at, const ProgramItem* begin, const ProgramItem* end);
  // Changes the value of the item at `index`, keeping its kind.
  void SetValue(size_t index, int32_t value);
  // Makes room for `count` items (huge pages over a large list).
  void Reserve(size_t count);
  // Keeps the first `count` items.
  void Truncate(size_t count);
  void Clear();

  // The bytes the filled items take.
  size_t bytes() const { return packed_.size() * sizeof(uint32_t) + wide_.size() * sizeof(ProgramItem); }

 private:
  static constexpr uint32_t kWide = 15;  // the kind bits of an item kept whole
  static constexpr int32_t kValueMin = -(int32_t{1} << 27);
  static constexpr int32_t kValueMax = (int32_t{1} << 27) - 1;

  uint32_t Encode(const ProgramItem& item);
  ProgramItem Decode(uint32_t packed) const {
    if ((packed & 15u) == kWide) return wide_[packed >> 4];
    return {static_cast<int32_t>(packed) >> 4, static_cast<int32_t>(packed & 15u)};
  }

  std::vector<uint32_t> packed_;
  std::vector<ProgramItem> wide_;
};

}  // namespace zora
