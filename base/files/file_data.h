#pragma once
// The older whole-file functions: read a file or a part of it into a vector,
// a caller's buffer or a text; write, append and pre-fill files. Reads and
// writes go in pieces of 10240 bytes (8192 for the fill append). '\' in a
// path is taken as '/'. A read or write that moves fewer bytes than it
// should after the file opened is reported as a failure.

#include <cstdint>
#include <string>
#include <vector>

namespace base {

// The file's length; 0 when it cannot be opened, -1 when it does not fit
// 32 bits.
int32_t FileSizeOf(const char* path);

// Replaces `bytes` with the whole file. False (and `bytes` empty) when it
// cannot be opened or read to the length it had when opened; a file that
// grows meanwhile is read up to that length.
bool LoadFileData(const char* path, std::vector<char>& bytes);

// Reads the file from its start into `buffer`, up to `maximum` bytes or its
// end. False for a null argument, a maximum <= 0, a file that cannot be
// opened or a read error.
bool ReadFileInto(const char* path, void* buffer, int64_t maximum);

// Replaces `bytes` with up to `count` bytes from `offset` (count 0: up to
// the end) and returns how many were read; 0 for a negative argument, an
// offset at or past the end, a file that cannot be opened or a read error.
int64_t ReadFileRange(const std::string& path, std::vector<char>& bytes, int64_t offset, int64_t count);

// Replaces `text` with the file's bytes up to its first NUL. False when the
// file cannot be opened or a read fails.
bool ReadFileText(const std::string& path, std::string& text);

// Reads the whole file into `buffer` when its length is exactly `length`;
// false otherwise (nothing read) and for a null buffer or a length <= 0.
bool ReadFileExact(const std::string& path, void* buffer, int64_t length);

// Replaces the file with `count` bytes (a count <= 0 leaves it empty).
// False for a null argument, a file that cannot be opened or a failed write.
bool WriteFileData(const char* path, const void* bytes, int64_t count);

// Appends `count` bytes, creating the file when missing; false as for
// WriteFileData.
bool AppendFileData(const char* path, const void* bytes, int64_t count);

// Makes the folder before the last separator (one level, failure ignored),
// then WriteFileData.
bool WriteFileCreatingDir(const char* path, const void* bytes, int64_t count);

// Makes the folder before the last separator (one level, failure ignored),
// then replaces the file with `count` copies of `fill`. False when the file
// cannot be opened or a write fails.
bool CreateFilledFile(const char* path, int64_t count, unsigned char fill);

// Appends `count` copies of `fill`, creating the file when missing; false
// when it cannot be opened or a write fails.
bool AppendFilled(const char* path, int64_t count, unsigned char fill);

}  // namespace base
