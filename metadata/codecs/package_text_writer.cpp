// The package text writer: CR LF line ends, fields in declaration order,
// every value quoted. Pieces are written whole, however long.

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>

#include "md_model/md_walk.h"
#include "metadata/codecs/package_text_codec.h"
#include "metadata/codecs/package_text_values.h"

namespace {

// Deeper levels keep this many TABs instead of growing further.
constexpr int kMaxIndent = 256;

void Append(std::vector<char>* out, std::string_view text) { out->insert(out->end(), text.begin(), text.end()); }

// The lower bound matters too: a negative count cast to size_t would ask for an enormous string.
std::string Tabs(int count) { return std::string(static_cast<size_t>(std::clamp(count, 0, kMaxIndent)), '\t'); }

// The indent of a block at `depth`: TABs in the indented form, else none.
std::string Indent(int depth, int form) { return form == 1 ? Tabs(depth) : std::string(); }

// The text of a fixed text or char vector: its bytes up to the first NUL.
std::string_view TextOf(const MdFieldDef& field, const char* record) {
  if (MdIsVector(field)) return MdTextView(field, record);
  const char* text = record + field.offset;
  // strnlen stops at the field's width, so a text that fills its array without a NUL is not read
  // into the next field.
  return std::string_view(text, strnlen(text, static_cast<size_t>(std::max(field.count, 0))));
}

// "name[n] = {"quoted text"};" with the count of characters written.
std::string TextLine(const MdFieldDef& field, std::string_view text) {
  // The count is taken before escaping: the three bytes a, TAB, b give name[3] = {"a\tb"}. An
  // empty text gives name[0] = {}; with no quotes at all.
  std::string line = std::string(field.name) + "[" + std::to_string(text.size()) + "] = {";
  if (!text.empty()) {
    line.push_back('"');
    metadata::PackageTextEscapeInto(text, &line);
    line.push_back('"');
  }
  return line + "};\r\n";
}

// "name[n] = {"v0", "v1"};" over the field's elements.
std::string ListLine(const MdFieldDef& field, const char* record) {
  // The element helpers are given a plain pointer, hence the cast; nothing is written through it
  // here.
  void* storage = const_cast<char*>(record);
  const int32_t count = MdElementCount(field, storage);
  std::string line = std::string(field.name) + "[" + std::to_string(count) + "] = {";
  for (int32_t i = 0; i < count; ++i) {
    if (i > 0) line.append(", ");
    // String elements come back from PackageTextValue already escaped, so they must not be escaped
    // again here.
    line.append("\"").append(metadata::PackageTextValue(field, MdElementAt(field, storage, i))).append("\"");
  }
  return line + "};\r\n";
}

std::string ScalarLine(const MdFieldDef& field, const char* record) {
  return std::string(field.name) + " = \"" + metadata::PackageTextValue(field, record + field.offset) + "\";\r\n";
}

// The line of a field that is not a record; empty for a vector of booleans,
// which has no written form.
std::string ValueLine(const MdFieldDef& field, const char* record) {
  // Tested before the vector and array cases, because chars in either shape form one text. A
  // single char falls through to ScalarLine and is written as a number, just as
  // StorePackageTextStrings reads it.
  if (field.type == MD_CHAR && (MdIsVector(field) || field.dim_count != 0)) {
    return TextLine(field, TextOf(field, record));
  }
  if (MdIsVector(field)) return field.type == MD_BOOL ? std::string() : ListLine(field, record);
  if (field.dim_count != 0) return ListLine(field, record);
  return ScalarLine(field, record);
}

}  // namespace

// Starts each dump: `out` is emptied first, so after a failure the caller holds no stale text. The
// package line leads because the reader needs the package before it can look up the record's type.
CMdClass* CPackageTextCodec::BeginDump(const MdClassDef* type, std::vector<char>* out) const {
  out->clear();
  if (type == nullptr || manager_ == nullptr) return nullptr;
  CMdClass* md_class = MdFindClassInPackages(manager_, type->name);
  if (md_class == nullptr) return nullptr;
  Append(out, std::string("package = ") + md_class->GetPackage()->GetDef()->name + ";\r\n");
  return md_class;
}

