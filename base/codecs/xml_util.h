#pragma once
// One call per value for readers and writers of plain XML trees (TinyXML-2).
//
// Getters never change the output when the value is missing or not
// understood. Attribute getters answer the attribute's text and child getters
// the first child element of that name (also when it has no text), null when
// absent. Names and texts compare exactly, case-sensitive. Every getter that
// fills a caller's buffer keeps it terminated within its size.
//
// Builders answer the new element (or comment or declaration node), null when
// a parent or name is null. Text is linked into the new element before the
// element is appended at the end of the parent's children.

#include <tinyxml2.h>

#include <cstdint>
#include <string>

// One entry of an enumeration table; lookups take the first match.
struct XmlEnumEntry {
  int32_t value;
  const char* name;
};

// Attribute getters: "true" gives 1 and "false" 0 (any other text leaves the
// output); the first character; the leading decimal number (atoi) as 16 or
// 32 bits; the leading number (atof); a date and time (0 when it does not
// parse); the text itself; the value of the first table entry named so.
const char* XmlGetAttrBool(const tinyxml2::XMLElement* element, const char* name, uint8_t* output);
const char* XmlGetAttrChar(const tinyxml2::XMLElement* element, const char* name, char* output);
const char* XmlGetAttrShort(const tinyxml2::XMLElement* element, const char* name, int16_t* output);
const char* XmlGetAttrInt(const tinyxml2::XMLElement* element, const char* name, int32_t* output);
const char* XmlGetAttrUInt(const tinyxml2::XMLElement* element, const char* name, uint32_t* output);
const char* XmlGetAttrFloat(const tinyxml2::XMLElement* element, const char* name, float* output);
const char* XmlGetAttrDouble(const tinyxml2::XMLElement* element, const char* name, double* output);
const char* XmlGetAttrTime(const tinyxml2::XMLElement* element, const char* name, int32_t* output);
const char* XmlGetAttrString(const tinyxml2::XMLElement* element, const char* name, std::string* output);
// Copies at most size - 1 bytes of the text and a NUL into buffer.
const char* XmlGetAttrText(const tinyxml2::XMLElement* element, const char* name, char* buffer, int size);
const char* XmlGetAttrEnum(const tinyxml2::XMLElement* element, const char* name, const XmlEnumEntry* table, int count,
                           int32_t* output);

// The first child element named `name`, or null.
const tinyxml2::XMLElement* XmlGetChild(const tinyxml2::XMLElement* element, const char* name);

// Child getters: as the attribute getters, over the text of the first child
// element of that name.
const tinyxml2::XMLElement* XmlGetChildBool(const tinyxml2::XMLElement* element, const char* name, uint8_t* output);
const tinyxml2::XMLElement* XmlGetChildChar(const tinyxml2::XMLElement* element, const char* name, char* output);
const tinyxml2::XMLElement* XmlGetChildShort(const tinyxml2::XMLElement* element, const char* name, int16_t* output);
const tinyxml2::XMLElement* XmlGetChildInt(const tinyxml2::XMLElement* element, const char* name, int32_t* output);
const tinyxml2::XMLElement* XmlGetChildUInt(const tinyxml2::XMLElement* element, const char* name, uint32_t* output);
const tinyxml2::XMLElement* XmlGetChildFloat(const tinyxml2::XMLElement* element, const char* name, float* output);
const tinyxml2::XMLElement* XmlGetChildDouble(const tinyxml2::XMLElement* element, const char* name, double* output);
const tinyxml2::XMLElement* XmlGetChildTime(const tinyxml2::XMLElement* element, const char* name, int32_t* output);
const tinyxml2::XMLElement* XmlGetChildString(const tinyxml2::XMLElement* element, const char* name,
                                              std::string* output);
const tinyxml2::XMLElement* XmlGetChildText(const tinyxml2::XMLElement* element, const char* name, char* buffer,
                                            int size);
const tinyxml2::XMLElement* XmlGetChildEnum(const tinyxml2::XMLElement* element, const char* name,
                                            const XmlEnumEntry* table, int count, int32_t* output);

// Builders: an empty element; "%d"; the number with `decimals` decimals (0..
// 30); "true" or "false"; the text; the name of the table entry holding
// `value` (nothing added, null answered, when none does).
tinyxml2::XMLElement* XmlAddChild(tinyxml2::XMLNode* parent, const char* name);
tinyxml2::XMLElement* XmlAddChildInt(tinyxml2::XMLNode* parent, const char* name, int32_t value);
tinyxml2::XMLElement* XmlAddChildReal(tinyxml2::XMLNode* parent, const char* name, double value, int decimals);
tinyxml2::XMLElement* XmlAddChildBool(tinyxml2::XMLNode* parent, const char* name, bool value);
tinyxml2::XMLElement* XmlAddChildText(tinyxml2::XMLNode* parent, const char* name, const char* text);
tinyxml2::XMLElement* XmlAddChildEnum(tinyxml2::XMLNode* parent, const char* name, const XmlEnumEntry* table, int count,
                                      int32_t value);
// Appends a comment node holding `text`.
tinyxml2::XMLComment* XmlAddComment(tinyxml2::XMLNode* parent, const char* text);
// Appends <?xml version="..." encoding="..." standalone="..."?>; an empty or
// null encoding or standalone is left out.
tinyxml2::XMLDeclaration* XmlAddDeclaration(tinyxml2::XMLDocument* document, const char* version, const char* encoding,
                                            const char* standalone);
