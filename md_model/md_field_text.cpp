#include "md_model/md_field_text.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <limits>
#include <new>
#include <string>

#include "md_model/md_enum_text.h"
#include "md_model/md_walk.h"
#include "md_model/xml_value_text.h"

namespace {

// Numbers, booleans and times are read from at most this many bytes,
constexpr size_t kValueBytes = 255;
// except floating-point numbers: "%f" of a double above 1e255 is longer, and
// cut to kValueBytes it would read back as another value.
constexpr size_t kFloatingBytes = kXmlNumberRoom;

// `value` rounded to a float as the hardware rounds it, an infinity past the
// float range (a plain conversion of such a value is undefined).
float ToFloat(double value) {
  constexpr double kOverflow = 0x1.ffffffp127;  // halfway from the largest float to 2^128
  if (value >= kOverflow) return std::numeric_limits<float>::infinity();
  if (value <= -kOverflow) return -std::numeric_limits<float>::infinity();
  return static_cast<float>(value);
}

}  // namespace

bool MdIsAttributeField(const MdFieldDef& field) {
  return field.type != MD_CLASS && (!MdIsVector(field) || field.type == MD_CHAR);
}

void MdSetFieldText(const MdFieldDef& field, void* target, std::string_view text) {
  const std::string_view head = text.substr(0, kValueBytes);
  switch (field.type) {
    case MD_BOOL: MdStore<uint8_t>(target, XmlParseBool(head)); break;
    case MD_SHORT: MdStore<int16_t>(target, static_cast<int16_t>(XmlParseInteger(head))); break;
    case MD_INT:
    case MD_LONG: MdStore<int32_t>(target, XmlParseInteger(head)); break;
    case MD_FLOAT: MdStore<float>(target, ToFloat(XmlParseDouble(text.substr(0, kFloatingBytes)))); break;
    case MD_DOUBLE: MdStore<double>(target, XmlParseDouble(text.substr(0, kFloatingBytes))); break;
    case MD_TIME: MdStore<int32_t>(target, XmlParseDateTime(head)); break;
    case MD_STRING: static_cast<std::string*>(target)->assign(text); break;
    case MD_ENUM: MdStore<int32_t>(target, MdEnumTextToValue(field.enum_def, text)); break;
    default: break;
  }
}

void MdSetCharText(const MdFieldDef& field, void* storage, std::string_view text) {
  if (MdIsVector(field)) {
    if (field.vec_resize == nullptr || field.vec_at == nullptr) return;
    if (!field.vec_resize(storage, text.size())) throw std::bad_alloc();  // the load fails: no text is dropped
    if (!text.empty()) std::memcpy(field.vec_at(storage, 0), text.data(), text.size());
  } else if (field.count >= 2) {
    const size_t n = std::min(text.size(), static_cast<size_t>(field.count - 1));
    std::memcpy(storage, text.data(), n);
    static_cast<char*>(storage)[n] = '\0';
  } else {
    // A single char is written as its number, and read back as one.
    MdStore<int8_t>(storage, static_cast<int8_t>(XmlParseInteger(text.substr(0, kValueBytes))));
  }
}

void MdSetAttributeText(const MdFieldDef& field, void* record, std::string_view text) {
  void* storage = static_cast<char*>(record) + field.offset;
  if (field.type != MD_CHAR) {
    MdSetFieldText(field, storage, text);
  } else if (!text.empty()) {
    MdSetCharText(field, storage, text);
  }
}
