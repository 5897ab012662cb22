/*
 * Carries out each operation on one path in a single call, holding nothing but path_ between
 * calls, so the methods can be called in any order. Buffered reads and writes go through
 * base::StdioFile with path_ as given, while sizes, times, CreateEmpty and folder making pass
 * FsPath() to system calls. Write chooses between writing in place and replacing through a
 * temporary file. The line lists are built on Write and ReadAll, and so fail exactly when those
 * do.
 */
#include "base/files/file_path.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "base/files/file_data.h"
#include "base/files/file_replace.h"
#include "base/files/stdio_file.h"
#include "base/text/gbk.h"
#include "base/text/text_split.h"
#include "base/time/system_time.h"
#include "platform/disk_calls.h"
#include "platform/path_normalize.h"
#include "platform/sys_calls.h"

namespace {

constexpr size_t kWritePiece = 16 * 1024;
constexpr size_t kReadPiece = 16 * 1024;
constexpr size_t kTextPiece = 8 * 1024;
constexpr size_t kFillPiece = 8 * 1024;

// Joins all lines in memory and makes one in-place Write, so an empty container leaves a file of 0
// bytes.
template <typename Container>
bool WriteLineContainer(const CFilePath& file, const Container& lines) {
  std::string text;
  for (const std::string& line : lines) {
    text += line;
    text += "\r\n";
  }
  return file.Write(text.data(), text.size(), false);
}

template <typename Container>
bool ReadLineContainer(const CFilePath& file, Container& lines) {
  lines.clear();
  std::vector<char> bytes;
  if (!file.ReadAll(bytes)) return false;
  std::vector<base::TextRange> ranges;
  base::SplitLines(bytes.data(), bytes.size(), ranges);
  // Inserting at end() serves all three containers: a vector or list appends, while a set takes
  // the position only as a hint, sorts and drops duplicates. The ranges point into `bytes`, so
  // each line is copied out before that buffer goes.
  for (const base::TextRange& range : ranges) lines.insert(lines.end(), std::string(range.begin, range.end));
  return true;
}

enum class Which { kCreate, kWrite, kAccess };

int32_t FileTime(const std::string& path, Which which) {
  struct statx st;
  const unsigned mask = which == Which::kCreate ? STATX_BTIME : which == Which::kWrite ? STATX_MTIME : STATX_ATIME;
  // statx can succeed without filling the field asked for, so the mask it returns is tested too.
  // Without that test a missing creation time would be converted as if it were real. Flags of 0
  // follow a link, so the times are those of its target.
  if (statx(AT_FDCWD, path.c_str(), 0, mask, &st) != 0 || (st.stx_mask & mask) == 0) return 0;
  const struct statx_timestamp& t = which == Which::kCreate  ? st.stx_btime
                                    : which == Which::kWrite ? st.stx_mtime
                                                             : st.stx_atime;
  struct timespec file_time = {};
  file_time.tv_sec = static_cast<time_t>(t.tv_sec);
  file_time.tv_nsec = t.tv_nsec;
  return base::FileTimeToLocalTime(file_time);
}

}  // namespace

CFilePath::CFilePath(const std::string& path) : path_(path) {}

std::string CFilePath::FsPath() const { return platform::NormalizePath(path_); }

bool CFilePath::CreateEmpty() const {
  const std::string path = FsPath();
  const platform::SysCalls& sys = platform::Sys();
  struct stat info {};
  // A failing lstat, as for a missing file, is no error here: the open below then creates the
  // file.
  if (platform::LstatPath(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode) && sys.unlink(path.c_str()) != 0) {
    return false;
  }
  const int fd = sys.open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
  return fd >= 0 && sys.close(fd) == 0;
}

// The number of bytes read is not reported: a 3-byte file read with a `count` of 16 still answers
// true. A caller who needs the length must get it another way.
bool CFilePath::ReadInto(void* buffer, uint64_t count) const {
  base::StdioFile file(path_, "rb");
  if (!file.IsOpen()) return false;
  bool error = false;
  file.Read(buffer, count, kReadPiece, &error);
  return !error;
}

bool CFilePath::ReadText(std::string& text) const {
  text.clear();
  base::StdioFile file(path_, "rb");
  if (!file.IsOpen()) return false;
  return file.ReadText(text, kTextPiece);
}

