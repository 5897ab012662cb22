#pragma once
// Field values from the texts of the XML form: how a record's field takes
// the (unescaped) text of its attribute or element. The XML engine reads
// every document through these, and the journal's own line reader through
// the same, so both fill a record alike.

#include <string_view>

#include "md_model/md_def.h"

// True for the fields the attribute form writes as attributes: neither a
// nested record nor a vector other than a text.
bool MdIsAttributeField(const MdFieldDef& field);
// Stores the value of `text` in the non-char scalar at `target`: numbers,
// booleans and times read from at most 255 bytes (floating-point numbers
// from kXmlNumberRoom), strings whole, enumerations by their texts.
void MdSetFieldText(const MdFieldDef& field, void* target, std::string_view text);
// Stores `text` in the char field `field` whose storage is `storage`: a
// text vector resized to it (a failed resize throws std::bad_alloc), a
// fixed text cut to its room and terminated, a single char as its number.
void MdSetCharText(const MdFieldDef& field, void* storage, std::string_view text);
// Applies one attribute's text to its field of the record at `record`:
// char fields only when the text is not empty, as the attribute form reads.
void MdSetAttributeText(const MdFieldDef& field, void* record, std::string_view text);
