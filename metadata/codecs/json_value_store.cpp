#include "metadata/codecs/json_value_store.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/time_parse.h"
#include "md_model/md_walk.h"
#include "metadata/codecs/json_text.h"

namespace metadata {

namespace {

// The bytes between the quotes, without escape processing.
std::string Unquoted(std::string_view quoted) {
  if (quoted.size() < 2) return std::string();
  return std::string(quoted.substr(1, quoted.size() - 2));
}

// A double as an int32: out-of-range values stop at the nearest limit, NaN
// gives 0 (a plain cast would be undefined for them).
int32_t ClampToInt(double value) {
  if (std::isnan(value)) return 0;
  if (value >= 2147483647.0) return INT32_MAX;
  if (value <= -2147483648.0) return INT32_MIN;
  return static_cast<int32_t>(value);
}

int32_t IntOf(const JsonValue& value) {
  if (value.kind == JsonValue::kString) return std::atoi(Unquoted(value.token).c_str());
  return value.is_double ? ClampToInt(value.double_value) : value.int_value;
}

double DoubleOf(const JsonValue& value) {
  if (value.kind == JsonValue::kString) return std::atof(Unquoted(value.token).c_str());
  return value.is_double ? value.double_value : value.int_value;
}

bool IsNumeric(int32_t type) {
  return type == MD_SHORT || type == MD_INT || type == MD_LONG || type == MD_ENUM || type == MD_FLOAT ||
         type == MD_DOUBLE;
}

// Whether `value` converts to an element of `type`.
bool Converts(int32_t type, const JsonValue& value) {
  if (type == MD_BOOL) return value.kind == JsonValue::kBool;
  if (IsNumeric(type)) return value.kind == JsonValue::kString || value.kind == JsonValue::kNumber;
  if (type == MD_TIME || type == MD_STRING) return value.kind == JsonValue::kString;
  return false;
}

// Stores `value`, which converts (Converts), into the element at `element`.
void StoreOne(int32_t type, char* element, const JsonValue& value) {
  switch (type) {
    case MD_BOOL: MdStore<uint8_t>(element, value.flag ? 1 : 0); break;
    case MD_SHORT: MdStore<int16_t>(element, static_cast<int16_t>(IntOf(value))); break;
    case MD_INT:
    case MD_LONG:
    case MD_ENUM: MdStore<int32_t>(element, IntOf(value)); break;
    case MD_FLOAT: MdStore<float>(element, static_cast<float>(DoubleOf(value))); break;
    case MD_DOUBLE: MdStore<double>(element, DoubleOf(value)); break;
    case MD_TIME: MdStore<int32_t>(element, base::ParseDateTime(Unquoted(value.token).c_str())); break;
    case MD_STRING: static_cast<std::string*>(static_cast<void*>(element))->assign(JsonUnescape(value.token)); break;
    default: break;
  }
}

void StoreCharVector(const MdFieldDef& field, char* address, const JsonValue& first) {
  if (first.kind != JsonValue::kString) return;
  const std::string text = JsonUnescape(first.token);
  if (!field.vec_resize(address, static_cast<uint32_t>(text.size()))) return;
  for (size_t i = 0; i < text.size(); ++i) {
    std::memcpy(field.vec_at(address, static_cast<int32_t>(i)), &text[i], 1);
  }
}

void AppendToVector(const MdFieldDef& field, char* address, const std::vector<JsonValue>& values) {
  for (const JsonValue& value : values) {
    if (!Converts(field.type, value) || !field.vec_append(address)) continue;
    const int32_t last = field.vec_size(address) - 1;
    StoreOne(field.type, static_cast<char*>(field.vec_at(address, last)), value);
  }
}

void StoreFixedText(const MdFieldDef& field, char* address, const JsonValue& first) {
  if (first.kind != JsonValue::kString || field.count <= 0) return;
  const std::string text = JsonUnescape(first.token);
  const size_t kept = std::min(text.size(), static_cast<size_t>(field.count - 1));
  std::memcpy(address, text.data(), kept);
  address[kept] = '\0';
}

void StoreChar(char* address, const JsonValue& first) {
  if (first.kind != JsonValue::kString) return;
  const std::string text = JsonUnescape(first.token);
  *address = text.empty() ? '\0' : text[0];
}

}  // namespace

void StoreJsonValues(const MdFieldDef& field, char* address, const std::vector<JsonValue>& values) {
  if (address == nullptr || values.empty() || field.type == MD_CLASS) return;
  if (MdIsVector(field)) {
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
  for (size_t i = 0; i < values.size() && i < static_cast<size_t>(field.count); ++i) {
    if (Converts(field.type, values[i])) StoreOne(field.type, address + i * field.elem_size, values[i]);
  }
}

}  // namespace metadata
