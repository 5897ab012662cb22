#pragma once
// The generated operations of a record type, as one generic implementation
// per type: the schema generator puts the addresses of these instantiations
// into the descriptors, so a record and its vectors are always allocated and
// freed by the module that declares the type.
//
// A record is a plain value type: its default value has every number, bool,
// time and enumeration 0, every fixed text all zero, every string and vector
// empty and every nested record at its own default; copying is deep.

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <new>
#include <stdexcept>
#include <type_traits>
#include <vector>

// A new record with the default value; null when memory runs out (nothing is
// left behind). Free it with MdDestroy<T> of the same type.
template <class T>
void* MdCreate() {
  try {
    return new (std::nothrow) T();
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

// Frees everything `record` holds and the record itself; null does nothing.
// The record must come from MdCreate<T>.
template <class T>
void MdDestroy(void* record) {
  delete static_cast<T*>(record);
}

// create and destroy of a plain record (numbers, bools, fixed texts and
// plain nested records only, whose default value is all zero bytes): one
// zero-filled allocation and one release. The two always go together.
template <class T>
void* MdCreatePlain() {
  static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);
  return std::calloc(1, sizeof(T));
}

template <class T>
void MdDestroyPlain(void* record) {
  static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);
  std::free(record);
}

// Makes `destination` an independent deep copy of `source` (a byte copy for
// records of numbers and fixed texts); assigning a record to itself changes
// nothing. A std::bad_alloc while copying texts or vectors is passed on and
// leaves the destination valid, possibly partly copied.
template <class T>
void MdAssign(void* destination, const void* source) {
  if (destination != source) *static_cast<T*>(destination) = *static_cast<const T*>(source);
}

// Number of elements of the std::vector<E> at `vector`.
template <class E>
int32_t MdVecSize(const void* vector) {
  return static_cast<int32_t>(static_cast<const std::vector<E>*>(vector)->size());
}

// Makes the vector exactly n elements long: elements from n on are
// destroyed, missing ones are appended at their default value, existing ones
// keep their values (their addresses may change). False only when memory
// runs out or n exceeds what vec_size can count; the vector is then unchanged.
template <class E>
bool MdVecResize(void* vector, uint32_t n) {
  if (n > static_cast<uint32_t>(std::numeric_limits<int32_t>::max())) return false;
  try {
    static_cast<std::vector<E>*>(vector)->resize(n);
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  } catch (const std::length_error&) {
    return false;
  }
}

// Appends one element at its default value; false only when memory runs out
// or the vector already holds the most elements vec_size can count.
template <class E>
bool MdVecAppend(void* vector) {
  auto* elements = static_cast<std::vector<E>*>(vector);
  if (elements->size() >= static_cast<size_t>(std::numeric_limits<int32_t>::max())) return false;
  try {
    elements->emplace_back();
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  } catch (const std::length_error&) {
    return false;
  }
}

// Address of element i, or null unless 0 <= i < size. The address is valid
// until the vector is next resized.
template <class E>
void* MdVecAt(void* vector, int32_t i) {
  auto* elements = static_cast<std::vector<E>*>(vector);
  if (i < 0 || static_cast<size_t>(i) >= elements->size()) return nullptr;
  return &(*elements)[static_cast<size_t>(i)];
}
