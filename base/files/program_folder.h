#pragma once
// Where the programs write downloaded files: only inside the program folder.

#include <string>

namespace base {

// Writes to *full the absolute path of `local_path` ('\' taken as '/')
// inside `folder`, an existing folder. False, *full untouched, when
// `local_path` is empty, absolute or holds "..", or when the longest part of
// it that exists resolves, through symbolic links, outside the folder.
bool ResolveInFolder(const std::string& folder, const std::string& local_path, std::string* full);

}  // namespace base
