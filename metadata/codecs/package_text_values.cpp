/*
 * Turns single field values into text and stores quoted strings back into field storage, keeping
 * no state between calls. Writing goes through PackageTextValue, which chooses the format by the
 * field's type. Reading goes through StorePackageTextStrings, which first chooses by the field's
 * shape (char vector, other vector, fixed text, plain elements) and then, for all but the two text
 * shapes, parses string by string in StoreOne. A type handled in PackageTextValue needs its
 * counterpart in StoreOne, or its text will not read back. Enumerations are searched in tables
 * whose order the searches rely on.
 */
#include "metadata/codecs/package_text_values.h"

#include <strings.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "base/text/text_split.h"
#include "base/time/time_parse.h"
#include "md_model/md_walk.h"

namespace metadata {

namespace {

// The longest enumeration name looked up; longer runs are cut.
constexpr size_t kMaxEnumPiece = 255;

// snprintf answers the length the whole text needs, so a first try in the small buffer also
// measures a second one. 1e300 needs 308 characters and takes the second path.
std::string Formatted(const char* format, double value) {
  char small[64];
  const int length = std::snprintf(small, sizeof(small), format, value);
  if (length < 0) return std::string();
  // A length of 64 already means a cut text, because the terminator takes the last byte; 63
  // characters is the most that fits.
  if (static_cast<size_t>(length) < sizeof(small)) return std::string(small, static_cast<size_t>(length));
  // A huge double in "%f" runs to hundreds of digits: written whole.
  std::string text(static_cast<size_t>(length) + 1, '\0');
  std::snprintf(text.data(), text.size(), format, value);
  // Drops the byte that held snprintf's terminator, so that size() counts only the text.
  text.resize(static_cast<size_t>(length));
  return text;
}

std::string Number(int64_t value) { return std::to_string(value); }

// "%04d-%02d-%02d %02d:%02d:%02d" of the value's UTC breakdown; a negative
// value shows all-zero fields (year 1900, month 1, day 0).
std::string TimeText(int32_t value) {
  struct tm fields = {};
  if (value >= 0) {
    const time_t t = value;
    gmtime_r(&t, &fields);
  }
  char text[64];
  // struct tm counts years from 1900 and months from 0, hence the two additions.
  std::snprintf(text, sizeof(text), "%04d-%02d-%02d %02d:%02d:%02d", fields.tm_year + 1900, fields.tm_mon + 1,
                fields.tm_mday, fields.tm_hour, fields.tm_min, fields.tm_sec);
  return text;
}

// The C library's decimal conversion as atoi gives it, without its undefined
// overflow: the leading number, clamped to a long, keeping its low 32 bits.
int32_t DecimalOf(const char* text) { return static_cast<int32_t>(std::strtol(text, nullptr, 10)); }

// A double as a float; beyond the float range it becomes an infinity (a
// plain conversion would be undefined there).
float FloatOf(double value) {
  // A NaN fails both comparisons and reaches the cast, which keeps it a NaN.
  if (value > FLT_MAX) return INFINITY;
  if (value < -FLT_MAX) return -INFINITY;
  return static_cast<float>(value);
}

// strcmp orders by unsigned byte value and respects case, so "line" does not match "LINE".
int CompareBytes(const char* a, const char* b) { return std::strcmp(a, b); }

// The binary search needs by_name in strcmp order; in a table ordered otherwise, names that are
// present could be missed.
const MdEnumItem* FindByName(const MdEnumDef* def, const std::string& name) {
  const MdEnumItem* end = def->by_name + def->count;
  const MdEnumItem* at = std::lower_bound(def->by_name, end, name, [](const MdEnumItem& item, const std::string& n) {
    return CompareBytes(item.name, n.c_str()) < 0;
  });
  return at != end && CompareBytes(at->name, name.c_str()) == 0 ? at : nullptr;
}

// Only a table marked as sorted may be halved; any other is walked from the front. If several
// items share the value, both ways answer the first of them.
const MdEnumItem* FindByValue(const MdEnumDef* def, int32_t value) {
  const MdEnumItem* end = def->by_value + def->count;
  if (def->sorted != 0) {
    const MdEnumItem* at =
        std::lower_bound(def->by_value, end, value, [](const MdEnumItem& item, int32_t v) { return item.value < v; });
    return at != end && at->value == value ? at : nullptr;
  }
  const MdEnumItem* at =
      std::find_if(def->by_value, end, [value](const MdEnumItem& item) { return item.value == value; });
  return at != end ? at : nullptr;
}

// Stores the text of one string token into the element at `element`.
void StoreOne(const MdFieldDef& field, char* element, std::string_view quoted) {
  if (field.type == MD_STRING) {
    static_cast<std::string*>(static_cast<void*>(element))->assign(PackageTextUnescape(quoted, std::string::npos));
    return;
  }
  // Cuts the quotes off and ends the text with a NUL for the C parsers. Escapes stay as written
  // for these types, and a token shorter than two bytes counts as empty, which reads as 0.
  const std::string inner(quoted.size() >= 2 ? quoted.substr(1, quoted.size() - 2) : std::string_view());
  const char* text = inner.c_str();
  switch (field.type) {
    // The text is a number, not a character: "65" stores the byte 65. The cast keeps the low 8
    // bits, so "300" stores 44.
    case MD_CHAR: MdStore<int8_t>(element, static_cast<int8_t>(DecimalOf(text))); break;
    case MD_BOOL: MdStore<uint8_t>(element, strcasecmp(text, "true") == 0 ? 1 : 0); break;
    case MD_SHORT: MdStore<int16_t>(element, static_cast<int16_t>(DecimalOf(text))); break;
    case MD_INT:
    // Both types occupy 32 bits here and must match the load in PackageTextValue.
    case MD_LONG: MdStore<int32_t>(element, DecimalOf(text)); break;
    case MD_FLOAT: MdStore<float>(element, FloatOf(std::strtod(text, nullptr))); break;
    case MD_DOUBLE: MdStore<double>(element, std::strtod(text, nullptr)); break;
    case MD_TIME: MdStore<int32_t>(element, base::ParseDateTime(text)); break;
    case MD_ENUM: MdStore<int32_t>(element, PackageTextEnumValue(field.enum_def, text)); break;
    default: break;
  }
}

void StoreCharVector(const MdFieldDef& field, char* address, std::string_view quoted) {
  const std::string text = PackageTextUnescape(quoted, std::string::npos);
  // The final size is the byte count of the text, with no terminator added; when a resize fails,
  // nothing is copied.
  if (!field.vec_resize(address, 0) || !field.vec_resize(address, static_cast<uint32_t>(text.size()))) return;
  for (size_t i = 0; i < text.size(); ++i) std::memcpy(field.vec_at(address, static_cast<int32_t>(i)), &text[i], 1);
}

void AppendToVector(const MdFieldDef& field, char* address, const std::vector<std::string_view>& strings) {
  for (std::string_view quoted : strings) {
    // Elements already in the vector stay in front of the new ones. A failed append ends the loop
    // and drops the remaining strings.
    if (!field.vec_append(address)) return;
    // The element's address is asked for again after each append, because growing a vector may
    // move its elements.
    StoreOne(field, static_cast<char*>(field.vec_at(address, field.vec_size(address) - 1)), quoted);
  }
}

// A fixed text keeps at most its width minus one bytes and a terminator, so
// that a read of it never runs into the next field.
void StoreFixedText(const MdFieldDef& field, char* address, std::string_view quoted) {
  // Without this check a count of 0 would turn into a huge limit in the next line, and there would
  // be no byte for the terminator.
  if (field.count <= 0) return;
  // The limit counts bytes after unescaping, so an escape is never split: at a width of 3, "a\tb"
  // keeps 'a' and the TAB.
  const std::string text = PackageTextUnescape(quoted, static_cast<size_t>(field.count - 1));
  std::memcpy(address, text.data(), text.size());
  address[text.size()] = '\0';
}

}  // namespace

void PackageTextEscapeInto(std::string_view bytes, std::string* out) {
  for (char c : bytes) {
    switch (c) {
      case '\t': out->append("\\t"); break;
      case '\n': out->append("\\n"); break;
      case '\r': out->append("\\r"); break;
      case '"': out->append("\\\""); break;
      case '\\': out->append("\\\\"); break;
      default: out->push_back(c); break;
    }
  }
}

std::string PackageTextUnescape(std::string_view quoted, size_t limit) {
  std::string text;
  if (quoted.size() < 2) return text;
  const std::string_view inner = quoted.substr(1, quoted.size() - 2);
  for (size_t i = 0; i < inner.size() && text.size() < limit; ++i) {
    char c = inner[i];
    // A backslash with nothing after it inside the quotes is kept as a plain byte.
    if (c == '\\' && i + 1 < inner.size()) {
      c = inner[++i];
      // The three tests can follow one another without else, since LF, CR and TAB are none of the
      // letters tested later.
      if (c == 'n') c = '\n';
      if (c == 'r') c = '\r';
      if (c == 't') c = '\t';
    }
    text.push_back(c);
  }
  return text;
}

std::string PackageTextEnumName(const MdEnumDef* def, int32_t value) {
  if (def == nullptr) return Number(value);
  if (def->bit_flags != 0) {
    std::string names;
    for (int32_t i = 0; i < def->count; ++i) {
      // For the value 5 and the items A=1, B=2, C=4, only B shares no bit, which gives "A | C" in
      // the order of by_value.
      if ((def->by_value[i].value & value) == 0) continue;
      if (!names.empty()) names.append(" | ");
      names.append(def->by_value[i].name);
    }
    return names.empty() ? Number(value) : names;
  }
  const MdEnumItem* item = FindByValue(def, value);
  return item != nullptr ? std::string(item->name) : Number(value);
}

int32_t PackageTextEnumValue(const MdEnumDef* def, const char* text) {
  std::vector<base::TextRange> pieces;
  base::SplitIdentifiers(text, std::strlen(text), pieces);
  int32_t value = 0;
  // Kept apart from `value` because an item may itself have the value 0.
  bool found = false;
  if (def != nullptr) {
    for (const base::TextRange& piece : pieces) {
      const size_t length = std::min(static_cast<size_t>(piece.end - piece.begin), kMaxEnumPiece);
      if (const MdEnumItem* item = FindByName(def, std::string(piece.begin, length))) {
        value |= item->value;
        found = true;
      }
      // Without bit flags the first run decides alone, matched or not: "LINE | AREA" gives just
      // the value of LINE.
      if (def->bit_flags == 0) break;
    }
  }
  // Once one name has matched, runs that name nothing are ignored: "A | X" gives the value of A.
  if (found) return value;
  // A number in place of a name, a negative one included.
  return DecimalOf(std::string(text, std::min<size_t>(std::strlen(text), 31)).c_str());
}

std::string PackageTextValue(const MdFieldDef& field, const void* element) {
  switch (field.type) {
    case MD_CHAR: return Number(MdLoad<int8_t>(element));
    // Any non-zero byte shows as true, so a stored 2 reads back as 1.
    case MD_BOOL: return MdLoad<uint8_t>(element) != 0 ? "true" : "false";
    case MD_SHORT: return Number(MdLoad<int16_t>(element));
    case MD_INT:
    case MD_LONG: return Number(MdLoad<int32_t>(element));
    case MD_FLOAT: return Formatted("%f", MdLoad<float>(element));
    case MD_DOUBLE: return Formatted("%f", MdLoad<double>(element));
    case MD_TIME: return TimeText(MdLoad<int32_t>(element));
    case MD_ENUM: return PackageTextEnumName(field.enum_def, MdLoad<int32_t>(element));
    case MD_STRING: {
      std::string text;
      PackageTextEscapeInto(*static_cast<const std::string*>(element), &text);
      return text;
    }
    default: return std::string();
  }
}

void StorePackageTextStrings(const MdFieldDef& field, char* address, const std::vector<std::string_view>& strings) {
  // With no strings the field keeps the value it already has.
  if (address == nullptr || strings.empty() || field.type == MD_CLASS) return;
  if (MdIsVector(field)) {
    if (field.type == MD_CHAR) {
      StoreCharVector(field, address, strings.front());
    } else {
      AppendToVector(field, address, strings);
    }
    return;
  }
  // The dimension count tells a text from a single char: char[1] with a dimension is a text, while
  // a char without one is read as a number below.
  if (field.type == MD_CHAR && field.dim_count != 0) {
    StoreFixedText(field, address, strings.front());
    return;
  }
  // Strings past the count are ignored, and elements past the last string keep their values.
  const size_t count = field.type == MD_CHAR ? 1 : static_cast<size_t>(std::max(field.count, 0));
  for (size_t i = 0; i < strings.size() && i < count; ++i) {
    StoreOne(field, address + i * static_cast<size_t>(field.elem_size), strings[i]);
  }
}

}  // namespace metadata
