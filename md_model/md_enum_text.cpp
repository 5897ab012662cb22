/*
 * Turns enumeration values into text and text back into values by searching the two item tables of
 * an enumeration's descriptor. Value lookups use by_value, sorted or not; name lookups bisect
 * by_name, which must therefore be in byte order. Reading a text splits it into words, looks them
 * up through MdEnumFindName and falls back to a leading decimal number when none is known. No
 * state is kept between calls.
 */
#include "md_model/md_enum_text.h"

#include <algorithm>
#include <cstring>

#include "platform/gbk.h"

namespace {

bool IsWordByte(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Byte order of a NUL-terminated name against a counted text (which may
// hold a NUL byte: the name ends before it). Compared in one pass, without
// measuring the name first.
int CompareName(const char* name, std::string_view text) {
  // The NUL return ends the pass at the name's end, so no byte behind it is read: "AB" against
  // "ABC" gives -1 at i = 2.
  for (size_t i = 0; i < text.size(); ++i) {
    const auto a = static_cast<unsigned char>(name[i]);
    if (a == '\0') return -1;  // the name is a prefix of the text
    const auto b = static_cast<unsigned char>(text[i]);
    if (a != b) return a < b ? -1 : 1;
  }
  return name[text.size()] == '\0' ? 0 : 1;
}

const MdEnumItem* FindValue(const MdEnumDef* def, int32_t value) {
  const MdEnumItem* first = def->by_value;
  const MdEnumItem* last = first + def->count;
  if (def->sorted) {
    const MdEnumItem* found =
        std::lower_bound(first, last, value, [](const MdEnumItem& item, int32_t v) { return item.value < v; });
    // lower_bound stops at the first item not below the value, which may be a larger one:
    // searching 3 among 0 and 7 lands on 7, so equality is still checked.
    return found != last && found->value == value ? found : nullptr;
  }
  const MdEnumItem* found = std::find_if(first, last, [value](const MdEnumItem& item) { return item.value == value; });
  return found != last ? found : nullptr;
}

// atoi of the text's first 31 bytes; an overlong number keeps its low 32 bits.
int32_t LeadingDecimal(std::string_view text) {
  text = text.substr(0, 31);
  size_t at = 0;
  while (at < text.size() && (text[at] == ' ' || (text[at] >= '\t' && text[at] <= '\r'))) ++at;
  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
  uint64_t magnitude = 0;
  for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
    magnitude = magnitude * 10 + static_cast<uint64_t>(text[at] - '0');
  }
  // Unsigned arithmetic wraps modulo 2^64, which leaves the low 32 bits exact even when 31 digits
  // overflow. For "-7" the wrapped difference ends in 0xFFFFFFF9, which is -7 as an int32_t.
  uint64_t bits = negative ? 0 - magnitude : magnitude;
  return static_cast<int32_t>(static_cast<uint32_t>(bits));
}

}  // namespace

const MdEnumItem* MdEnumFindName(const MdEnumDef* def, std::string_view name) {
  if (def == nullptr || def->count <= 0) return nullptr;
  const MdEnumItem* first = def->by_name;
  const MdEnumItem* last = first + def->count;
  const MdEnumItem* found = std::lower_bound(
      first, last, name, [](const MdEnumItem& item, std::string_view n) { return CompareName(item.name, n) < 0; });
  return found != last && CompareName(found->name, name) == 0 ? found : nullptr;
}

std::string MdEnumValueToText(const MdEnumDef* def, int32_t value) {
  if (def != nullptr && def->bit_flags) {
    std::string text;
    for (int32_t i = 0; i < def->count; ++i) {
      if ((def->by_value[i].value & value) == 0) continue;
      if (!text.empty()) text += " | ";
      text += def->by_value[i].name;
    }
    if (!text.empty()) return text;
  } else if (def != nullptr && def->count > 0) {
    if (const MdEnumItem* item = FindValue(def, value)) return item->name;
  }
  return std::to_string(value);
}

int32_t MdEnumTextToValue(const MdEnumDef* def, std::string_view text) {
  int32_t value = 0;
  bool found = false;
  size_t at = 0;
  while (def != nullptr && at < text.size()) {
    // Separators; a double-byte character (whose trail byte may be a letter)
    // separates as a whole.
    while (at < text.size() && !IsWordByte(static_cast<unsigned char>(text[at]))) {
      at += platform::IsGbkLeadByte(static_cast<unsigned char>(text[at])) ? 2 : 1;
    }
    // A lone lead byte at the end of the text is stepped over as two bytes, which puts `at` one
    // past the size.
    if (at > text.size()) break;
    size_t start = at;
    while (at < text.size() && IsWordByte(static_cast<unsigned char>(text[at]))) ++at;
    if (at == start) break;
    if (const MdEnumItem* item = MdEnumFindName(def, text.substr(start, at - start))) {
      value |= item->value;
      found = true;
    }
    if (!def->bit_flags) break;
  }
  // The flag, not a nonzero value, decides: a known name may stand for 0, and that 0 must not send
  // the text to the number reader.
  return found ? value : LeadingDecimal(text);
}
