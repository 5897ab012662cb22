#pragma once
// Static descriptors of the record types: one MdPackageDef per package, one
// MdClassDef per record type, one MdFieldDef per field, one MdEnumDef per
// enumeration. The schema generator emits them beside the record
// declarations; they are constant data from load to exit and every
// serialiser works on any record by walking them.
//
// Walking a record (the contract every serialiser follows):
//  1. Take the class's fields in declaration order (`fields[0 .. field_count)`,
//     `index` equals the position).
//  2. Element count n: `vec_size(record + offset)` for a vector field
//     (`container` == MD_VECTOR), else `count` (1 for a scalar).
//  3. Element i (0 <= i < n): `vec_at(record + offset, i)` for a vector field,
//     else `record + offset + i * elem_size`. MdElementCount/MdElementAt in
//     md_walk.h do steps 2 and 3.
//  4. An MD_CHAR field with count > 1, or a vector of MD_CHAR, is one text
//     value: the bytes up to the first NUL, at most n bytes (MdTextView).
//  5. An MD_CLASS element is walked recursively with the nested type's class:
//     look up the package named by `type_package` (the package of the
//     containing type when it is null or empty) in the metadata manager, then
//     `type_name` in that package. A failed lookup is the walker's to report.
//  6. A non-text field with dim_count > 0 is an array of `count` elements
//     (the extents in `dims` multiply to `count`).
//  7. Readers fill a vector either by `vec_resize` to the final length and
//     then `vec_at`, or by `vec_append` per element and then `vec_at` with the
//     index size - 1. Vectors change only through these accessors, so that
//     the module that declares a type also allocates its elements.
//  8. Scalars are read and written with memcpy at the element address
//     (MdLoad/MdStore): records of some packages are packed on 4 bytes, so a
//     double may sit at an address that is not a multiple of 8. MD_STRING
//     elements are std::string objects (their records keep natural alignment)
//     and are assigned in place.
//  9. Records are created only by their class's `create`, freed only by its
//     `destroy` and copied by its `assign`.
// Fields that nothing walks: `version`, `index`, `flags`, `dims`, `ref_type`,
// `ref_field`, `check` and `reserved` are descriptive; `flags` changes no
// text form (a 16-bit position of 65535 reads and writes as -1).
// Names (packages, types, fields, enumeration items) compare bytewise as
// unsigned 8-bit characters, case-sensitive (strcmp).

#include <cstdint>

// Type codes of one element (MdFieldDef::type).
constexpr int32_t MD_CHAR = 0;    // 8-bit; count > 1 is one fixed text
constexpr int32_t MD_BOOL = 1;    // 8-bit, 1 true, 0 false
constexpr int32_t MD_SHORT = 2;   // int16_t
constexpr int32_t MD_INT = 3;     // int32_t
constexpr int32_t MD_LONG = 4;    // int32_t; `type_name` tells it from MD_INT
constexpr int32_t MD_FLOAT = 5;   // float
constexpr int32_t MD_DOUBLE = 6;  // double
constexpr int32_t MD_TIME = 7;    // int32_t seconds since 1970
constexpr int32_t MD_STRING = 8;  // std::string
constexpr int32_t MD_ENUM = 9;    // int32_t, text through `enum_def`
constexpr int32_t MD_CLASS = 10;  // nested record of `elem_size` bytes

// MdFieldDef::container of a vector field (std::vector of the element type).
constexpr int32_t MD_VECTOR = 0x40;
// MdFieldDef::flags of a field whose content is an unsigned quantity.
constexpr int32_t MD_FLAG_UNSIGNED = 1;
// Most dimensions a fixed array may have.
constexpr int MD_MAX_DIMS = 16;

// Type-level operations (contracts in md_type_ops.h).
using MdCreateFunc = void* (*)();
using MdDestroyFunc = void (*)(void* record);
using MdAssignFunc = void (*)(void* destination, const void* source);
// Vector accessors; the first argument is the vector object inside a record.
using MdVecSizeFunc = int32_t (*)(const void* vector);
using MdVecResizeFunc = bool (*)(void* vector, uint32_t n);
using MdVecAppendFunc = bool (*)(void* vector);
using MdVecAtFunc = void* (*)(void* vector, int32_t i);
// Value predicate: non-zero when the value at `value` passes.
using MdCheckFunc = int (*)(const void* value);

struct MdEnumItem {
  int32_t value;
  const char* name;
};

struct MdEnumDef {
  const void* reserved;  // the shared zero placeholder md_enum_reserved
  uint8_t sorted;        // 1: by_value ascends, values may be found by binary search
  uint8_t bit_flags;     // 1: a value is any OR of item values
  int32_t count;
  const MdEnumItem* by_value;  // declaration order
  const MdEnumItem* by_name;   // the same items in byte order of their names
};

struct MdFieldDef {
  int32_t index;
  const char* name;
  int32_t flags;             // MD_FLAG_UNSIGNED or 0
  int32_t container;         // 0 or MD_VECTOR
  int32_t type;              // MD_CHAR ... MD_CLASS
  const char* type_package;  // MD_CLASS of another package: its name; else null
  const char* type_name;     // "char", "bool", "short", "int", "long", "float",
                             // "double", "time_t", "string", "int" for an
                             // enumeration, or the nested record type's name
  int32_t offset;            // of the field (of the vector object) in the record
  int32_t elem_size;         // of one element
  int32_t count;             // 1 scalar, N fixed array (a fixed text counts its bytes), 0 vector
  int32_t dim_count;         // 0 scalar and vector, else the number of extents
  int32_t dims[MD_MAX_DIMS];
  const MdEnumDef* enum_def;  // MD_ENUM: its enumeration; else null
  const char* ref_type;       // foreign key: referred record type, else null
  const char* ref_field;      // foreign key: referred field ("id"), else null
  MdVecSizeFunc vec_size;     // vector fields only, else null
  MdVecResizeFunc vec_resize;
  MdVecAppendFunc vec_append;
  MdVecAtFunc vec_at;
  MdCheckFunc check;  // optional, never called by a serialiser
};

struct MdClassDef {
  const char* name;
  const char* table;  // entity table name, or null
  int32_t size;       // sizeof the record
  int32_t field_count;
  const MdFieldDef* fields;  // field_count entries in declaration order
  MdCreateFunc create;
  MdDestroyFunc destroy;
  MdAssignFunc assign;
};

struct MdPackageDef {
  char name[128];  // NUL-terminated, rest zero
  int32_t version;
  int32_t class_count;
  const MdClassDef* classes;  // class_count entries in declaration order
};

// The zero-filled placeholder that every MdEnumDef::reserved points to.
extern const char md_enum_reserved[20];

// The class descriptor of record type T (its type handle); each generated
// package header specialises it for its own types.
template <class T>
const MdClassDef* MdClassOf();
