/*
 * Splits GBK path texts into folder, file name and extension. Folder and file name are both cut at
 * the index LastSeparatorOf finds, and the extension check relies on it too, so that one scan
 * decides what separates. The char pointer overloads turn null into an empty text and otherwise
 * hand on to the string ones.
 */
#include "base/files/path_parts.h"

#include <cstring>

#include "base/text/gbk.h"
#include "platform/exe_path.h"

namespace base {

size_t LastSeparatorOf(const std::string& path) {
  size_t last = std::string::npos;
  // Walks from the start because only that tells a GBK lead byte from a trail byte; a backward
  // search could stop inside a character.
  for (size_t i = 0; i < path.size(); i += GbkCharLength(path.c_str() + i)) {
    if (path[i] == '\\' || path[i] == '/') last = i;
  }
  return last;
}

std::string FileNameOfPath(const std::string& path) {
  const size_t separator = LastSeparatorOf(path);
  return separator == std::string::npos ? std::string() : path.substr(separator + 1);
}

std::string FileNameOfPath(const char* path) {
  return path == nullptr ? std::string() : FileNameOfPath(std::string(path));
}

std::string FolderOfPath(const std::string& path) {
  const size_t separator = LastSeparatorOf(path);
  return separator == std::string::npos ? std::string() : path.substr(0, separator);
}

std::string FolderOfPath(const char* path) { return path == nullptr ? std::string() : FolderOfPath(std::string(path)); }

std::string ExtensionOfPath(const std::string& path) {
  // A bytewise search is enough here: '.' is 0x2E, below the GBK trail bytes, which start at 0x40.
  const size_t dot = path.rfind('.');
  if (dot == std::string::npos) return std::string();
  const size_t separator = LastSeparatorOf(path);
  // In "dir.txt/file" the dot at 3 lies before the separator at 7, so there is no extension.
  if (separator != std::string::npos && dot < separator) return std::string();
  return path.substr(dot + 1);
}

std::string ExtensionOfPath(const char* path) {
  return path == nullptr ? std::string() : ExtensionOfPath(std::string(path));
}

std::string ModuleFolder() { return FolderOfPath(platform::ExecutablePath()); }

void ModuleFolderInto(char* buffer) {
  if (buffer == nullptr) return;
  const std::string folder = ModuleFolder();
  // A folder of 259 bytes still fits with its terminator; 260 or more give an empty text, not a
  // cut path.
  const size_t length = folder.size() < kModuleFolderBufferSize ? folder.size() : 0;
  memcpy(buffer, folder.data(), length);
  buffer[length] = '\0';
}

bool IsTextFile(const std::string& path) {
  static const char* const kExtensions[] = {"txt", "htm", "html", "cvs", "xml", "jou", "log",
                                            "ini", "c",   "h",    "cpp", "bat", "js"};
  std::string extension = ExtensionOfPath(path);
  for (char& c : extension) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  for (const char* known : kExtensions) {
    if (extension == known) return true;
  }
  return false;
}

}  // namespace base
