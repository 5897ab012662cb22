#pragma once
// Checks a parsed schema against itself and the packages it imports and
// works out what the emitters need: each field's type code, type name, C++
// element type and enumeration, which records are plain (numbers and fixed
// texts only), which are packed, and an order of declaration in which every
// nested record comes before its user.

#include <string>
#include <vector>

#include "tools/schema_gen/schema_model.h"

namespace schema_gen {

struct ResolvedField {
  const FieldDecl* decl = nullptr;
  int type_code = 0;         // MD_CHAR ... MD_CLASS
  std::string type_name;     // descriptor type_name
  std::string type_package;  // the package of a nested record from an import, else empty
  std::string cpp_element;   // C++ type of one element
  std::string enum_symbol;   // MD_ENUM: the MdEnumDef's symbol
  int32_t count = 1;         // product of the extents (1 scalar, 0 vector)
};

struct ResolvedRecord {
  const RecordDecl* decl = nullptr;
  std::vector<ResolvedField> fields;  // described fields, runtime members left out
  bool plain = false;                 // numbers, bools, fixed texts and plain nested records only
  bool packed = false;                // plain and in a package packed on 4 bytes
};

struct ResolvedPackage {
  const Schema* schema = nullptr;
  std::vector<ResolvedRecord> records;  // schema order (the class-table order)
  std::vector<size_t> declare_order;    // indexes into records
};

// Resolves `own` against `known`, which holds every package it imports,
// directly or through another import (other entries are ignored). False
// with "file:line: what" in *error at the first fault.
bool ResolvePackage(const Schema& own, const std::vector<Schema>& known, ResolvedPackage* out, std::string* error);

// C++ symbol of the descriptor of enumeration `name`.
std::string EnumSymbol(const std::string& name);
// The C++ name stem of a package's descriptors: the package name without
// its leading underscores ("__dat_act_segment" gives "dat_act_segment").
std::string PackageSymbol(const std::string& name);

}  // namespace schema_gen
