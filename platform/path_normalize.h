#pragma once
// Paths arrive from stored texts with '\' separators; the file system wants
// '/'. GBK trail bytes can be 0x5C ('\'), so the scan steps over double-byte
// characters (a lead byte 0x81-0xFE takes the next byte with it).

#include <string>

namespace platform {

// Replaces every single-byte '\' in the NUL-terminated `path` with '/'.
void NormalizeSlashesInPlace(char* path);

// A copy of `path` with single-byte '\' replaced by '/'.
std::string NormalizePath(const std::string& path);

}  // namespace platform
