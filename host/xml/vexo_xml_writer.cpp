/*
 * Turns a record in memory into XML text by walking the field descriptors of its type. WriteHead
 * writes the lines that precede the root, and WriteRoot then picks the form. In the attribute form
 * WriteAttributeForm and WriteAttributeChildren call each other for nested records; in the element
 * form WriteElementForm calls itself. Both find nested types through FindNestedClass and format
 * single values through AppendValue. Text gathers in out_, which refers to the output's own text,
 * and the output is flushed as the writing goes on.
 */
#include "host/xml/vexo_xml_writer.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "host/api/log_vexo.h"
#include "host/api/metadata_manager.h"
#include "md_model/md_enum_text.h"
#include "md_model/md_walk.h"
#include "md_model/xml_value_text.h"

namespace {

constexpr const char* kErrorTag = "xml_error";
// Limits the indentation only: an element at depth 200 gets 127 tabs but is still written, and a
// negative depth gets none.
constexpr int kMaxTabs = 127;

// Deferred to child elements in the attribute form.
bool HasChildElements(const MdFieldDef& field) {
  // A vector or array has a run of elements and a record has fields, so one attribute value cannot
  // hold them. Char arrays that form a text are picked out by the caller first.
  return field.type == MD_CLASS || MdIsVector(field) || field.dim_count != 0;
}

// Relies on MD_CHAR through MD_ENUM being consecutive values. A type outside the range that is not
// MD_CLASS is skipped by both forms.
bool IsValueType(int32_t type) { return type >= MD_CHAR && type <= MD_ENUM; }

// The text of an MD_STRING element up to its first NUL.
std::string_view StringText(const void* element) {
  const std::string& text = *static_cast<const std::string*>(element);
  // The string may hold bytes after a NUL, which XML cannot carry; they are cut off here.
  return std::string_view(text.c_str(), std::strlen(text.c_str()));
}

}  // namespace

// output is used at once to bind out_, so it must not be null, unlike the other two pointers,
// which FindNestedClass tests before use.
CVexoXmlWriter::CVexoXmlWriter(CMetaDataManager* manager, CLogVexo* error_log, CXmlOutput* output)
    : manager_(manager), error_log_(error_log), output_(output), out_(output->Text()) {}

void CVexoXmlWriter::AppendTabs(int depth) { out_.append(static_cast<size_t>(std::clamp(depth, 0, kMaxTabs)), '\t'); }

void CVexoXmlWriter::AppendName(const char* name) { out_.append(name != nullptr ? name : ""); }

void CVexoXmlWriter::WriteHead(const char* encoding, const char* stylesheet) {
  out_.append("<?xml version=\"1.0\" encoding=\"");
  out_.append(encoding != nullptr && encoding[0] != '\0' ? encoding : "GB2312");
  out_.append("\"?>\r\n");
  if (stylesheet != nullptr && stylesheet[0] != '\0') {
    out_.append("<?xml-stylesheet type=\"text/xsl\" href=\"");
    XmlAppendEscaped(&out_, stylesheet);
    out_.append("\"?>\r\n");
  }
  output_->Flush();
}

void CVexoXmlWriter::WriteRoot(CMdClass* type, const void* record, int form) {
  if (form == 1) {
    WriteAttributeForm(0, nullptr, type, record);
    return;
  }
  out_.append("<");
  AppendName(type->GetName());
  out_.append(">\r\n");
  WriteElementForm(1, type, record);
  out_.append("</");
  AppendName(type->GetName());
  out_.append(">\r\n");
  output_->Flush();
}

void CVexoXmlWriter::AppendValue(const MdFieldDef& field, const void* element) {
  char number[kXmlNumberRoom];
  int length = 0;
  switch (field.type) {
    case MD_CHAR: length = XmlFormatInteger(MdLoad<int8_t>(element), number); break;
    // Only a byte of exactly 1 is true; a stored 2, read as uint8_t, is written as false.
    case MD_BOOL: out_.append(MdLoad<uint8_t>(element) == 1 ? "true" : "false"); return;
    case MD_SHORT: length = XmlFormatInteger(MdLoad<int16_t>(element), number); break;
    case MD_INT:
    case MD_LONG: length = XmlFormatInteger(MdLoad<int32_t>(element), number); break;
    case MD_FLOAT: length = XmlFormatFixed6(MdLoad<float>(element), number); break;
    case MD_DOUBLE: length = XmlFormatDouble(MdLoad<double>(element), number); break;
    case MD_TIME: length = XmlFormatDateTime(MdLoad<int32_t>(element), number); break;
    case MD_STRING: XmlAppendEscaped(&out_, StringText(element)); return;
    case MD_ENUM: out_.append(MdEnumValueToText(field.enum_def, MdLoad<int32_t>(element))); return;
    default: return;
  }
  out_.append(number, static_cast<size_t>(length));
}

void CVexoXmlWriter::WriteValueElement(int depth, const MdFieldDef& field, const void* element) {
  AppendTabs(depth);
  out_.append("<");
  AppendName(field.name);
  out_.append(">");
  AppendValue(field, element);
  out_.append("</");
  AppendName(field.name);
  out_.append(">\r\n");
  output_->Flush();
}