bool CFilePath::ReadAll(std::vector<char>& bytes) const { return base::LoadFileData(path_.c_str(), bytes); }

bool CFilePath::Write(const void* bytes, uint64_t count, bool safe) const {
  // Null is accepted with a count of 0, which empties the file.
  if (bytes == nullptr && count > 0) return false;
  if (safe) return base::ReplaceFileSafely(path_, bytes, count);
  base::StdioFile file(path_, "wb");
  if (!file.IsOpen()) return false;
  const bool written = file.WriteAll(bytes, count, kWritePiece);
  // Close comes first in the expression so that it runs even after a failed write. Its own result
  // matters because buffered bytes may reach the file only then.
  return file.Close() && written;
}

bool CFilePath::WriteAll(const std::vector<char>& bytes, bool safe) const {
  return Write(bytes.data(), bytes.size(), safe);
}

bool CFilePath::WriteCreatingDirs(const void* bytes, uint64_t count, bool safe) const {
  const std::string path = FsPath();
  for (size_t i = 0; i < path.size(); i += base::GbkCharLength(path.c_str() + i)) {
    // Each '/' ends one parent, made from the top down: "/a/b/c.xml" makes "/a", then "/a/b". The
    // test on i skips the root, and the last part has no '/' after it, so it is never made a
    // folder. A folder that exists already makes MakeDir fail harmlessly; one that is really
    // missing shows up as a failed Write.
    if (path[i] == '/' && i > 0) platform::MakeDir(path.substr(0, i).c_str(), 0777);
  }
  return Write(bytes, count, safe);
}

bool CFilePath::AppendAll(const void* bytes, uint64_t count) const {
  if (bytes == nullptr && count > 0) return false;
  base::StdioFile file(path_, "ab+");
  if (!file.IsOpen()) return false;
  const bool written = file.WriteAll(bytes, count, kWritePiece);
  return file.Close() && written;
}

bool CFilePath::Fill(unsigned char fill, uint64_t count) const {
  base::StdioFile file(path_, "ab+");
  if (!file.IsOpen()) return false;
  const bool written = file.WriteFill(fill, count, kFillPiece);
  return file.Close() && written;
}

bool CFilePath::WriteLines(const std::vector<std::string>& lines) const { return WriteLineContainer(*this, lines); }
bool CFilePath::WriteLines(const std::set<std::string>& lines) const { return WriteLineContainer(*this, lines); }
bool CFilePath::WriteLines(const std::list<std::string>& lines) const { return WriteLineContainer(*this, lines); }

bool CFilePath::ReadLines(std::vector<std::string>& lines) const { return ReadLineContainer(*this, lines); }
bool CFilePath::ReadLines(std::set<std::string>& lines) const { return ReadLineContainer(*this, lines); }
bool CFilePath::ReadLines(std::list<std::string>& lines) const { return ReadLineContainer(*this, lines); }

int64_t CFilePath::GetSize() const {
  // Non-blocking, so that opening a FIFO does not wait for a writer.
  const int fd = platform::OpenPath(FsPath().c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return -1;
  struct stat st;
  // A folder can be opened read-only, so it has to be turned away here by its type.
  const bool ok = fstat(fd, &st) == 0 && !S_ISDIR(st.st_mode);
  close(fd);
  return ok ? static_cast<int64_t>(st.st_size) : -1;
}

int32_t CFilePath::GetCreateTime() const { return FileTime(FsPath(), Which::kCreate); }
int32_t CFilePath::GetWriteTime() const { return FileTime(FsPath(), Which::kWrite); }
int32_t CFilePath::GetAccessTime() const { return FileTime(FsPath(), Which::kAccess); }

const char* CFilePath::FindSeparator(const char* text) {
  if (text == nullptr) return nullptr;
  // The second byte of a GBK character can be 0x5C, the code of '\', so the walk goes by whole
  // characters. For the bytes 81 5C 'a' 'b' '/' it looks at offsets 0, 2, 3 and 4 and returns
  // offset 4.
  for (const char* p = text; *p != '\0'; p += base::GbkCharLength(p)) {
    if (*p == '\\' || *p == '/') return p;
  }
  return nullptr;
}
