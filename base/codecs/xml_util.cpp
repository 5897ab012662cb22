/*
 * Reads typed values from tinyxml2 attributes and child elements, and appends typed children,
 * comments and declarations. A getter finds the raw text, passes it to the matching Read function
 * when both text and output exist, and returns the attribute text or the child, so callers can
 * tell a missing item from a present one. Element adders format their value and go through
 * AddWithText, which creates the nodes in the parent's own document; that document owns them.
 * Nothing is kept between calls.
 */
#include "base/codecs/xml_util.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/time/time_parse.h"

namespace base {
namespace {

using tinyxml2::XMLElement;

// The value readers shared by both getter families: each leaves the output
// alone when the text is null or not understood.
void ReadBool(const char* text, uint8_t* output) {
  // The match is exact: "True" or "1" changes nothing, so the caller's preset value stays as the
  // default.
  if (std::strcmp(text, "true") == 0) *output = 1;
  if (std::strcmp(text, "false") == 0) *output = 0;
}
// Takes the first byte; an empty text stores the terminator 0.
void ReadChar(const char* text, char* output) { *output = text[0]; }
// atoi without its undefined behaviour on overflow.
int32_t LeadingInt(const char* text) { return static_cast<int32_t>(std::strtoll(text, nullptr, 10)); }
// Keeps the low 16 bits without a range check: "70000" is stored as 4464.
void ReadShort(const char* text, int16_t* output) { *output = static_cast<int16_t>(LeadingInt(text)); }
// Parsing stops at the first character that does not fit: "12px" gives 12, and text without a
// leading number gives 0.
void ReadInt(const char* text, int32_t* output) { *output = LeadingInt(text); }
// The trip through a signed value loses no bits: "4294967295" becomes -1 and then 4294967295
// again.
void ReadUInt(const char* text, uint32_t* output) { *output = static_cast<uint32_t>(LeadingInt(text)); }
// strtod follows the C locale, so the accepted decimal point depends on the program's locale
// setting.
void ReadFloat(const char* text, float* output) { *output = static_cast<float>(std::strtod(text, nullptr)); }
void ReadDouble(const char* text, double* output) { *output = std::strtod(text, nullptr); }
void ReadTime(const char* text, int32_t* output) { *output = ParseDateTime(text); }
void ReadString(const char* text, std::string* output) { output->assign(text); }

// size counts the terminator: "hello" into 4 bytes gives "hel". The cut is made by bytes and can
// split a UTF-8 character. With a size below 1 nothing is written, not even a terminator.
void ReadText(const char* text, char* buffer, int size) {
  if (size < 1) return;
  size_t length = std::min(std::strlen(text), static_cast<size_t>(size - 1));
  std::memcpy(buffer, text, length);
  buffer[length] = '\0';
}

// The first entry with an equal name wins and entries with a null name are skipped. An unknown
// name, a null table or a count below 1 leaves the output alone.
void ReadEnum(const char* text, const XmlEnumEntry* table, int count, int32_t* output) {
  for (int i = 0; table != nullptr && i < count; ++i) {
    if (table[i].name != nullptr && std::strcmp(table[i].name, text) == 0) {
      *output = table[i].value;
      return;
    }
  }
}

// Null arguments give the same answer as a missing attribute.
const char* AttrText(const XMLElement* element, const char* name) {
  return element != nullptr && name != nullptr ? element->Attribute(name) : nullptr;
}

// Reads the attribute with `read` when it exists and output is given.
template <typename Output>
const char* GetAttr(const XMLElement* element, const char* name, void (*read)(const char*, Output*), Output* output) {
  // The text is returned even when output is null, so a getter can serve as a plain presence test.
  const char* text = AttrText(element, name);
  if (text != nullptr && output != nullptr) read(text, output);
  return text;
}

// Reads the first child's text with `read` when there is one.
template <typename Output>
const XMLElement* GetChild(const XMLElement* element, const char* name, void (*read)(const char*, Output*),
                           Output* output) {
  const XMLElement* child = XmlGetChild(element, name);
  // GetText gives null when the child is empty or does not begin with text; the output then stays
  // as it was, yet the child is still returned.
  const char* text = child != nullptr ? child->GetText() : nullptr;
  if (text != nullptr && output != nullptr) read(text, output);
  return child;
}

// Creates an element, gives it an optional text and appends it after the parent's last child. The
// parent may be the document itself. The checks come before any node is made, so a refusal leaves
// the document unchanged.
tinyxml2::XMLElement* AddWithText(tinyxml2::XMLNode* parent, const char* name, const char* text) {
  if (parent == nullptr || name == nullptr || parent->GetDocument() == nullptr) return nullptr;
  tinyxml2::XMLDocument* document = parent->GetDocument();
  // The node must come from the parent's document, because tinyxml2 does not link nodes across
  // documents.
  XMLElement* element = document->NewElement(name);
  // A null text adds no text node, while an empty string adds an empty one.
  if (text != nullptr) element->InsertEndChild(document->NewText(text));
  parent->InsertEndChild(element);
  return element;
}

}  // namespace
}  // namespace base

