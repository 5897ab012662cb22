/*
 * Turns one parsed package into the form the emitters read and stops at the first fault. Run
 * checks the imports, then the names, resolves the records field by field in schema order, and
 * last works out the order of declaration. The later steps lean on the earlier ones: Order indexes
 * records by name and so needs the unique names that CheckNames has proved. The result points into
 * the caller's Schema, so that must outlive it, with its vectors unchanged.
 */
#include "tools/schema_gen/schema_resolver.h"

#include <algorithm>
#include <functional>
#include <map>
#include <set>

namespace schema_gen {
namespace {

// The code ends up as ResolvedField::type_code, which the source writer uses as an index into
// kTypeCodeNames, so the two tables must agree: long has code 4, which gives MD_LONG. Both long
// and time_t are 32 bits wide in a record, whatever the platform's own width.
struct BaseType {
  const char* word;
  int code;
  const char* cpp;
};

// clang-format off
const BaseType kBaseTypes[] = {
    {"char", 0, "char"},      {"bool", 1, "bool"},     {"short", 2, "int16_t"},  {"int", 3, "int32_t"},
    {"long", 4, "int32_t"},   {"float", 5, "float"},   {"double", 6, "double"},  {"time_t", 7, "int32_t"},
    {"string", 8, "std::string"},
};
// clang-format on
constexpr int kEnumCode = 9;
// Enumerations and records follow the nine base codes, as the last two entries of kTypeCodeNames.
constexpr int kClassCode = 10;

// Schema names go into the generated C++ unchanged, so a keyword among them would not compile. The
// set is built once, on the first call.
const std::set<std::string>& CppKeywords() {
  // clang-format off
  static const std::set<std::string> words = {
      "alignas", "alignof", "and", "asm", "auto", "bitand", "bitor", "bool", "break", "case", "catch", "char",
      "class", "compl", "concept", "const", "consteval", "constexpr", "constinit", "const_cast", "continue",
      "co_await", "co_return", "co_yield", "decltype", "default", "delete", "do", "double", "dynamic_cast",
      "else", "enum", "explicit", "export", "extern", "false", "float", "for", "friend", "goto", "if", "inline",
      "int", "long", "mutable", "namespace", "new", "noexcept", "not", "nullptr", "operator", "or", "private",
      "protected", "public", "register", "reinterpret_cast", "requires", "return", "short", "signed", "sizeof",
      "static", "static_assert", "static_cast", "struct", "switch", "template", "this", "thread_local", "throw",
      "true", "try", "typedef", "typeid", "typename", "union", "unsigned", "using", "virtual", "void",
      "volatile", "wchar_t", "while", "xor"};
  // clang-format on
  return words;
}

std::string Where(const Schema& schema, int line) { return schema.file + ":" + std::to_string(line) + ": "; }

const BaseType* FindBase(const std::string& word) {
  for (const BaseType& base : kBaseTypes) {
    if (word == base.word) return &base;
  }
  return nullptr;
}

// Null when there is no such record. The signature, shared with FindEnumIn, is the one Lookup
// takes as its `find` argument.
const RecordDecl* FindRecordIn(const Schema& schema, const std::string& name) {
  for (const RecordDecl& record : schema.records) {
    if (record.name == name) return &record;
  }
  return nullptr;
}

const EnumDecl* FindEnumIn(const Schema& schema, const std::string& name) {
  for (const EnumDecl& decl : schema.enums) {
    if (decl.name == name) return &decl;
  }
  return nullptr;
}

// Serves one Run for one package. It keeps a reference to `own` and pointers into `known`, so both
// must stay alive and unmoved while it is used.
class Resolver {
 public:
  Resolver(const Schema& own, const std::vector<Schema>& known) : own_(own) {
    for (const Schema& schema : known) known_[schema.package] = &schema;
    // Entered last, so that the package being resolved replaces an entry of the same name in
    // `known`.
    known_[own.package] = &own;
  }

