#pragma once
// File-system calls that take or give a path, for code outside the call
// table of sys_calls.h: each takes a GBK path, hands the system its disk form
// (disk_path.h) and answers as the system call it is named after. Names and
// paths that come back are GBK.

#include <dirent.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <cstdio>
#include <string>

namespace platform {

int MakeDir(const char* path, mode_t mode);
int RemoveDir(const char* path);
// As std::remove: a file or an empty folder.
int RemovePath(const char* path);
int UnlinkPath(const char* path);
int ChmodPath(const char* path, mode_t mode);
int StatPath(const char* path, struct stat* out);
int LstatPath(const char* path, struct stat* out);
int AccessPath(const char* path, int how);
int OpenPath(const char* path, int flags, mode_t mode = 0);
DIR* OpenDir(const char* path);
std::FILE* OpenStdFile(const char* path, const char* mode);

// The GBK text of an entry name that readdir gave.
std::string EntryName(const dirent& entry);

// The path with every link resolved, in GBK; empty on failure (errno set).
std::string ResolvedPath(const char* path);

// The working directory in GBK; empty on failure.
std::string CurrentDir();

}  // namespace platform