CMdClass* CVexoXmlWriter::FindNestedClass(const MdFieldDef& field, CMdClass* outer, bool attribute_form) {
  // Serves only the message: if the lookup leaves it null, the attribute form reports the package
  // as missing, otherwise the class.
  CMdPackage* package = nullptr;
  CMdClass* found = manager_ != nullptr ? manager_->FindNestedClass(outer, field, &package) : nullptr;
  if (found != nullptr || error_log_ == nullptr) return found;
  const char* type_name = field.type_name != nullptr ? field.type_name : "";
  if (!attribute_form) {
    error_log_->PrintfTagged(kErrorTag, "can't find md class: %s", type_name);
  } else if (package == nullptr) {
    error_log_->PrintfTagged(kErrorTag, "can't find refer package:%s", field.type_package);
  } else {
    error_log_->PrintfTagged(kErrorTag, "can't find md class: %s::%s", package->GetDef()->name, type_name);
  }
  return nullptr;
}

void CVexoXmlWriter::WriteAttributeForm(int depth, const MdFieldDef* field, CMdClass* type, const void* record) {
  const char* name = field != nullptr ? field->name : type->GetName();
  AppendTabs(depth);
  out_.append("<");
  AppendName(name);
  int count = 0;
  const MdFieldDef* fields = type->GetFields(&count);
  bool children = false;
  for (int i = 0; i < count; ++i) {
    const MdFieldDef& f = fields[i];
    // A char field with two or more elements is one text, while a plain single char is written as
    // a number. A char vector with fewer than two elements gives neither an attribute nor a child,
    // as both loops pass over it.
    const bool text = f.type == MD_CHAR && MdElementCount(f, record) >= 2;
    if (!text && HasChildElements(f)) {
      children = true;
      continue;
    }
    if (!text && !IsValueType(f.type)) continue;
    out_.append(" ");
    AppendName(f.name);
    out_.append(" = \"");
    if (text) {
      XmlAppendEscaped(&out_, MdTextView(f, record));
    } else {
      AppendValue(f, static_cast<const char*>(record) + f.offset);
    }
    out_.append("\"");
  }
  // Decided by the shape of the fields, not their contents: a record with an empty vector still
  // gets separate opening and closing tags.
  if (!children) {
    out_.append(" />\r\n");
    output_->Flush();
    return;
  }
  out_.append(">\r\n");
  output_->Flush();
  // Attributes must stand inside the opening tag, so the child elements need this second pass
  // after it is closed.
  for (int i = 0; i < count; ++i) {
    const MdFieldDef& f = fields[i];
    if (f.type != MD_CHAR && HasChildElements(f)) WriteAttributeChildren(depth + 1, f, type, record);
  }
  AppendTabs(depth);
  out_.append("</");
  AppendName(name);
  out_.append(">\r\n");
  output_->Flush();
}

void CVexoXmlWriter::WriteAttributeChildren(int depth, const MdFieldDef& field, CMdClass* type, const void* record) {
  if (field.type != MD_CLASS && !IsValueType(field.type)) return;
  const int32_t n = MdElementCount(field, record);
  CMdClass* nested = nullptr;
  for (int32_t i = 0; i < n; ++i) {
    const void* element = MdElementAt(field, const_cast<void*>(record), i);
    if (element == nullptr) continue;
    if (field.type != MD_CLASS) {
      WriteValueElement(depth, field, element);
      continue;
    }
    // Looked up at the first element, so an empty vector logs nothing. A failed lookup leaves
    // nested null and is repeated, and logged again, for each further element.
    if (nested == nullptr) nested = FindNestedClass(field, type, true);
    if (nested != nullptr) {
      WriteAttributeForm(depth, &field, nested, element);
      continue;
    }
    // An element whose type is unknown still keeps its place among its siblings, as an empty tag.
    AppendTabs(depth);
    out_.append("<");
    AppendName(field.name);
    out_.append(" />\r\n");
    output_->Flush();
  }
}

void CVexoXmlWriter::WriteElementForm(int depth, CMdClass* type, const void* record) {
  int count = 0;
  const MdFieldDef* fields = type->GetFields(&count);
  for (int i = 0; i < count; ++i) {
    const MdFieldDef& f = fields[i];
    const int32_t n = MdElementCount(f, record);
    // n comes from the record, so a char vector changes form with its length: '7' alone is written
    // as the number 55, but '7' and '8' together as the text 78.
    if (f.type == MD_CHAR && n >= 2) {
      AppendTabs(depth);
      out_.append("<");
      AppendName(f.name);
      out_.append(">");
      XmlAppendEscaped(&out_, MdTextView(f, record));
      out_.append("</");
      AppendName(f.name);
      out_.append(">\r\n");
      output_->Flush();
      continue;
    }
    if (f.type != MD_CLASS && !IsValueType(f.type)) continue;
    CMdClass* nested = nullptr;
    for (int32_t e = 0; e < n; ++e) {
      const void* element = MdElementAt(f, const_cast<void*>(record), e);
      if (element == nullptr) continue;
      if (f.type != MD_CLASS) {
        WriteValueElement(depth, f, element);
        continue;
      }
      if (nested == nullptr) nested = FindNestedClass(f, type, false);
      AppendTabs(depth);
      out_.append("<");
      AppendName(f.name);
      out_.append(">\r\n");
      if (nested != nullptr) WriteElementForm(depth + 1, nested, element);
      AppendTabs(depth);
      out_.append("</");
      AppendName(f.name);
      out_.append(">\r\n");
      output_->Flush();
    }
  }
}
