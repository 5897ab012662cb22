#pragma once
// The system calls of the file layer (mapped files, safe replacement, whole
// file reads and writes), reached through one table of function pointers so
// that tests can make any one of them fail. The table in force is the real
// calls unless a test installs another; production code never does.
//
// The real open opens files, never what only looks like one: unless a
// folder is asked for (O_DIRECTORY), it opens without waiting (a FIFO with
// no one at its other end would hold it for good) and refuses anything but
// a regular file (EISDIR for a folder, ENXIO for a FIFO, socket or device);
// the descriptor it answers then blocks as usual.

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>

namespace platform {

struct SysCalls {
  int (*open)(const char* path, int flags, mode_t mode);
  int (*close)(int fd);
  ssize_t (*read)(int fd, void* buffer, size_t count);
  ssize_t (*pread)(int fd, void* buffer, size_t count, off_t offset);
  ssize_t (*write)(int fd, const void* bytes, size_t count);
  ssize_t (*pwrite)(int fd, const void* bytes, size_t count, off_t offset);
  off_t (*lseek)(int fd, off_t offset, int whence);
  int (*fsync)(int fd);
  int (*fstat)(int fd, struct stat* out);
  int (*stat_path)(const char* path, struct stat* out);
  int (*fchmod)(int fd, mode_t mode);
  int (*rename)(const char* from, const char* to);
  // As rename, but never replaces what lies at `to`: -1 with EEXIST when
  // anything is there (renameat2 with RENAME_NOREPLACE; on a file system
  // without it, a file is linked to `to` and then unlinked at `from`, and
  // a folder renamed over an empty folder made at `to` for it).
  int (*rename_new)(const char* from, const char* to);
  int (*unlink)(const char* path);
  int (*mkostemp)(char* name_template, int flags);
  int (*ftruncate)(int fd, off_t size);
  // Answers an error number (0 on success) and leaves errno alone, as
  // posix_fallocate does.
  int (*fallocate)(int fd, off_t offset, off_t length);
  void* (*mmap)(void* address, size_t length, int protection, int flags, int fd, off_t offset);
  int (*munmap)(void* address, size_t length);
  int (*msync)(void* address, size_t length, int flags);
  int (*flock)(int fd, int operation);
};

// The table in force; valid for the life of the process.
const SysCalls& Sys();

// The real system calls.
const SysCalls& RealSysCalls();

// Puts `table` in force (null: the real calls again). The table must stay
// alive while it is in force. Meant for tests; calls already running finish
// with the table they started with.
void SetSysCalls(const SysCalls* table);

}  // namespace platform