  // Appends to *out, which must therefore start empty; after a failure it may hold the records
  // resolved so far. Entry i of out->records belongs to own_.records[i], so the indexes in
  // declare_order fit both.
  bool Run(ResolvedPackage* out) {
    out->schema = &own_;
    if (!CheckImports(own_) || !CheckNames()) return false;
    for (const RecordDecl& record : own_.records) {
      ResolvedRecord resolved;
      if (!ResolveRecord(record, &resolved)) return false;
      out->records.push_back(std::move(resolved));
    }
    return Order(out);
  }

  const std::string& error() const { return error_; }

 private:
  // Returns false so that a caller can report and leave in one statement. The first message is
  // kept.
  bool Fail(const Schema& schema, int line, const std::string& what) {
    if (error_.empty()) error_ = Where(schema, line) + what;
    return false;
  }

  bool CheckImports(const Schema& schema) {
    for (const std::string& name : schema.imports) {
      if (name == schema.package) return Fail(schema, 1, "package imports itself");
      if (known_.count(name) == 0) return Fail(schema, 1, "imported package '" + name + "' was not given");
    }
    return true;
  }

  bool CheckIdentifier(int line, const std::string& name) {
    if (CppKeywords().count(name) != 0) return Fail(own_, line, "'" + name + "' is a C++ keyword");
    return true;
  }

  // Enumerations and records share one set of type names, and item names must be unique across the
  // whole package: two enumerations that both have an item NONE fail. Field names need to be
  // unique within their record only.
  bool CheckNames() {
    if (own_.records.empty()) return Fail(own_, 1, "package declares no record");
    std::set<std::string> types;
    std::set<std::string> items;
    for (const EnumDecl& decl : own_.enums) {
      if (!CheckIdentifier(decl.line, decl.name)) return false;
      // The FindBase test catches words such as string and time_t, which are no keywords and pass
      // CheckIdentifier. ResolveType tries base types first, so a declaration with such a name
      // could not be reached.
      if (!types.insert(decl.name).second || FindBase(decl.name)) {
        return Fail(own_, decl.line, "type '" + decl.name + "' declared twice");
      }
      if (decl.items.empty()) return Fail(own_, decl.line, "enumeration '" + decl.name + "' has no item");
      for (size_t i = 0; i < decl.items.size(); ++i) {
        const EnumItemDecl& item = decl.items[i];
        if (!CheckIdentifier(decl.line, item.name)) return false;
        if (!items.insert(item.name).second) return Fail(own_, decl.line, "item '" + item.name + "' declared twice");
        // Strictly ascending: values 1, 2, 2 fail at the third item. The ByValue table is written
        // in declared order along with the sorted flag, so the flag has to be true of that order.
        if (decl.sorted && i > 0 && decl.items[i - 1].value >= item.value) {
          return Fail(own_, decl.line, "enumeration '" + decl.name + "' is not in ascending order; mark it unsorted");
        }
      }
    }
    for (const RecordDecl& record : own_.records) {
      if (!CheckIdentifier(record.line, record.name)) return false;
      if (!types.insert(record.name).second || FindBase(record.name)) {
        return Fail(own_, record.line, "type '" + record.name + "' declared twice");
      }
      std::set<std::string> fields;
      for (const FieldDecl& field : record.fields) {
        if (!CheckIdentifier(field.line, field.name)) return false;
        if (!fields.insert(field.name).second)
          return Fail(own_, field.line, "field '" + field.name + "' declared twice");
      }
    }
    return true;
  }

  // The schema whose record or enumeration `name` is, seen from `scope`:
  // its own declarations first, then its direct imports.
  template <typename Decl>
  bool Lookup(const Schema& scope, const std::string& name, const Decl* (*find)(const Schema&, const std::string&),
              const Schema** where, const Decl** decl) {
    *decl = find(scope, name);
    *where = &scope;
    // A declaration in the scope itself hides those of the same name in its imports, so no
    // ambiguity can arise here.
    if (*decl != nullptr) return true;
    for (const std::string& import : scope.imports) {
      auto known = known_.find(import);
      if (known == known_.end()) continue;
      const Decl* found = find(*known->second, name);
      if (found == nullptr) continue;
      // False means ambiguous and nothing else; a name found nowhere gives true with a null *decl,
      // which callers must test.
      if (*decl != nullptr) return false;  // ambiguous
      *decl = found;
      *where = known->second;
    }
    return true;
  }

