#pragma once
// Helpers for walking a record through its descriptors (the contract is in
// md_def.h). They never allocate and never change a vector.

#include <cstdint>
#include <cstring>
#include <string_view>

#include "md_model/md_def.h"

// The field of `type` named exactly `name` (first in declaration order), or
// null. A linear scan of the descriptor, for code that has no registry.
const MdFieldDef* MdFindFieldDef(const MdClassDef* type, const char* name);

// True for a vector field.
inline bool MdIsVector(const MdFieldDef& field) { return field.container == MD_VECTOR; }

// True when the field is one text value: a fixed MD_CHAR array of 2 bytes
// or more, or a vector of MD_CHAR.
inline bool MdIsText(const MdFieldDef& field) {
  return field.type == MD_CHAR && (MdIsVector(field) || field.count > 1);
}

// Element count of `field` in `record`: the vector's size for a vector field
// (0 when the descriptor has no vec_size), else `count`.
int32_t MdElementCount(const MdFieldDef& field, const void* record);

// Address of element i of `field` in `record`; null unless 0 <= i < the
// element count. A vector element's address is valid until the vector is
// next resized.
void* MdElementAt(const MdFieldDef& field, void* record, int32_t i);

// The text of a text field (MdIsText) of `record`: its bytes up to the first
// NUL, at most the element count. Empty for any other field. The view points
// into the record and is valid while the field is unchanged.
std::string_view MdTextView(const MdFieldDef& field, const void* record);

// Reads a T at `address`, which need not be aligned for T.
template <class T>
T MdLoad(const void* address) {
  T value;
  std::memcpy(&value, address, sizeof(T));
  return value;
}

// Writes a T at `address`, which need not be aligned for T.
template <class T>
void MdStore(void* address, T value) {
  std::memcpy(address, &value, sizeof(T));
}

// The integral value of an element of type MD_CHAR, MD_BOOL, MD_SHORT,
// MD_INT, MD_LONG, MD_TIME or MD_ENUM (signed; a char is read as a signed
// byte); false for any other type, leaving *value unchanged.
bool MdLoadInteger(int32_t type, const void* element, int64_t* value);

// Stores `value` in an element of one of the integral types of
// MdLoadInteger, keeping its low bits; false for any other type.
bool MdStoreInteger(int32_t type, void* element, int64_t value);
