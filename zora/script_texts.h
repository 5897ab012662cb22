#pragma once
// The text table of a compiled table script, eight bytes a text: an offset
// and a length within the script it was compiled from. A program may hold
// texts of several scripts, each a source of its own, and texts made while
// running, which come from buffers of their own and are kept whole (their
// begin and end) in a side list.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zora {

// One text: [begin, end).
struct ScriptText {
  const char* begin;
  const char* end;
};

class ScriptTexts {
 public:
  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  ScriptText operator[](size_t index) const;

  // Texts added from here on that lie within the `length` bytes at `base`
  // are kept as offsets from `base`.
  void BeginSource(const char* base, size_t length);
  // Appends [begin, end): inside the current source as an offset, else
  // whole.
  void Add(const char* begin, const char* end);
  // Appends [begin, end) whole.
  void AddWhole(const char* begin, const char* end);
  // Makes room for `count` texts (huge pages over a large table).
  void Reserve(size_t count);
  // Keeps the first `count` texts.
  void Truncate(size_t count);
  void Clear();

  // The bytes the filled texts take.
  size_t bytes() const { return entries_.size() * sizeof(Entry) + whole_.size() * sizeof(ScriptText); }

 private:
  // An offset and a length within the source the entry belongs to, or,
  // with the length kWhole, the index of the text in `whole_`.
  struct Entry {
    uint32_t offset;
    uint32_t length;
  };
  static constexpr uint32_t kWhole = 0xFFFFFFFF;
  // A script: its texts are the entries from `first` on, up to the next
  // source's first.
  struct Source {
    size_t first;
    const char* base;
    size_t length;
  };

  const char* BaseOf(size_t index) const;

  std::vector<Entry> entries_;
  std::vector<ScriptText> whole_;
  std::vector<Source> sources_;
};

}  // namespace zora
