/*
 * Turns the scalars collected for one field into the bytes of its storage. StoreJsonValues first
 * picks a way by the shape of the field (vector, fixed text, single char or fixed array), then by
 * element type. Outside the char cases, each value must pass Converts before StoreOne writes it,
 * because StoreOne itself checks no kinds. Strings meant for numbers or times pass through a
 * terminated C text, with their escapes left as they are.
 */
#include "metadata/codecs/json_value_store.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/time/time_parse.h"
#include "md_model/md_walk.h"
#include "metadata/codecs/json_text.h"

namespace metadata {

namespace {

// The bytes between the quotes, without escape processing, as a C text:
// in `buffer` when they fit (the common case), else in `spill`.
template <size_t N>
const char* Unquoted(std::string_view quoted, char (&buffer)[N], std::string* spill) {
  // The result points into `buffer` or `spill`, so both must outlive its use.
  const std::string_view inner = quoted.size() >= 2 ? quoted.substr(1, quoted.size() - 2) : std::string_view();
  // Equality spills too, since the terminator needs a byte: with N = 64, 63 bytes stay in the
  // buffer and 64 go to `spill`.
  if (inner.size() >= N) {
    spill->assign(inner);
    return spill->c_str();
  }
  std::memcpy(buffer, inner.data(), inner.size());
  buffer[inner.size()] = '\0';
  return buffer;
}

// atoi reads the leading number and ignores the rest: "12abc" gives 12, "abc" gives 0.
int32_t StringToInt(std::string_view quoted) {
  char buffer[64];
  std::string spill;
  return std::atoi(Unquoted(quoted, buffer, &spill));
}

double StringToDouble(std::string_view quoted) {
  char buffer[64];
  std::string spill;
  return std::atof(Unquoted(quoted, buffer, &spill));
}

int32_t StringToTime(std::string_view quoted) {
  char buffer[64];
  std::string spill;
  return base::ParseDateTime(Unquoted(quoted, buffer, &spill));
}

// A double as an int32: out-of-range values stop at the nearest limit, NaN
// gives 0 (a plain cast would be undefined for them).
int32_t ClampToInt(double value) {
  // NaN has to go first: it compares false with both limits and would reach the cast. Values in
  // range lose their fraction toward zero, so 2.9 gives 2 and -2.9 gives -2.
  if (std::isnan(value)) return 0;
  if (value >= 2147483647.0) return INT32_MAX;
  if (value <= -2147483648.0) return INT32_MIN;
  return static_cast<int32_t>(value);
}

int32_t IntOf(const JsonValue& value) {
  if (value.kind == JsonValue::kString) return StringToInt(value.token);
  return value.is_double ? ClampToInt(value.double_value) : value.int_value;
}

double DoubleOf(const JsonValue& value) {
  if (value.kind == JsonValue::kString) return StringToDouble(value.token);
  return value.is_double ? value.double_value : value.int_value;
}

bool IsNumeric(int32_t type) {
  return type == MD_SHORT || type == MD_INT || type == MD_LONG || type == MD_ENUM || type == MD_FLOAT ||
         type == MD_DOUBLE;
}

// Whether `value` converts to an element of `type`.
bool Converts(int32_t type, const JsonValue& value) {
  // A null matches no case here, so it leaves the element it stands for unchanged.
  if (type == MD_BOOL) return value.kind == JsonValue::kBool;
  if (IsNumeric(type)) return value.kind == JsonValue::kString || value.kind == JsonValue::kNumber;
  if (type == MD_TIME || type == MD_STRING) return value.kind == JsonValue::kString;
  return false;
}

// Stores `value`, which converts (Converts), into the element at `element`.
void StoreOne(int32_t type, char* element, const JsonValue& value) {
  switch (type) {
    case MD_BOOL: MdStore<uint8_t>(element, value.flag ? 1 : 0); break;
    // Narrowing keeps the low 16 bits: 70000 is stored as 4464.
    case MD_SHORT: MdStore<int16_t>(element, static_cast<int16_t>(IntOf(value))); break;
    case MD_INT:
    case MD_LONG:
    case MD_ENUM: MdStore<int32_t>(element, IntOf(value)); break;
    case MD_FLOAT: MdStore<float>(element, static_cast<float>(DoubleOf(value))); break;
    case MD_DOUBLE: MdStore<double>(element, DoubleOf(value)); break;
    case MD_TIME: MdStore<int32_t>(element, StringToTime(value.token)); break;
    // The element must already be a constructed std::string, as its content is replaced through
    // the object.
    case MD_STRING: JsonUnescapeInto(value.token, static_cast<std::string*>(static_cast<void*>(element))); break;
    default: break;
  }
}

void StoreCharVector(const MdFieldDef& field, char* address, const JsonValue& first) {
  if (first.kind != JsonValue::kString) return;
  // Unescaped into a temporary first, because the vector is sized to the exact byte count before
  // it is filled. No terminator is added.
  const std::string text = JsonUnescape(first.token);
  if (!field.vec_resize(address, static_cast<uint32_t>(text.size()))) return;
  for (size_t i = 0; i < text.size(); ++i) {
    std::memcpy(field.vec_at(address, static_cast<int32_t>(i)), &text[i], 1);
  }
}

void AppendToVector(const MdFieldDef& field, char* address, const std::vector<JsonValue>& values) {
  for (const JsonValue& value : values) {
    // Converts is tested before the append, so a passed-over value leaves no blank element: [1,
    // null, 3] gives an int vector 1 and 3.
    if (!Converts(field.type, value) || !field.vec_append(address)) continue;
    const int32_t last = field.vec_size(address) - 1;
    StoreOne(field.type, static_cast<char*>(field.vec_at(address, last)), value);
  }
}

void StoreFixedText(const MdFieldDef& field, char* address, const JsonValue& first) {
  if (first.kind != JsonValue::kString || field.count <= 0) return;
  // A count of 8 keeps at most 7 bytes, so the terminator lands at index 7 or below. Bytes behind
  // the terminator keep their old content.
  const size_t kept = JsonUnescapeTo(first.token, address, static_cast<size_t>(field.count - 1));
  address[kept] = '\0';
}

void StoreChar(char* address, const JsonValue& first) {
  if (first.kind != JsonValue::kString) return;
  // An empty string writes nothing, so the char is set to zero here.
  if (JsonUnescapeTo(first.token, address, 1) == 0) *address = '\0';
}

}  // namespace

void StoreJsonValues(const MdFieldDef& field, char* address, const std::vector<JsonValue>& values) {
  // Records are filled through the frames of their own fields, so no values are stored for them
  // here.
  if (address == nullptr || values.empty() || field.type == MD_CLASS) return;
  if (MdIsVector(field)) {
    // Chars need their own way, for vectors and fixed fields alike, because Converts refuses
    // MD_CHAR.
    if (field.type == MD_CHAR) {
      StoreCharVector(field, address, values.front());
    } else {
      AppendToVector(field, address, values);
    }
    return;
  }
  if (field.type == MD_CHAR) {
    if (field.count > 1) {
      StoreFixedText(field, address, values.front());
    } else {
      StoreChar(address, values.front());
    }
    return;
  }
  // The position in the text decides the element, even after a passed-over value: [1, null, 3]
  // writes elements 0 and 2 and leaves element 1 as it was.
  for (size_t i = 0; i < values.size() && i < static_cast<size_t>(field.count); ++i) {
    if (Converts(field.type, values[i])) StoreOne(field.type, address + i * field.elem_size, values[i]);
  }
}

}  // namespace metadata
