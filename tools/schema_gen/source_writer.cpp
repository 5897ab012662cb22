// WriteSource: the descriptors of a package.

#include <algorithm>
#include <cstring>
#include <sstream>

#include "tools/schema_gen/code_writer.h"

namespace schema_gen {
namespace {

const char* const kTypeCodeNames[] = {"MD_CHAR",   "MD_BOOL", "MD_SHORT",  "MD_INT",  "MD_LONG", "MD_FLOAT",
                                      "MD_DOUBLE", "MD_TIME", "MD_STRING", "MD_ENUM", "MD_CLASS"};

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }
std::string QuotedOrNull(const std::string& text) { return text.empty() ? "nullptr" : Quoted(text); }

std::string CheckName(const RecordDecl& record, const FieldDecl& field) {
  return "Check_" + record.name + "_" + field.name;
}

void WriteLayoutChecks(std::ostringstream& out, const ResolvedPackage& package) {
  for (const ResolvedRecord& record : package.records) {
    const std::string& name = record.decl->name;
    if (record.plain) {
      out << "static_assert(std::is_trivially_copyable_v<" << name << ">, \"" << name << " is copied as bytes\");\n";
    }
    if (record.packed) out << "static_assert(alignof(" << name << ") <= 4, \"" << name << " is packed\");\n";
    if (record.decl->expected_size >= 0) {
      out << "static_assert(sizeof(" << name << ") == " << record.decl->expected_size << ", \"size of " << name
          << "\");\n";
    }
    for (const ResolvedField& field : record.fields) {
      if (field.decl->expected_offset < 0) continue;
      out << "static_assert(offsetof(" << name << ", " << field.decl->name << ") == " << field.decl->expected_offset
          << ", \"offset of " << name << "." << field.decl->name << "\");\n";
    }
  }
  out << "\n";
}

void WriteCheck(std::ostringstream& out, const RecordDecl& record, const ResolvedField& field) {
  const CheckDecl& check = field.decl->check;
  out << "int " << CheckName(record, *field.decl) << "(const void* value) {\n";
  if (check.kind == CheckDecl::kNever) {
    out << "  (void)value;\n  return 0;\n";
  } else if (check.kind == CheckDecl::kLength) {
    out << "  const char* text = static_cast<const char*>(value);\n";
    out << "  const void* nul = std::memchr(text, 0, " << field.count << ");\n";
    out << "  int64_t length = nul != nullptr ? static_cast<const char*>(nul) - text : " << field.count << ";\n";
    out << "  return length " << check.op << " " << check.operand << ";\n";
  } else {
    std::string load = field.type_code == 1 ? "uint8_t" : field.cpp_element;
    out << "  return MdLoad<" << load << ">(value) " << check.op << " " << check.operand << ";\n";
  }
  out << "}\n\n";
}

void WriteEnumTables(std::ostringstream& out, const EnumDecl& decl) {
  std::vector<EnumItemDecl> by_name = decl.items;
  std::stable_sort(by_name.begin(), by_name.end(), [](const EnumItemDecl& a, const EnumItemDecl& b) {
    return std::strcmp(a.name.c_str(), b.name.c_str()) < 0;  // unsigned bytes
  });
  auto table = [&](const char* suffix, const std::vector<EnumItemDecl>& items) {
    out << "const MdEnumItem kEnum" << decl.name << suffix << "[] = {\n";
    for (const EnumItemDecl& item : items) out << "    {" << item.value << ", " << Quoted(item.name) << "},\n";
    out << "};\n";
  };
  table("ByValue", decl.items);
  table("ByName", by_name);
}

std::string Dims(const FieldDecl& field) {
  std::string text = "{";
  for (size_t i = 0; i < field.dims.size(); ++i) text += (i ? ", " : "") + std::to_string(field.dims[i]);
  return text + "}";
}

void WriteField(std::ostringstream& out, const RecordDecl& record, const ResolvedField& field, size_t index) {
  const FieldDecl& decl = *field.decl;
  const std::string& e = field.cpp_element;
  out << "    {" << index << ", " << Quoted(decl.name) << ", " << (decl.is_unsigned ? "MD_FLAG_UNSIGNED" : "0") << ", "
      << (decl.is_vector ? "MD_VECTOR" : "0") << ", " << kTypeCodeNames[field.type_code] << ", "
      << QuotedOrNull(field.type_package) << ", " << Quoted(field.type_name) << ",\n";
  out << "     offsetof(" << record.name << ", " << decl.name << "), sizeof(" << e << "), " << field.count << ", "
      << decl.dims.size() << ", " << Dims(decl) << ", "
      << (field.enum_symbol.empty() ? "nullptr" : "&" + field.enum_symbol) << ", " << QuotedOrNull(decl.ref_type)
      << ", " << QuotedOrNull(decl.ref_field) << ",\n";
  if (decl.is_vector) {
    out << "     MdVecSize<" << e << ">, MdVecResize<" << e << ">, MdVecAppend<" << e << ">, MdVecAt<" << e << ">, ";
  } else {
    out << "     nullptr, nullptr, nullptr, nullptr, ";
  }
  out << (decl.check.kind == CheckDecl::kNone ? "nullptr" : CheckName(record, decl)) << "},\n";
}

void WriteClassTable(std::ostringstream& out, const ResolvedPackage& package) {
  out << "const MdClassDef kClasses[] = {\n";
  for (const ResolvedRecord& record : package.records) {
    const std::string& name = record.decl->name;
    const char* plain = record.plain ? "Plain" : "";  // all-zero default: calloc and free
    out << "    {" << Quoted(name) << ", " << (record.decl->has_table ? Quoted(record.decl->table) : "nullptr")
        << ", sizeof(" << name << "), " << record.fields.size() << ", "
        << (record.fields.empty() ? "nullptr" : "kFields" + name) << ", MdCreate" << plain << "<" << name
        << ">, MdDestroy" << plain << "<" << name << ">, MdAssign<" << name << ">},\n";
  }
  out << "};\n\n";
}

}  // namespace

