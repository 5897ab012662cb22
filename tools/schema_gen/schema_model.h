#pragma once
// What one schema file declares: the package line, its imports and headers,
// its enumerations and its record types, in file order.

#include <cstdint>
#include <string>
#include <vector>

namespace schema_gen {

struct EnumItemDecl {
  std::string name;
  int32_t value = 0;
};

struct EnumDecl {
  std::string name;
  bool bit_flags = false;
  bool sorted = true;
  std::vector<EnumItemDecl> items;
  int line = 0;
};

// The value predicate of a field: never passes, compares the value, or
// compares the length of a fixed text.
struct CheckDecl {
  enum Kind { kNone, kNever, kValue, kLength } kind = kNone;
  std::string op;  // "<", "<=", ">", ">=", "==", "!="
  int64_t operand = 0;
};

struct FieldDecl {
  std::string name;
  std::string type;  // a base type word, an enumeration or a record name
  bool is_vector = false;
  bool is_unsigned = false;
  std::vector<int32_t> dims;  // extents of a fixed array, outermost first
  int32_t expected_offset = -1;
  std::string ref_type;  // foreign key
  std::string ref_field;
  CheckDecl check;
  bool runtime = false;  // in memory only: no descriptor, never serialised
  std::string cpp_type;  // C++ type of a runtime member
  int line = 0;
};

struct RecordDecl {
  std::string name;
  std::string table;
  bool has_table = false;
  int32_t expected_size = -1;
  bool extern_ctor = false;  // constructor written by hand elsewhere
  bool extern_dtor = false;  // destructor written by hand elsewhere
  bool init = false;         // has an Init() that restores the default value
  std::vector<FieldDecl> fields;
  int line = 0;
};

struct Schema {
  std::string file;
  std::string package;
  int32_t version = 0;
  int32_t pack = 0;  // 0: natural alignment; 4: plain records packed on 4 bytes
  std::vector<std::string> imports;
  std::vector<std::string> includes;
  std::vector<EnumDecl> enums;
  std::vector<RecordDecl> records;
};

}  // namespace schema_gen
