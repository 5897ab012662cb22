// The JSON writer: one field per line, nested records and arrays opening on
// a new line at the parent's indent, CR LF line ends.

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/files/file_replace.h"
#include "base/time/time_format.h"
#include "md_model/md_walk.h"
#include "metadata/codecs/json_text.h"
#include "metadata/codecs/md_json_codec.h"

namespace {

constexpr int kMaxIndent = 127;

std::string Indent(int depth) { return std::string(static_cast<size_t>(std::clamp(depth, 0, kMaxIndent)), '\t'); }

void AppendFormat(std::string* out, const char* format, double value) {
  char buffer[400];
  const int length = std::snprintf(buffer, sizeof(buffer), format, value);
  if (length > 0) out->append(buffer, static_cast<size_t>(std::min<int>(length, sizeof(buffer) - 1)));
}

// Infinity and NaN have no JSON number: they are written as the quoted
// words "inf", "-inf", "nan" and "-nan", which a float or double field
// reads back. False, nothing written, for a finite value.
bool AppendNonFinite(std::string* out, double value) {
  if (std::isfinite(value)) return false;
  out->append(std::signbit(value) ? "\"-" : "\"").append(std::isnan(value) ? "nan\"" : "inf\"");
  return true;
}

// A double field's text: "%f" when it reads back as the same value, else
// the shortest fixed-point text that does (a value with more than six
// decimals always keeps its ".").
void AppendDouble(std::string* out, double value) {
  if (AppendNonFinite(out, value)) return;
  char buffer[400];
  int length = std::snprintf(buffer, sizeof(buffer), "%f", value);
  if (std::strtod(buffer, nullptr) != value) {
    length =
        static_cast<int>(std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::fixed).ptr - buffer);
  }
  out->append(buffer, static_cast<size_t>(length));
}

// The text field (a fixed char array or a char vector) as one quoted line.
void WriteText(std::string* out, const std::string& indent, const MdFieldDef& field, const char* record) {
  out->append(indent).append("\"").append(field.name).append("\" : \"");
  metadata::JsonEscapeInto(MdTextView(field, record), out);
  out->append("\"");
}

}  // namespace

bool CMdJsonCodec::SaveFile(const char* path, const MdClassDef* type, const void* record, bool header) {
  return type != nullptr && SaveFileByName(path, type->name, record, header);
}

bool CMdJsonCodec::SaveFileByName(const char* path, const char* type_name, const void* record, bool header) {
  CMdClass* type = FindType(type_name);
  if (type == nullptr || record == nullptr || path == nullptr) return false;
  std::string text;
  if (header) {
    text.append("//---- package = ").append(type->GetPackage()->GetDef()->name).append("\r\n");
    text.append("//---- class   = ").append(type_name).append("\r\n");
  }
  text.append("{\r\n");
  WriteFields(&text, 1, type, record);
  text.append("\r\n}\r\n");
  return base::ReplaceFileSafely(path, text.data(), text.size());
}

void CMdJsonCodec::WriteFields(std::string* out, int depth, CMdClass* type, const void* record) {
  const std::string indent = Indent(depth);
  int count = 0;
  const MdFieldDef* fields = type->GetFields(&count);
  for (int f = 0; f < count; ++f) {
    const MdFieldDef& field = fields[f];
    if (f > 0) out->append(",\r\n");
    const char* bytes = static_cast<const char*>(record);
    if (MdIsText(field)) {
      WriteText(out, indent, field, bytes);
      continue;
    }
    out->append(indent).append("\"").append(field.name).append("\" : ");
    const bool many = MdIsVector(field) || field.count > 1;
    if (many) out->append("\r\n").append(indent).append("[");
    void* storage = const_cast<char*>(bytes);
    const int32_t n = MdElementCount(field, storage);
    for (int32_t i = 0; i < n; ++i) {
      if (i > 0) out->append(", ");
      WriteElement(out, depth, type, field, static_cast<const char*>(MdElementAt(field, storage, i)));
    }
    if (many) out->append("\r\n").append(indent).append("]");
  }
}

void CMdJsonCodec::WriteElement(std::string* out, int depth, CMdClass* owner, const MdFieldDef& field,
                                const char* element) {
  switch (field.type) {
    case MD_CHAR: out->append("\"").append(1, *element).append("\""); break;
    case MD_BOOL: out->append(MdLoad<uint8_t>(element) == 1 ? "true" : "false"); break;
    case MD_SHORT: out->append(std::to_string(MdLoad<int16_t>(element))); break;
    case MD_INT:
    case MD_LONG:
    case MD_ENUM: out->append(std::to_string(MdLoad<int32_t>(element))); break;
    case MD_FLOAT:
      if (!AppendNonFinite(out, MdLoad<float>(element))) AppendFormat(out, "%f", MdLoad<float>(element));
      break;
    case MD_DOUBLE: AppendDouble(out, MdLoad<double>(element)); break;
    case MD_TIME: out->append("\"").append(base::FormatDateTime(MdLoad<int32_t>(element), false)).append("\""); break;
    case MD_STRING:
      out->append("\"");
      metadata::JsonEscapeInto(*static_cast<const std::string*>(static_cast<const void*>(element)), out);
      out->append("\"");
      break;
    case MD_CLASS: {
      const std::string indent = Indent(depth);
      CMdClass* nested = manager_->FindNestedClass(owner, field, nullptr);
      if (nested == nullptr) std::printf("can't find md class: %s\n", field.type_name);
      out->append("\r\n").append(indent).append("{\r\n");
      if (nested != nullptr) WriteFields(out, depth + 1, nested, element);
      out->append("\r\n").append(indent).append("}");
      break;
    }
    default: break;
  }
}
