/*
 * Finds the elements of a record's fields from the descriptors alone, without knowing the record's
 * C++ type. Inline fields are reached by offset and element size, vectors through the function
 * pointers in their descriptor. MdTextView builds on the count and address functions, while the
 * integer functions take an element address and a type code and go through MdLoad and MdStore, so
 * alignment does not matter.
 */
#include "md_model/md_walk.h"

int32_t MdElementCount(const MdFieldDef& field, const void* record) {
  if (!MdIsVector(field)) return field.count;
  if (field.vec_size == nullptr) return 0;
  return field.vec_size(static_cast<const char*>(record) + field.offset);
}

void* MdElementAt(const MdFieldDef& field, void* record, int32_t i) {
  char* storage = static_cast<char*>(record) + field.offset;
  if (MdIsVector(field)) return field.vec_at != nullptr ? field.vec_at(storage, i) : nullptr;
  if (i < 0 || i >= field.count) return nullptr;
  // The index is widened before the multiplication, so the byte distance is computed in 64 bits.
  return storage + static_cast<int64_t>(i) * field.elem_size;
}

std::string_view MdTextView(const MdFieldDef& field, const void* record) {
  if (!MdIsText(field)) return {};
  int32_t count = MdElementCount(field, record);
  // An empty vector has no element 0, and its address would be null, so memchr must not be
  // reached.
  if (count <= 0) return {};
  const char* bytes = static_cast<const char*>(MdElementAt(field, const_cast<void*>(record), 0));
  // The search is bounded by the count because a full text has no NUL: a 16-byte array filled with
  // characters gives a view of 16.
  const void* nul = std::memchr(bytes, 0, static_cast<size_t>(count));
  size_t length =
      nul != nullptr ? static_cast<size_t>(static_cast<const char*>(nul) - bytes) : static_cast<size_t>(count);
  return std::string_view(bytes, length);
}

bool MdLoadInteger(int32_t type, const void* element, int64_t* value) {
  switch (type) {
    case MD_CHAR: *value = MdLoad<int8_t>(element); return true;
    case MD_BOOL: *value = MdLoad<uint8_t>(element); return true;
    case MD_SHORT: *value = MdLoad<int16_t>(element); return true;
    case MD_INT:
    case MD_LONG:
    case MD_TIME:
    case MD_ENUM: *value = MdLoad<int32_t>(element); return true;
    default: return false;
  }
}

bool MdStoreInteger(int32_t type, void* element, int64_t value) {
  switch (type) {
    case MD_CHAR: MdStore<int8_t>(element, static_cast<int8_t>(value)); return true;
    case MD_BOOL:  // a bool holds only 0 or 1
      MdStore<uint8_t>(element, value != 0 ? 1 : 0);
      return true;
    case MD_SHORT: MdStore<int16_t>(element, static_cast<int16_t>(value)); return true;
    case MD_INT:
    case MD_LONG:
    case MD_TIME:
    case MD_ENUM: MdStore<int32_t>(element, static_cast<int32_t>(value)); return true;
    default: return false;
  }
}

// Both `type` and `name` must be non-null, as they are dereferenced unchecked.
const MdFieldDef* MdFindFieldDef(const MdClassDef* type, const char* name) {
  for (int32_t i = 0; i < type->field_count; ++i) {
    if (std::strcmp(type->fields[i].name, name) == 0) return &type->fields[i];
  }
  return nullptr;
}
