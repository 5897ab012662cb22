// Names derived from a table's path.

#include "zora/table_names.h"

namespace zora {

namespace {

// Takes an unsigned char so that bytes from 0x80 up compare as large values and fail each range.
bool IsLetter(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool IsNameByte(unsigned char c) { return IsLetter(c) || (c >= '0' && c <= '9'); }

// Splits at the last '/': folder (with its '/'), stem and extension.
void SplitPath(const std::string& path, std::string* folder, std::string* stem, std::string* extension) {
  size_t slash = path.rfind('/');
  size_t file = slash == std::string::npos ? 0 : slash + 1;
  *folder = path.substr(0, file);
  // A dot before the file name belongs to a folder: "a.b/c" has its dot at 1 and its file at 4, so
  // the stem is "c" and the extension is empty.
  size_t dot = path.rfind('.');
  if (dot == std::string::npos || dot < file) dot = path.size();
  *stem = path.substr(file, dot - file);
  *extension = path.substr(dot);
}

}  // namespace

std::string SlashPath(const char* path) {
  std::string out(path);
  for (size_t i = 0; i < out.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(out[i]);
    // A lead byte takes the next byte with it unread. A lead byte at the very end has no trail
    // byte and stays as it is.
    if (c >= 0x81 && c <= 0xFE && i + 1 < out.size()) {
      ++i;
    } else if (c == '\\') {
      out[i] = '/';
    }
  }
  return out;
}

std::string TableNameOf(const std::string& path) {
  std::string folder, stem, extension;
  SplitPath(path, &folder, &stem, &extension);
  return stem.substr(0, 63);
}

std::string RebuildTempPath(const std::string& path) {
  std::string folder, stem, extension;
  SplitPath(path, &folder, &stem, &extension);
  // "data/item.txt" becomes "data/item_tmp.txt"; the folder keeps its '/', so nothing is put
  // between.
  return folder + stem + "_tmp" + extension;
}

std::string HeaderNameOf(const std::string& name) {
  std::string out = name;
  for (char& c : out) {
    if (!IsNameByte(static_cast<unsigned char>(c))) c = '_';
  }
  // Runs after the replacement: "2-a" is "2_a" by now and becomes "_2_a".
  if (out.empty() || !IsLetter(static_cast<unsigned char>(out[0]))) out.insert(out.begin(), '_');
  return out;
}

bool IsFieldName(const char* name) {
  // An empty name fails here too, since its first byte is the NUL.
  if (name == nullptr || !IsLetter(static_cast<unsigned char>(name[0]))) return false;
  for (const char* p = name; *p != '\0'; ++p) {
    if (!IsNameByte(static_cast<unsigned char>(*p))) return false;
  }
  return true;
}

}  // namespace zora
