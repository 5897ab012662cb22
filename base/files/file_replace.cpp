/*
 * Each replacement runs in one order: CReplacementFile makes a temporary file, WriteFileAt fills
 * it, and a commit gives it its final name. A commit is reached only when every byte was written
 * and the descriptor closed without error.
 */
#include "base/files/file_replace.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "base/files/replacement_file.h"
#include "platform/sys_calls.h"

namespace base {
namespace {

bool WriteFully(int fd, const void* bytes, uint64_t count) {
  const char* p = static_cast<const char*>(bytes);
  while (count > 0) {
    const size_t piece = static_cast<size_t>(std::min<uint64_t>(count, 1 << 20));
    const ssize_t n = platform::Sys().write(fd, p, piece);
    // An interrupted call has written nothing and is repeated. A result of 0 counts as failure,
    // since retrying it could loop forever; a short write just moves `p` on.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    count -= static_cast<uint64_t>(n);
  }
  return true;
}

// Writes the temporary file, refusing a link put in its place since it was made.
bool WriteFileAt(const std::string& path, const void* bytes, uint64_t count) {
  const platform::SysCalls& sys = platform::Sys();
  // Without O_CREAT the temporary file must still exist, and the mode of 0 goes unused.
  const int fd = sys.open(path.c_str(), O_WRONLY | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0);
  if (fd < 0) return false;
  const bool written = WriteFully(fd, bytes, count);
  // close runs first so that a failed write does not leak the descriptor.
  return sys.close(fd) == 0 && written;
}

}  // namespace

bool ReplaceFileSafely(const std::string& path, const void* bytes, uint64_t count, mode_t new_mode) {
  if (bytes == nullptr && count > 0) return false;
  CReplacementFile file;
  return file.Create(path.c_str()) && WriteFileAt(file.TempPath(), bytes, count) && file.Commit(new_mode);
}

bool ReplaceFileUnsynced(const std::string& path, const void* bytes, uint64_t count) {
  if (bytes == nullptr && count > 0) return false;
  CReplacementFile file;
  return file.Create(path.c_str()) && WriteFileAt(file.TempPath(), bytes, count) && file.CommitUnsynced();
}

std::string WriteNewFileUnderFreeName(const std::function<std::string(int number)>& name_for, int tries,
                                      const void* bytes, uint64_t count) {
  if (tries < 1 || (bytes == nullptr && count > 0)) return "";
  CReplacementFile file;
  // The bytes are written once, before any final name is tried. If the first two names are taken,
  // the same temporary file goes on to name_for(3).
  if (!file.Create(name_for(1).c_str()) || !WriteFileAt(file.TempPath(), bytes, count)) return "";
  for (int number = 1; number <= tries; ++number) {
    const std::string path = name_for(number);
    switch (file.CommitNew(path)) {
      case CReplacementFile::NewCommit::kDone: return path;
      case CReplacementFile::NewCommit::kNameTaken: continue;
      case CReplacementFile::NewCommit::kFailed: return "";
      case CReplacementFile::NewCommit::kUnsynced:
        // Not kept safely: it goes, as the answer says.
        (void)platform::Sys().unlink(path.c_str());
        return "";
    }
  }
  return "";
}

mode_t NewFileModeFor(const void* bytes, uint64_t count) {
  static const unsigned char kElf[] = {0x7F, 'E', 'L', 'F'};
  const auto* head = static_cast<const unsigned char*>(bytes);
  if (head == nullptr) return 0666;
  // The length is tested before the bytes are compared, so a shorter buffer is not read past its
  // end.
  if (count >= sizeof(kElf) && std::memcmp(head, kElf, sizeof(kElf)) == 0) return 0777;
  return count >= 2 && head[0] == '#' && head[1] == '!' ? 0777 : 0666;
}

}  // namespace base
