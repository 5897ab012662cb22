#pragma once
// Where the running program lives (/proc/self/exe), also when asked from
// inside a loaded module.

#include <string>

namespace platform {

// Absolute path of the process's main program file; empty if unknown.
std::string ExecutablePath();

// Folder of ExecutablePath() with a trailing '/'; empty if unknown.
std::string ExecutableDir();

// A relative path resolved against ExecutableDir(); absolute paths unchanged.
std::string ResolveAgainstExeDir(const std::string& path);

}  // namespace platform
