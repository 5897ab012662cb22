// The text table of the table script.

#include "zora/script_texts.h"

#include <algorithm>

#include "base/system/huge_pages.h"

namespace zora {

ScriptText ScriptTexts::operator[](size_t index) const {
  const Entry entry = entries_[index];
  if (entry.length == kWhole) return whole_[entry.offset];
  const char* begin = BaseOf(index) + entry.offset;
  return {begin, begin + entry.length};
}

const char* ScriptTexts::BaseOf(size_t index) const {
  if (sources_.size() == 1) return sources_[0].base;
  // The last source that starts at or before `index`.
  auto after =
      std::upper_bound(sources_.begin(), sources_.end(), index, [](size_t i, const Source& s) { return i < s.first; });
  return (after - 1)->base;
}

void ScriptTexts::BeginSource(const char* base, size_t length) {
  // A source no text was taken from yet gives way to the new one.
  if (!sources_.empty() && sources_.back().first == entries_.size()) sources_.pop_back();
  sources_.push_back({entries_.size(), base, length});
}

void ScriptTexts::Add(const char* begin, const char* end) {
  if (!sources_.empty()) {
    const Source& source = sources_.back();
    // Compared as addresses: a text made elsewhere is no part of the source.
    const auto base = reinterpret_cast<uintptr_t>(source.base);
    const auto from = reinterpret_cast<uintptr_t>(begin);
    const auto to = reinterpret_cast<uintptr_t>(end);
    if (from >= base && to >= from && to - base <= source.length && from - base < kWhole && to - from < kWhole) {
      base::PushBackWithHugePages(&entries_,
                                  Entry{static_cast<uint32_t>(from - base), static_cast<uint32_t>(to - from)});
      return;
    }
  }
  AddWhole(begin, end);
}

void ScriptTexts::AddWhole(const char* begin, const char* end) {
  whole_.push_back({begin, end});
  base::PushBackWithHugePages(&entries_, Entry{static_cast<uint32_t>(whole_.size() - 1), kWhole});
}

void ScriptTexts::Reserve(size_t count) { base::ReserveWithHugePages(&entries_, count); }

void ScriptTexts::Truncate(size_t count) {
  if (count >= entries_.size()) return;
  entries_.resize(count);
  while (!sources_.empty() && sources_.back().first >= count) sources_.pop_back();
  if (whole_.empty()) return;
  // Whole texts past the last one a kept entry indexes go too.
  size_t used = 0;
  for (const Entry& entry : entries_) {
    if (entry.length == kWhole) used = std::max(used, size_t{entry.offset} + 1);
  }
  whole_.resize(used);
}

void ScriptTexts::Clear() {
  entries_.clear();
  whole_.clear();
  sources_.clear();
}

}  // namespace zora
