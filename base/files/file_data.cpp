/*
 * Reads, writes and fills whole files through StdioFile, which moves the bytes in pieces of a
 * fixed size. The writing functions differ in the open mode and in whether the parent folder is
 * made first, and two shared helpers do their work. The reading functions differ in how they treat
 * a length that is not the expected one: some fail, others return what there is.
 */
#include "base/files/file_data.h"

#include <sys/stat.h>

#include <cstring>

#include "base/files/path_parts.h"
#include "base/files/stdio_file.h"
#include "platform/disk_calls.h"
#include "platform/path_normalize.h"

namespace base {
namespace {

constexpr size_t kPiece = 10240;
constexpr size_t kFillPiece = 8192;

void MakeParentFolder(const char* path) {
  const std::string normal = platform::NormalizePath(path);
  const size_t separator = LastSeparatorOf(normal);
  // Nothing is made for a bare name such as "a.txt", nor for "/a.txt", whose separator is at 0 and
  // whose folder is the root.
  if (separator != std::string::npos && separator > 0) platform::MakeDir(normal.substr(0, separator).c_str(), 0777);
}

bool WriteWithMode(const char* path, const void* bytes, int64_t count, const char* mode) {
  if (path == nullptr || bytes == nullptr) return false;
  StdioFile file(path, mode);
  if (!file.IsOpen()) return false;
  // The open has already emptied the file in "wb" mode, so a count of 0 or less has nothing left
  // to do and is a success.
  const bool written = count <= 0 || file.WriteAll(bytes, static_cast<uint64_t>(count), kPiece);
  // Close comes first in the expression so that it runs after a failed write too, and its own
  // failure counts.
  return file.Close() && written;
}

bool FillWithMode(const char* path, int64_t count, unsigned char fill, const char* mode) {
  if (path == nullptr) return false;
  StdioFile file(path, mode);
  if (!file.IsOpen()) return false;
  const bool written = count <= 0 || file.WriteFill(fill, static_cast<uint64_t>(count), kFillPiece);
  return file.Close() && written;
}

}  // namespace

int32_t FileSizeOf(const char* path) {
  if (path == nullptr) return 0;
  StdioFile file(path, "rb");
  if (!file.IsOpen() || fseeko(file.get(), 0, SEEK_END) != 0) return 0;
  const off_t end = ftello(file.get());
  // A length of 2147483647 is returned as it is; one byte more gives -1.
  return end > INT32_MAX ? -1 : static_cast<int32_t>(end);
}

bool LoadFileData(const char* path, std::vector<char>& bytes) {
  bytes.clear();
  if (path == nullptr) return false;
  StdioFile file(path, "rb");
  const int64_t length = file.IsOpen() ? file.Length() : -1;
  if (length < 0) return false;
  bytes.resize(static_cast<size_t>(length));
  bool error = false;
  // A file that shrank after its length was taken gives a short read, and the partial bytes are
  // dropped.
  if (file.Read(bytes.data(), bytes.size(), kPiece, &error) != bytes.size() || error) {
    bytes.clear();
    return false;
  }
  return true;
}

bool ReadFileInto(const char* path, void* buffer, int64_t maximum) {
  if (path == nullptr || buffer == nullptr || maximum <= 0) return false;
  StdioFile file(path, "rb");
  if (!file.IsOpen()) return false;
  bool error = false;
  // Reaching the end before `maximum` is no error, and the caller is not told how many bytes came.
  file.Read(buffer, static_cast<uint64_t>(maximum), kPiece, &error);
  return !error;
}

int64_t ReadFileRange(const std::string& path, std::vector<char>& bytes, int64_t offset, int64_t count) {
  bytes.clear();
  if (offset < 0 || count < 0) return 0;
  StdioFile file(path, "rb");
  const int64_t length = file.IsOpen() ? file.Length() : -1;
  // A file that did not open has length -1 and leaves here as well, since `offset` is not
  // negative.
  if (length - offset <= 0) return 0;
  // With length 25, offset 20 and count 100, the count becomes 5. Comparing with the remainder
  // avoids the overflow that offset + count could have.
  if (count == 0 || count > length - offset) count = length - offset;
  if (fseeko(file.get(), offset, SEEK_SET) != 0) return 0;
  bytes.resize(static_cast<size_t>(count));
  bool error = false;
  const uint64_t got = file.Read(bytes.data(), bytes.size(), kPiece, &error);
  bytes.resize(error ? 0 : static_cast<size_t>(got));
  return static_cast<int64_t>(bytes.size());
}

bool ReadFileText(const std::string& path, std::string& text) {
  text.clear();
  StdioFile file(path, "rb");
  if (!file.IsOpen()) return false;
  return file.ReadText(text, kPiece);
}

bool ReadFileExact(const std::string& path, void* buffer, int64_t length) {
  if (buffer == nullptr || length <= 0) return false;
  StdioFile file(path, "rb");
  // The length is compared before any read, so a mismatch leaves `buffer` untouched.
  if (!file.IsOpen() || file.Length() != length) return false;
  bool error = false;
  return file.Read(buffer, static_cast<uint64_t>(length), kPiece, &error) == static_cast<uint64_t>(length) && !error;
}

bool WriteFileData(const char* path, const void* bytes, int64_t count) {
  return WriteWithMode(path, bytes, count, "wb");
}

bool AppendFileData(const char* path, const void* bytes, int64_t count) {
  return WriteWithMode(path, bytes, count, "ab+");
}

bool WriteFileCreatingDir(const char* path, const void* bytes, int64_t count) {
  if (path == nullptr || bytes == nullptr) return false;
  // The result is not looked at: the folder may exist already, and the open that follows decides.
  MakeParentFolder(path);
  return WriteFileData(path, bytes, count);
}

bool CreateFilledFile(const char* path, int64_t count, unsigned char fill) {
  if (path == nullptr) return false;
  MakeParentFolder(path);
  return FillWithMode(path, count, fill, "wb");
}

bool AppendFilled(const char* path, int64_t count, unsigned char fill) {
  return FillWithMode(path, count, fill, "ab+");
}

}  // namespace base
