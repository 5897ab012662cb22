#pragma once
// The bytes of a text table file: reading its header, column line and
// record lines, splitting one record line into values, and the escapes of
// string values. All offsets are 32-bit: a table file is below 2 GiB.
//
// Escapes work byte by byte (a GBK trail byte that is a backslash is
// escaped like any other backslash), so writing and reading are exact
// inverses for every byte string.

#include <cstdint>
#include <vector>

#include "zora/zora_types.h"

// Reads a whole table text (the used part of a mapped file) and appends one
// entry per field line to `fields` and one per well-formed record line to
// `index`, in file order. A faulty header or column line, or a text that
// does not end with CR LF, empties both lists. A malformed record line is
// passed over: reading resumes after its first LF.
void ScanZORATableFile(const char* text, int32_t length, std::vector<ZORAFieldEntry>* fields,
                       std::vector<ZORAIndexEntry>* index);

// Empties `values`, then appends one slice per value of the record line
// `line` (`length` bytes up to and including its CR LF). With `unescape`
// each value's escapes are undone in the line's own bytes and the slice
// covers the unescaped bytes. Stops at the first fault, keeping the slices
// found; true when the line is well formed and ends with CR LF at `length`.
bool SplitZORARecordLine(char* line, int32_t length, std::vector<ZORAValueSlice>* values, bool unescape);

// Undoes the escapes of the NUL-terminated `text` into `out`, writing at
// most `capacity` bytes and no terminator; a backslash before any other
// byte is dropped with that byte, a final backslash ends the text. Answers
// the number of bytes written.
int32_t UnescapeZORAText(char* out, int32_t capacity, const char* text);

// The keyword of a field type ("bool" ... "memory"); "" for other codes.
const char* ZORATypeName(int32_t type);

// Copies [begin, end), at most capacity - 1 bytes, into `out` and
// terminates it (nothing when capacity < 1). Answers the bytes copied.
int32_t CopyTokenText(char* out, int32_t capacity, const char* begin, const char* end);

namespace zora {

// Escapes `length` bytes of `text` into `out`; goes on while fewer than
// capacity - 1 bytes are written (an escape pair begun at capacity - 2 is
// written whole), so it writes at most `capacity` bytes. No terminator.
// Answers the bytes written; *consumed (when not null) gets the input bytes
// taken.
int32_t EscapeBytes(const char* text, int32_t length, char* out, int32_t capacity, int32_t* consumed);

// The field line of `field` into `buffer` (at most capacity bytes, always
// terminated when capacity > 0); empty for a type outside 0..8. Answers
// buffer.
char* FormatFieldDecl(const ZORAFieldEntry& field, char* buffer, int32_t capacity);

// The value text of a fixed-type field (types 0..6) read from `bytes`, into
// `out` (128 bytes, terminated). Answers its length; -1 for other types.
int32_t FormatFixedValue(int32_t type, const void* bytes, char* out);

// Converts the `length` bytes of `text` into the field of `type` and `size`
// at `dest` (memcpy; a string gets min(length, size) bytes and zeros after
// them; a memory field is left alone).
void StoreValueText(int32_t type, int32_t size, const char* text, int32_t length, void* dest);

}  // namespace zora