std::string WriteSource(const ResolvedPackage& package) {
  const Schema& schema = *package.schema;
  const std::string& name = schema.package;
  std::ostringstream out;
  out << "// Generated by schema_gen from " << schema.package << ".schema; do not edit.\n\n";
  out << "#include \"md/" << name << ".h\"\n\n";
  out << "#include <cstddef>\n#include <cstring>\n#include <type_traits>\n\n";
  out << "#include \"md_model/md_type_ops.h\"\n#include \"md_model/md_walk.h\"\n\n";
  out << "// Records with texts or vectors are still walked by offset.\n";
  out << "#pragma GCC diagnostic ignored \"-Winvalid-offsetof\"\n\n";
  WriteLayoutChecks(out, package);
  out << "namespace {\n\n";
  for (const ResolvedRecord& record : package.records) {
    for (const ResolvedField& field : record.fields) {
      if (field.decl->check.kind != CheckDecl::kNone) WriteCheck(out, *record.decl, field);
    }
  }
  for (const EnumDecl& decl : schema.enums) WriteEnumTables(out, decl);
  out << "\n";
  for (const ResolvedRecord& record : package.records) {
    if (record.fields.empty()) continue;
    out << "const MdFieldDef kFields" << record.decl->name << "[] = {\n";
    for (size_t i = 0; i < record.fields.size(); ++i) WriteField(out, *record.decl, record.fields[i], i);
    out << "};\n\n";
  }
  WriteClassTable(out, package);
  out << "}  // namespace\n\n";
  for (const EnumDecl& decl : schema.enums) {
    out << "const MdEnumDef " << EnumSymbol(decl.name) << " = {md_enum_reserved, " << (decl.sorted ? 1 : 0) << ", "
        << (decl.bit_flags ? 1 : 0) << ", " << decl.items.size() << ", kEnum" << decl.name << "ByValue, kEnum"
        << decl.name << "ByName};\n";
  }
  out << "\nconst MdClassDef* const md_classes_" << PackageSymbol(name) << "[" << package.records.size() << "] = {\n";
  for (size_t i = 0; i < package.records.size(); ++i) out << "    &kClasses[" << i << "],\n";
  out << "};\n\n";
  out << "const MdPackageDef md_package_" << PackageSymbol(name) << " = {" << Quoted(name) << ", " << schema.version
      << ", " << package.records.size() << ", kClasses};\n";
  return out.str();
}

}  // namespace schema_gen
