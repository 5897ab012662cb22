#pragma once
// Names derived from a table's path.

#include <string>

namespace zora {

// `path` with every '\' turned into '/', stepping over GBK double-byte
// characters (a trail byte may be a backslash).
std::string SlashPath(const char* path);
// The file-name part of `path` without folder and extension, cut to 63
// bytes.
std::string TableNameOf(const std::string& path);
// "<folder>/<name>_tmp<extension>" beside `path`.
std::string RebuildTempPath(const std::string& path);
// The table name as a header name: every byte that cannot stand in a name
// becomes '_', and a name that would start with a digit (or be empty) gets
// a leading '_', so the header stays readable whatever the file is called.
std::string HeaderNameOf(const std::string& name);
// Whether `name` is a name the header can carry (a letter or '_', then
// letters, digits and '_').
bool IsFieldName(const char* name);

}  // namespace zora
