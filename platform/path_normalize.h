#pragma once
// Paths arrive from stored texts with '\' separators; the file system wants
// '/'. GBK trail bytes can be 0x5C ('\'), so the scan steps over double-byte
// characters (a lead byte 0x81-0xFE takes the next byte with it).

#include <string>

namespace platform {

// True when `c` starts a GBK double-byte character.
inline bool IsGbkLeadByte(unsigned char c) { return c >= 0x81 && c <= 0xFE; }

// True when `c` can be the second byte of a GBK double-byte character.
inline bool IsGbkTrailByte(unsigned char c) { return c >= 0x40 && c <= 0xFE && c != 0x7F; }

// Replaces every single-byte '\' in the NUL-terminated `path` with '/'.
void NormalizeSlashesInPlace(char* path);

// A copy of `path` with single-byte '\' replaced by '/'.
std::string NormalizePath(const std::string& path);

}  // namespace platform