// The framed form: a length line of fixed width, the header lines, one record and a closing NUL.
// The length can only be known at the end, so its place is reserved first and overwritten last.
bool CPackageTextCodec::Dump(const MdClassDef* type, const void* record, const char* cmd, int server_id, int client_id,
                             std::vector<char>* out, int form) {
  CMdClass* md_class = BeginDump(type, out);
  if (md_class == nullptr) return false;
  // Room for the length line, filled in once the size is known.
  out->insert(out->begin(), 32, ' ');
  Append(out, std::string("cmd = ") + (cmd != nullptr ? cmd : "") + ";\r\n");
  // An id of zero or below is left out of the header.
  if (client_id > 0) Append(out, "client_id = " + std::to_string(client_id) + ";\r\n");
  if (server_id > 0) Append(out, "server_id = " + std::to_string(server_id) + ";\r\n");
  WriteObject(0, record, md_class, out, form);
  // Added before the size is taken, so the length covers this NUL as well as the 32 bytes of the
  // length line itself.
  out->push_back('\0');
  char length_line[32];
  // Even a ten-digit size makes only 20 characters, so the line fits in front of the line end at
  // bytes 30 and 31. "length = 1234;" takes 14 bytes, and the 16 after it stay blanks.
  const int length = std::snprintf(length_line, sizeof(length_line) - 1, "length = %d;", static_cast<int>(out->size()));
  std::copy(length_line, length_line + std::min(length, 30), out->begin());
  (*out)[30] = '\r';
  (*out)[31] = '\n';
  return true;
}

// Writes the package line and the record only: no length, no cmd or ids, and no closing NUL.
bool CPackageTextCodec::DumpObject(const MdClassDef* type, const void* record, std::vector<char>* out, int form) {
  CMdClass* md_class = BeginDump(type, out);
  if (md_class == nullptr) return false;
  WriteObject(0, record, md_class, out, form);
  return true;
}

bool CPackageTextCodec::DumpArray(const MdClassDef* type, const void* first, int count, int stride,
                                  std::vector<char>* out, int form) {
  CMdClass* md_class = BeginDump(type, out);
  if (md_class == nullptr) return false;
  for (int i = 0; i < count; ++i) {
    // `stride` is the distance in bytes from one record to the next. Widening `i` before the
    // multiplication keeps a large array from overflowing an int.
    WriteObject(0, static_cast<const char*>(first) + static_cast<std::ptrdiff_t>(i) * stride, md_class, out, form);
  }
  return true;
}

// Calls itself through WriteField and WriteRecordField for nested records. At depth 0 it writes
// the type name and the final semicolon; deeper down it writes only the braces, since the caller
// knows whether a comma or a semicolon follows.
void CPackageTextCodec::WriteObject(int depth, const void* record, CMdClass* md_class, std::vector<char>* out,
                                    int form) {
  const std::string indent = Indent(depth, form);
  if (depth == 0) {
    Append(out, indent + md_class->GetName() + " =\r\n" + indent + "{\r\n");
  } else {
    Append(out, indent + "{\r\n");
  }
  int count = 0;
  const MdFieldDef* fields = md_class->GetFields(&count);
  for (int f = 0; f < count; ++f) {
    WriteField(depth, static_cast<const char*>(record), md_class, fields[f], out, form);
  }
  Append(out, indent + "}");
  if (depth == 0) Append(out, ";\r\n");
}

void CPackageTextCodec::WriteField(int depth, const char* record, CMdClass* md_class, const MdFieldDef& field,
                                   std::vector<char>* out, int form) {
  if (field.type == MD_CLASS) {
    WriteRecordField(depth, record, md_class, field, out, form);
    return;
  }
  const std::string line = ValueLine(field, record);
  // A field without a written form gives an empty line; without the test its indent would still be
  // written.
  if (!line.empty()) Append(out, Indent(depth + 1, form) + line);
}

void CPackageTextCodec::WriteRecordField(int depth, const char* record, CMdClass* md_class, const MdFieldDef& field,
                                         std::vector<char>* out, int form) {
  CMdClass* nested = manager_->FindNestedClass(md_class, field, nullptr);
  // A record type that cannot be resolved leaves the field out entirely.
  if (nested == nullptr) return;
  const std::string indent = Indent(depth, form);
  void* storage = const_cast<char*>(record);
  if (!MdIsVector(field) && field.dim_count == 0) {
    // The TAB stands outside the indent, so record fields get one TAB even in the form that
    // indents nothing else.
    Append(out, "\t" + indent + field.type_name + " " + field.name + "=\r\n");
    // Unlike MdElementAt below, which is given the record and the field, this call needs the
    // offset added by hand.
    WriteObject(depth + 1, record + field.offset, nested, out, form);
    Append(out, ";\r\n");
    return;
  }
  const int32_t count = MdElementCount(field, storage);
  Append(out, "\t" + indent + field.type_name + " " + field.name + "[" + std::to_string(count) + "]=\r\n");
  Append(out, "\t" + indent + "{\r\n");
  for (int32_t i = 0; i < count; ++i) {
    WriteObject(depth + 1, MdElementAt(field, storage, i), nested, out, form);
    // Commas go between elements only: two elements give one after the first closing brace and
    // none after the second.
    if (i + 1 < count) Append(out, ",");
    Append(out, "\r\n");
  }
  Append(out, "\t" + indent + "};\r\n");
}