using base::GetAttr;
using base::GetChild;
using tinyxml2::XMLElement;

// The plain attribute getters differ just in their reader, whose pointer type also fixes the
// output type; a mismatch does not compile.
const char* XmlGetAttrBool(const XMLElement* element, const char* name, uint8_t* output) {
  return GetAttr(element, name, &base::ReadBool, output);
}
const char* XmlGetAttrChar(const XMLElement* element, const char* name, char* output) {
  return GetAttr(element, name, &base::ReadChar, output);
}
const char* XmlGetAttrShort(const XMLElement* element, const char* name, int16_t* output) {
  return GetAttr(element, name, &base::ReadShort, output);
}
const char* XmlGetAttrInt(const XMLElement* element, const char* name, int32_t* output) {
  return GetAttr(element, name, &base::ReadInt, output);
}
const char* XmlGetAttrUInt(const XMLElement* element, const char* name, uint32_t* output) {
  return GetAttr(element, name, &base::ReadUInt, output);
}
const char* XmlGetAttrFloat(const XMLElement* element, const char* name, float* output) {
  return GetAttr(element, name, &base::ReadFloat, output);
}
const char* XmlGetAttrDouble(const XMLElement* element, const char* name, double* output) {
  return GetAttr(element, name, &base::ReadDouble, output);
}
const char* XmlGetAttrTime(const XMLElement* element, const char* name, int32_t* output) {
  return GetAttr(element, name, &base::ReadTime, output);
}
const char* XmlGetAttrString(const XMLElement* element, const char* name, std::string* output) {
  return GetAttr(element, name, &base::ReadString, output);
}
// Written out because ReadText also needs the size, which does not fit the reader signature of
// GetAttr. The full text is returned, so a length of size or more tells the caller that the buffer
// holds a shortened copy.
const char* XmlGetAttrText(const XMLElement* element, const char* name, char* buffer, int size) {
  const char* text = base::AttrText(element, name);
  if (text != nullptr && buffer != nullptr) base::ReadText(text, buffer, size);
  return text;
}
// A non-null answer means that the attribute exists, not that its name was in the table; preset
// the output to a value outside the table to detect that.
const char* XmlGetAttrEnum(const XMLElement* element, const char* name, const XmlEnumEntry* table, int count,
                           int32_t* output) {
  const char* text = base::AttrText(element, name);
  if (text != nullptr && output != nullptr) base::ReadEnum(text, table, count, output);
  return text;
}

// Accepting a null element lets calls be nested: a missing outer child makes the inner lookup
// answer null too.
const XMLElement* XmlGetChild(const XMLElement* element, const char* name) {
  return element != nullptr && name != nullptr ? element->FirstChildElement(name) : nullptr;
}

// In this family a non-null answer proves that the child exists, not that a value was read.
const XMLElement* XmlGetChildBool(const XMLElement* element, const char* name, uint8_t* output) {
  return GetChild(element, name, &base::ReadBool, output);
}
const XMLElement* XmlGetChildChar(const XMLElement* element, const char* name, char* output) {
  return GetChild(element, name, &base::ReadChar, output);
}
const XMLElement* XmlGetChildShort(const XMLElement* element, const char* name, int16_t* output) {
  return GetChild(element, name, &base::ReadShort, output);
}
const XMLElement* XmlGetChildInt(const XMLElement* element, const char* name, int32_t* output) {
  return GetChild(element, name, &base::ReadInt, output);
}
const XMLElement* XmlGetChildUInt(const XMLElement* element, const char* name, uint32_t* output) {
  return GetChild(element, name, &base::ReadUInt, output);
}
const XMLElement* XmlGetChildFloat(const XMLElement* element, const char* name, float* output) {
  return GetChild(element, name, &base::ReadFloat, output);
}
const XMLElement* XmlGetChildDouble(const XMLElement* element, const char* name, double* output) {
  return GetChild(element, name, &base::ReadDouble, output);
}
const XMLElement* XmlGetChildTime(const XMLElement* element, const char* name, int32_t* output) {
  return GetChild(element, name, &base::ReadTime, output);
}
const XMLElement* XmlGetChildString(const XMLElement* element, const char* name, std::string* output) {
  return GetChild(element, name, &base::ReadString, output);
}
// The cut and terminator rules are those of ReadText. A child without text leaves the buffer
// untouched, so it should hold a valid string beforehand.
const XMLElement* XmlGetChildText(const XMLElement* element, const char* name, char* buffer, int size) {
  const XMLElement* child = XmlGetChild(element, name);
  const char* text = child != nullptr ? child->GetText() : nullptr;
  if (text != nullptr && buffer != nullptr) base::ReadText(text, buffer, size);
  return child;
}
const XMLElement* XmlGetChildEnum(const XMLElement* element, const char* name, const XmlEnumEntry* table, int count,
                                  int32_t* output) {
  const XMLElement* child = XmlGetChild(element, name);
  const char* text = child != nullptr ? child->GetText() : nullptr;
  if (text != nullptr && output != nullptr) base::ReadEnum(text, table, count, output);
  return child;
}

