#pragma once
// Pieces of a path text. Both '\' and '/' separate; GBK double-byte
// characters are stepped over, so a trail byte 0x5C is no separator.

#include <cstddef>
#include <string>

namespace base {

// Room that ModuleFolderInto needs, terminator included.
constexpr size_t kModuleFolderBufferSize = 260;

// Position of the last separator of `path`, or npos.
size_t LastSeparatorOf(const std::string& path);

// The part after the last separator; empty when there is none.
std::string FileNameOfPath(const std::string& path);
std::string FileNameOfPath(const char* path);

// The part before the last separator, without it; empty when there is none.
std::string FolderOfPath(const std::string& path);
std::string FolderOfPath(const char* path);

// The part after the last '.'; empty when there is no '.' or the last one
// lies before the last separator.
std::string ExtensionOfPath(const std::string& path);
std::string ExtensionOfPath(const char* path);

// The folder of the running program, without a trailing separator; empty
// when it cannot be found.
std::string ModuleFolder();

// Writes ModuleFolder() into `buffer` of kModuleFolderBufferSize bytes; an
// empty text when it does not fit.
void ModuleFolderInto(char* buffer);

// True when the extension of `path`, lower-cased, is one of txt, htm, html,
// cvs, xml, jou, log, ini, c, h, cpp, bat, js.
bool IsTextFile(const std::string& path);

}  // namespace base