  // Plain: no string, vector, runtime member or hand-written constructor or
  // destructor, and every nested record plain.
  bool IsPlain(const Schema& scope, const RecordDecl& record, int depth = 0) {
    // Ends the recursion for records that contain each other. This runs before Order, which
    // reports such a cycle within the package, so the loop has to end here first.
    if (depth > 64) return false;
    if (record.extern_ctor || record.extern_dtor) return false;
    for (const FieldDecl& field : record.fields) {
      if (field.runtime || field.is_vector || field.type == "string") return false;
      if (FindBase(field.type)) continue;
      const Schema* where = nullptr;
      const RecordDecl* nested = nullptr;
      // A name that is no record counts as an enumeration, stored as a plain number. For the
      // package's own records, ResolveField has already turned away unknown names.
      if (!Lookup<RecordDecl>(scope, field.type, FindRecordIn, &where, &nested)) return false;
      // The nested record's field types are looked up from its own package, whose imports may
      // differ from those of `scope`.
      if (nested != nullptr && !IsPlain(*where, *nested, depth + 1)) return false;
    }
    return true;
  }

  bool ResolveRecord(const RecordDecl& record, ResolvedRecord* out) {
    out->decl = &record;
    for (const FieldDecl& field : record.fields) {
      // A runtime member's type is C++ text such as void*, which ResolveType would reject as
      // unknown.
      if (field.runtime) continue;
      ResolvedField resolved;
      if (!ResolveField(record, field, &resolved)) return false;
      out->fields.push_back(std::move(resolved));
    }
    // Works on the declaration, not on out->fields, because a runtime member makes the record not
    // plain yet is missing from that list.
    out->plain = IsPlain(own_, record);
    out->packed = out->plain && own_.pack == 4;
    return true;
  }

  bool ResolveType(const FieldDecl& field, ResolvedField* out) {
    if (const BaseType* base = FindBase(field.type)) {
      out->type_code = base->code;
      out->type_name = base->word;
      out->cpp_element = base->cpp;
      return true;
    }
    const Schema* where = nullptr;
    const EnumDecl* decl = nullptr;
    if (!Lookup<EnumDecl>(own_, field.type, FindEnumIn, &where, &decl)) {
      return Fail(own_, field.line, "type '" + field.type + "' is declared by two imported packages");
    }
    if (decl != nullptr) {
      // An enumeration is stored as a 32-bit int; enum_symbol is the link from the field back to
      // its items.
      out->type_code = kEnumCode;
      out->type_name = "int";
      out->cpp_element = "int32_t";
      out->enum_symbol = EnumSymbol(decl->name);
      return true;
    }
    const RecordDecl* record = nullptr;
    if (!Lookup<RecordDecl>(own_, field.type, FindRecordIn, &where, &record)) {
      return Fail(own_, field.line, "type '" + field.type + "' is declared by two imported packages");
    }
    if (record == nullptr) return Fail(own_, field.line, "unknown type '" + field.type + "'");
    out->type_code = kClassCode;
    out->type_name = record->name;
    out->cpp_element = record->name;
    // Stays empty for a record of this package, which the source writer turns into nullptr.
    if (where != &own_) out->type_package = where->package;
    return true;
  }

  bool ResolveField(const RecordDecl& record, const FieldDecl& field, ResolvedField* out) {
    out->decl = &field;
    if (!ResolveType(field, out)) return false;
    if (field.is_vector && !field.dims.empty()) return Fail(own_, field.line, "a vector field cannot be an array");
    if (field.is_vector && out->type_code == 1) {
      return Fail(own_, field.line, "a vector of bool has no element addresses; use a vector of char");
    }
    if (field.dims.size() > 16) return Fail(own_, field.line, "more than 16 dimensions");
    // Catches direct containment only. A vector of the record's own type is allowed, and longer
    // cycles are left to Order.
    if (out->type_code == kClassCode && !field.is_vector && field.type == record.name) {
      return Fail(own_, field.line, "record '" + record.name + "' contains itself");
    }
    // The product of the extents: [4][32] gives 128, no extents give 1, a vector gives 0. It is
    // tested after each step, so the 64-bit value cannot overflow before the test.
    int64_t count = field.is_vector ? 0 : 1;
    for (int32_t extent : field.dims) {
      count *= extent;
      if (count > INT32_MAX) return Fail(own_, field.line, "array too large");
    }
    out->count = static_cast<int32_t>(count);
    // A foreign key needs its record to exist but does not affect the declaration order, so two
    // records may refer to each other this way.
    if (!field.ref_type.empty()) {
      const Schema* where = nullptr;
      const RecordDecl* target = nullptr;
      if (!Lookup<RecordDecl>(own_, field.ref_type, FindRecordIn, &where, &target) || target == nullptr) {
        return Fail(own_, field.line, "foreign key to unknown record '" + field.ref_type + "'");
      }
    }
    return CheckPredicate(field, *out);
  }