// Makes an element without text, ready to take children of its own.
XMLElement* XmlAddChild(tinyxml2::XMLNode* parent, const char* name) {
  return base::AddWithText(parent, name, nullptr);
}

XMLElement* XmlAddChildInt(tinyxml2::XMLNode* parent, const char* name, int32_t value) {
  // The longest value, -2147483648, needs 11 characters and a terminator.
  char text[16];
  std::snprintf(text, sizeof(text), "%d", value);
  return base::AddWithText(parent, name, text);
}

XMLElement* XmlAddChildReal(tinyxml2::XMLNode* parent, const char* name, double value, int decimals) {
  char text[64];
  // The clamp bounds the fraction: 30 decimals, the point and the terminator take 32 of the 64
  // bytes, leaving 32 for sign and integer digits. 2.5 with 3 decimals is written as 2.500.
  std::snprintf(text, sizeof(text), "%.*f", std::clamp(decimals, 0, 30), value);
  return base::AddWithText(parent, name, text);
}

XMLElement* XmlAddChildBool(tinyxml2::XMLNode* parent, const char* name, bool value) {
  // These are the exact words ReadBool understands, so a written value reads back.
  return base::AddWithText(parent, name, value ? "true" : "false");
}

XMLElement* XmlAddChildText(tinyxml2::XMLNode* parent, const char* name, const char* text) {
  // Null is turned into an empty string, so this adds a text node where XmlAddChild adds none.
  return base::AddWithText(parent, name, text != nullptr ? text : "");
}

// Looks up the name for a value, the reverse of ReadEnum. If two entries share a value, the first
// one with a name is written. A value without a name gives null and adds no element.
XMLElement* XmlAddChildEnum(tinyxml2::XMLNode* parent, const char* name, const XmlEnumEntry* table, int count,
                            int32_t value) {
  for (int i = 0; table != nullptr && i < count; ++i) {
    if (table[i].value == value && table[i].name != nullptr) return base::AddWithText(parent, name, table[i].name);
  }
  return nullptr;
}

// A null text still adds a comment, an empty one; a null parent adds nothing.
tinyxml2::XMLComment* XmlAddComment(tinyxml2::XMLNode* parent, const char* text) {
  if (parent == nullptr || parent->GetDocument() == nullptr) return nullptr;
  tinyxml2::XMLComment* comment = parent->GetDocument()->NewComment(text != nullptr ? text : "");
  parent->InsertEndChild(comment);
  return comment;
}

// Appends at the end of the document, so call it before adding the root element: XML allows a
// declaration only at the very start.
tinyxml2::XMLDeclaration* XmlAddDeclaration(tinyxml2::XMLDocument* document, const char* version, const char* encoding,
                                            const char* standalone) {
  if (document == nullptr) return nullptr;
  std::string text = "xml version=\"";
  // Null alone selects the default here; an empty version is kept as given, whereas an empty
  // encoding or standalone drops its part.
  text += version != nullptr ? version : "1.0";
  text += "\"";
  if (encoding != nullptr && encoding[0] != '\0') text += std::string(" encoding=\"") + encoding + "\"";
  if (standalone != nullptr && standalone[0] != '\0') text += std::string(" standalone=\"") + standalone + "\"";
  // The text carries no angle brackets or question marks, since tinyxml2 adds them when printing.
  // The three values are inserted as they are, so they must not contain double quotes.
  tinyxml2::XMLDeclaration* declaration = document->NewDeclaration(text.c_str());
  document->InsertEndChild(declaration);
  return declaration;
}
