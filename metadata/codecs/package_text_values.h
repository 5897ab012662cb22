#pragma once
// The value texts of the package text form: every field value travels as a
// quoted string. These turn one element of a field into its text and store
// the strings gathered for a field back into it.
//
// Escapes work on bytes, as the lexer does: a backslash that is the second
// byte of a double-byte character is escaped like any other, so a written
// text reads back byte for byte.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "md_model/md_def.h"

namespace metadata {

// Appends `bytes` to `out` with TAB, LF, CR, '"' and '\\' written as "\t",
// "\n", "\r", "\"" and "\\\\"; every other byte as it stands.
void PackageTextEscapeInto(std::string_view bytes, std::string* out);

// The bytes between the quotes of the string token `quoted` with its escapes
// undone (a backslash before n, r, t gives LF, CR, TAB, before any other byte
// that byte), at most `limit` of them. A token shorter than two bytes gives
// an empty text.
std::string PackageTextUnescape(std::string_view quoted, size_t limit);

// The text of the enumeration value `value`: with bit flags the names of
// every item sharing a bit with it joined by " | ", else the name of the item
// with that value; the number when no name fits (0 of a bit set included).
std::string PackageTextEnumName(const MdEnumDef* def, int32_t value);

// The value of an enumeration text: the items named by the text's runs of
// letters, digits and '_' (only the first run without bit flags) or'ed
// together; when none names an item, the leading number of the text.
int32_t PackageTextEnumValue(const MdEnumDef* def, const char* text);

// The text of one element at `element` of a field of `field`'s type, as it
// goes between the quotes: a char or a number in decimal, "true" or "false",
// a float or double with "%f", a time as "YYYY-MM-DD hh:mm:ss" (a negative
// one as "1900-01-00 00:00:00"), an enumeration by its names, a string
// escaped. Empty for a record. Fixed texts and char vectors are written
// whole by the writer, not element by element.
std::string PackageTextValue(const MdFieldDef& field, const void* element);

// Stores the quoted string tokens `strings` (in text order) into `field` at
// `address` (the field's storage): a char vector takes the first string, a
// fixed text the first string cut to its width minus one and terminated, a
// single char the number of the first string; another vector gets one
// element per string appended; any other field takes string i into element
// i for i below its count. Records are not stored here.
void StorePackageTextStrings(const MdFieldDef& field, char* address, const std::vector<std::string_view>& strings);

}  // namespace metadata
