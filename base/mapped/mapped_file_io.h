#pragma once
// System calls shared by the memory-mapped file classes (CMapFileWriter,
// CMapFileReader, CMemMapFile). Each mapped file has one holder at a time,
// in this process or any other: an exclusive flock on the file itself, held
// for as long as the descriptor stays open.

#include <cstddef>
#include <cstdint>

namespace base {

// The allocation granule, 64 KiB: every view starts at a multiple of it,
// which is a multiple of the page size on machines of 4, 16 and 64 KiB
// pages alike, so an offset in granules maps on any of them. The readers
// take their offsets in it and the writers' window arithmetic rounds to it.
inline constexpr uint64_t kMapGranule = 0x10000;

// Copies `path` into `out` (room for `size` bytes, terminator included) and
// turns every single-byte '\' into '/'; false (and `out` empty) when `path`
// is null, empty or does not fit.
bool CopyMapPath(const char* path, char* out, size_t size);

// Opens `path` with `flags` (O_CLOEXEC is added, and O_NOFOLLOW when the
// file is opened for writing: a link in its place is never written through;
// new files get mode 0666 less the umask) and takes the holder lock; the
// descriptor, or -1 with nothing left open when the open fails (ELOOP for
// such a link) or another holder has the file.
int OpenHeldFile(const char* path, int flags);

// Size in bytes of the open file; -1 when it cannot be read.
int64_t HeldFileSize(int fd);

// Extends the file, now `size` bytes long, by `length` bytes of `fill`,
// with disk blocks allocated so that writes through a mapping cannot fault
// for want of space; false on failure (the file may have grown in part).
bool ExtendHeldFile(int fd, int64_t size, int64_t length, unsigned char fill);

// Cuts the file to `size` bytes; false on failure.
bool TruncateHeldFile(int fd, int64_t size);

// Maps `length` bytes of the file from `offset` (a multiple of the page
// size), shared, for reading or also for writing; null on failure with
// errno set.
void* MapFileView(int fd, uint64_t offset, size_t length, bool writable);

// Faults in the pages of a writable view from byte `from` to its end, ready
// for writing, in one call (MADV_POPULATE_WRITE): an append into them then
// takes no page fault per page. Silently does nothing where the kernel
// lacks the call or cannot populate.
void PopulateForWriting(void* view, size_t length, size_t from);

// Unmaps a view made by MapFileView; a null view is ignored.
void UnmapFileView(void* view, size_t length);

// Closes a descriptor from OpenHeldFile, which releases the holder lock
// (the descriptor is gone even when close reports an error); -1 is ignored.
// False when close reported an error.
bool CloseHeldFile(int fd);

}  // namespace base
