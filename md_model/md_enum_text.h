#pragma once
// Enumeration values as text, shared by every text form of records.

#include <cstdint>
#include <string>
#include <string_view>

#include "md_model/md_def.h"

// The text of `value`. A bit set: the names of all items sharing a bit with
// the value, in by_value order, joined by " | ". Otherwise: the name of the
// item equal to the value (binary search when `sorted`, a scan from the
// first item when not). When nothing matches, or `def` is null: the decimal
// value ("0" for 0 in a bit set, since no item shares a bit with it).
std::string MdEnumValueToText(const MdEnumDef* def, int32_t value);

// The value of `text`: its words (maximal runs of ASCII letters, digits and
// '_') are looked up by name in byte order and the values found are ORed;
// an enumeration that is not a bit set looks up only the first word. When no
// word is found (or `def` is null): the decimal number at the start of the
// text, reading at most its first 31 bytes (leading blanks and a sign
// allowed, no digits give 0, the low 32 bits of an overlong number).
int32_t MdEnumTextToValue(const MdEnumDef* def, std::string_view text);

// The item named exactly `name` (bytewise), or null.
const MdEnumItem* MdEnumFindName(const MdEnumDef* def, std::string_view name);