  // A length check needs at least two chars: char comment[32] has count 32 and passes, a single
  // char has count 1 and fails. A value check takes codes 1 to 7 or an enumeration, with a count
  // of 1. A check of kind never fits every field, since the generated function ignores the value.
  bool CheckPredicate(const FieldDecl& field, const ResolvedField& resolved) {
    const CheckDecl& check = field.check;
    bool scalar = !field.is_vector && resolved.count == 1;
    if (check.kind == CheckDecl::kLength && (resolved.type_code != 0 || field.is_vector || resolved.count < 2)) {
      return Fail(own_, field.line, "a length check needs a fixed text");
    }
    bool number = (resolved.type_code >= 1 && resolved.type_code <= 7) || resolved.type_code == kEnumCode;
    if (check.kind == CheckDecl::kValue && (!number || !scalar)) {
      return Fail(own_, field.line, "a value check needs a single number");
    }
    return true;
  }

  // Declaration order: schema order, each record after the records of this
  // package that it holds or keeps in a vector.
  bool Order(ResolvedPackage* out) {
    std::map<std::string, size_t> index;
    for (size_t i = 0; i < own_.records.size(); ++i) index[own_.records[i].name] = i;
    std::vector<int> state(own_.records.size(), 0);  // 0 new, 1 in progress, 2 placed
    // Depth-first: a record is appended only after those it uses. With records A, B, C where A
    // holds C, placing A first places C, so the order is 2, 0, 1.
    std::function<bool(size_t)> place = [&](size_t i) {
      if (state[i] == 2) return true;
      const RecordDecl& record = own_.records[i];
      // Meeting a record still in progress means the chain of uses has come back to it. Vectors
      // count as uses, so two records that keep vectors of each other fail too.
      if (state[i] == 1) return Fail(own_, record.line, "records '" + record.name + "' and others contain each other");
      state[i] = 1;
      for (const FieldDecl& field : record.fields) {
        auto used = index.find(field.type);
        // Imported types, base types and enumerations are not in the index and put no demand on
        // the order. A vector of the record itself is skipped, or it would look like a cycle.
        if (field.runtime || used == index.end() || used->second == i) continue;
        if (FindRecordIn(own_, field.type) && !place(used->second)) return false;
      }
      state[i] = 2;
      out->declare_order.push_back(i);
      return true;
    };
    for (size_t i = 0; i < own_.records.size(); ++i) {
      if (!place(i)) return false;
    }
    return true;
  }

  const Schema& own_;
  std::map<std::string, const Schema*> known_;
  std::string error_;
};

}  // namespace

// The source writer uses this both to define an enumeration's descriptor and to refer to it from a
// field, so the two spellings cannot drift apart.
std::string EnumSymbol(const std::string& name) { return "md_enum_" + name; }

std::string PackageSymbol(const std::string& name) {
  // For an empty name or one of underscores only, find_first_not_of gives npos, which substr would
  // answer with an exception; the min turns that into an empty result.
  return name.substr(std::min(name.find_first_not_of('_'), name.size()));
}

// *error is written on failure only, and *out may then be partly filled.
bool ResolvePackage(const Schema& own, const std::vector<Schema>& known, ResolvedPackage* out, std::string* error) {
  Resolver resolver(own, known);
  if (resolver.Run(out)) return true;
  *error = resolver.error();
  return false;
}

}  // namespace schema_gen
