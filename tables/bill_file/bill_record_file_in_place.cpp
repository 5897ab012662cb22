#include <fcntl.h>

#include "platform/sys_calls.h"
#include "tables/bill_file/bill_record_file.h"

namespace tables {
namespace {

bool WriteAll(int fd, const void* bytes, size_t count, off_t offset) {
  const char* from = static_cast<const char*>(bytes);
  while (count > 0) {
    const ssize_t written = platform::Sys().pwrite(fd, from, count, offset);
    if (written <= 0) return false;
    from += written;
    count -= static_cast<size_t>(written);
    offset += written;
  }
  return true;
}

off_t OffsetOf(size_t row) { return static_cast<off_t>(row * kBillRecordSize); }

// Puts the overwritten rows back and cuts what was appended, so a failed
// write leaves the file as it was; false when that failed too.
bool Undo(int fd, const std::vector<BillRowRewrite>& originals, size_t rows) {
  bool undone = platform::Sys().ftruncate(fd, OffsetOf(rows)) == 0;
  for (const auto& [at, bill] : originals) undone = WriteAll(fd, &bill, kBillRecordSize, OffsetOf(at)) && undone;
  return platform::Sys().fsync(fd) == 0 && undone;
}

}  // namespace

bool WriteBillRowsInPlace(const std::string& path, const BillFileView& file,
                          const std::vector<BillRowRewrite>& rewrites, const std::vector<TB_BillRecord>& appends) {
  if (rewrites.empty() && appends.empty()) return true;
  const platform::SysCalls& sys = platform::Sys();
  // Never through a link: a bill file that is one fails here, and the
  // caller's safe replacement puts a file of the set's own in its place.
  const int fd = sys.open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC, 0);
  if (fd < 0) return false;
  // The view follows the file, so the rows to put back are copied first.
  std::vector<BillRowRewrite> originals;
  originals.reserve(rewrites.size());
  for (const auto& rewrite : rewrites) originals.emplace_back(rewrite.first, file.row(rewrite.first));
  bool written = true;
  for (const auto& [at, bill] : rewrites) written = written && WriteAll(fd, &bill, kBillRecordSize, OffsetOf(at));
  written = written &&
            (appends.empty() || WriteAll(fd, appends.data(), appends.size() * kBillRecordSize, OffsetOf(file.count())));
  written = written && sys.fsync(fd) == 0;
  if (!written) Undo(fd, originals, file.count());
  return sys.close(fd) == 0 && written;
}

}  // namespace tables
