#include "tables/bill_file/bill_record_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

#include "base/files/file_replace.h"
#include "base/system/huge_pages.h"
#include "platform/sys_calls.h"

namespace tables {
namespace {

static_assert(sizeof(TB_BillRecord) == kBillRecordSize);

bool IsDeleted(const TB_BillRecord& bill) { return (bill.entity_flag & FLAG_IS_DELETED) != 0; }

bool ById(const TB_BillRecord& a, const TB_BillRecord& b) { return a.id < b.id; }

int32_t IdAt(const char* row) {
  int32_t id;
  std::memcpy(&id, row + offsetof(TB_BillRecord, id), sizeof(id));
  return id;
}

int32_t LastModifyAt(const char* row) {
  int32_t modified;
  std::memcpy(&modified, row + offsetof(TB_BillRecord, t_last_modify), sizeof(modified));
  return modified;
}

// The file's bytes with its rows in ascending id order, equal ids in file
// order, and the bytes of a trailing partial row after them.
std::unique_ptr<char[]> SortedCopy(const char* bytes, size_t size) {
  const size_t count = size / kBillRecordSize;
  // Key: the id moved to unsigned order in the high half, the row index in
  // the low half, so one plain sort orders by id and then by position.
  std::vector<uint64_t> keys(count);
  for (size_t i = 0; i < count; ++i) {
    const uint32_t id = static_cast<uint32_t>(IdAt(bytes + i * kBillRecordSize)) ^ 0x80000000u;
    keys[i] = (static_cast<uint64_t>(id) << 32) | i;
  }
  std::sort(keys.begin(), keys.end());
  // Every byte is written below: no zero fill first.
  auto sorted = std::make_unique_for_overwrite<char[]>(size);
  for (size_t i = 0; i < count; ++i) {
    const size_t from = static_cast<size_t>(keys[i] & 0xFFFFFFFFu);
    std::memcpy(sorted.get() + i * kBillRecordSize, bytes + from * kBillRecordSize, kBillRecordSize);
  }
  std::memcpy(sorted.get() + count * kBillRecordSize, bytes + count * kBillRecordSize, size % kBillRecordSize);
  return sorted;
}

// Room in `out` for `count` more bills and for the bills recorded after the
// open as well (the first of them would otherwise copy a table of a million
// bills into a doubled one), the room advised to take huge pages: filling a
// million bills otherwise takes a page fault per 4 KiB, each dear on a
// virtual machine. Only the room the bills fill becomes resident.
void ReserveForOpen(size_t count, std::vector<TB_BillRecord>* out) {
  out->reserve(out->size() + count + count / 4 + 4096);
  base::AdviseHugePages(out->data() + out->size(), (out->capacity() - out->size()) * sizeof(TB_BillRecord));
}

void AppendMatching(const char* rows, size_t count, const std::vector<int32_t>& projects,
                    std::vector<TB_BillRecord>* out) {
  ReserveForOpen(count, out);
  for (size_t i = 0; i < count; ++i) {
    const char* row = rows + i * kBillRecordSize;
    int32_t flag, project;
    std::memcpy(&flag, row + offsetof(TB_BillRecord, entity_flag), sizeof(flag));
    std::memcpy(&project, row + offsetof(TB_BillRecord, project), sizeof(project));
    if ((flag & FLAG_IS_DELETED) != 0 || !std::binary_search(projects.begin(), projects.end(), project)) continue;
    TB_BillRecord record;
    std::memcpy(static_cast<void*>(&record), row, kBillRecordSize);
    out->push_back(record);
  }
}

// Rows read at a time where the file is read rather than mapped (368 KiB).
constexpr size_t kBlockRows = 4096;

// Reads `size` bytes at the file position; false on an error or a file
// that ends sooner.
bool ReadFully(int fd, void* into, size_t size) {
  char* at = static_cast<char*>(into);
  while (size > 0) {
    const ssize_t got = platform::Sys().read(fd, at, size);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    at += got;
    size -= static_cast<size_t>(got);
  }
  return true;
}

// Opens the file at `path` for reading and answers its number of whole
// rows in *count; -1 (errno set) when it cannot be opened, -2 when it
// cannot be sized.
int OpenRows(const std::string& path, size_t* count) {
  const platform::SysCalls& sys = platform::Sys();
  const int fd = sys.open(path.c_str(), O_RDONLY | O_CLOEXEC, 0);
  if (fd < 0) return -1;
  struct stat info {};
  if (sys.fstat(fd, &info) != 0 || info.st_size < 0) {
    sys.close(fd);
    return -2;
  }
  *count = static_cast<size_t>(info.st_size) / kBillRecordSize;
  return fd;
}

// Hands the `count` whole rows of the open file `fd` to `visit` in file
// order, a block at a time, read through one small buffer rather than
// mapped: a mapping of the whole file would stay resident beside what the
// caller makes of the rows.
BillFileVisit VisitRows(int fd, size_t count, const std::function<bool(const TB_BillRecord*, size_t)>& visit) {
  std::vector<TB_BillRecord> block(std::min(count, kBlockRows));
  for (size_t done = 0; done < count; done += block.size()) {
    block.resize(std::min(count - done, kBlockRows));
    if (!ReadFully(fd, block.data(), block.size() * kBillRecordSize)) return BillFileVisit::kFailed;
    if (!visit(block.data(), block.size())) return BillFileVisit::kStopped;
  }
  return BillFileVisit::kDone;
}

// Appends the matching rows of a block, each run of them in one copy;
// false, at the first row whose id is below the one before it (*previous).
bool AppendMatchingBlock(const TB_BillRecord* rows, size_t count, const std::vector<int32_t>& projects,
                         int64_t* previous, std::vector<TB_BillRecord>* out) {
  size_t run = 0;  // the first row of the current run of matching rows
  for (size_t i = 0; i < count; ++i) {
    const TB_BillRecord& bill = rows[i];
    if (bill.id < *previous) return false;
    *previous = bill.id;
    if (IsDeleted(bill) || !std::binary_search(projects.begin(), projects.end(), bill.project)) {
      out->insert(out->end(), rows + run, rows + i);
      run = i + 1;
    }
  }
  out->insert(out->end(), rows + run, rows + count);
  return true;
}

// The rows of a file out of id order: the file is first replaced safely by
// its rows sorted by id, then its matching rows are appended.
bool LoadOutOfOrderFile(const std::string& path, const std::vector<int32_t>& projects, std::vector<TB_BillRecord>* out,
                        int32_t* largest_id) {
  BillFileView file;
  if (!file.Open(path)) return false;
  const size_t count = file.count();
  std::unique_ptr<char[]> sorted = SortedCopy(file.bytes(), file.size());
  if (!base::ReplaceFileSafely(path, sorted.get(), file.size())) return false;
  *largest_id = count > 0 ? IdAt(sorted.get() + (count - 1) * kBillRecordSize) : 0;
  AppendMatching(sorted.get(), count, projects, out);
  return true;
}

}  // namespace

BillFileView::~BillFileView() {
  if (bytes_ != nullptr) platform::Sys().munmap(const_cast<char*>(bytes_), size_);
}

bool BillFileView::Open(const std::string& path) {
  const platform::SysCalls& sys = platform::Sys();
  const int fd = sys.open(path.c_str(), O_RDONLY | O_CLOEXEC, 0);
  if (fd < 0) return false;
  struct stat info {};
  bool mapped = sys.fstat(fd, &info) == 0 && info.st_size >= 0;
  const size_t size = mapped ? static_cast<size_t>(info.st_size) : 0;
  if (mapped && size > 0) {
    void* view = sys.mmap(nullptr, size, PROT_READ, MAP_SHARED | MAP_POPULATE, fd, 0);
    mapped = view != MAP_FAILED;
    if (mapped) {
      bytes_ = static_cast<const char*>(view);
      rows_ = static_cast<const TB_BillRecord*>(view);
      size_ = size;
      count_ = size / kBillRecordSize;
    }
  }
  sys.close(fd);
  return mapped;
}

bool BillFileView::IsReplayFile() const {
  if (tail_size() != 0) return false;
  for (size_t at = 0; at < count_; ++at) {
    if (IsDeleted(rows_[at]) || (at > 0 && rows_[at - 1].id >= rows_[at].id)) return false;
  }
  return true;
}

int64_t BillFileView::IndexOf(int32_t id) const {
  if (id > LastId()) return -1;  // most of a replay's bills are new
  size_t low = 0;
  size_t high = count_;
  while (low < high) {
    const size_t middle = low + (high - low) / 2;
    if (rows_[middle].id < id) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  return low < count_ && rows_[low].id == id ? static_cast<int64_t>(low) : -1;
}

bool LoadBillRecordFile(const std::string& path, const std::vector<int32_t>& projects, std::vector<TB_BillRecord>* out,
                        int32_t* largest_id) {
  size_t count = 0;
  const int fd = OpenRows(path, &count);
  if (fd < 0) return false;
  const size_t before = out->size();
  ReserveForOpen(count, out);
  int64_t previous = INT64_MIN;
  const BillFileVisit read = VisitRows(fd, count, [&](const TB_BillRecord* rows, size_t n) {
    return AppendMatchingBlock(rows, n, projects, &previous, out);
  });
  platform::Sys().close(fd);
  if (read == BillFileVisit::kDone) {
    *largest_id = count > 0 ? static_cast<int32_t>(previous) : 0;
    return true;
  }
  // A row out of id order (or a failed read): what was appended goes.
  out->erase(out->begin() + static_cast<std::ptrdiff_t>(before), out->end());
  return read == BillFileVisit::kStopped && LoadOutOfOrderFile(path, projects, out, largest_id);
}

bool ReadBillFile(const std::string& path, std::vector<TB_BillRecord>* bills) {
  bills->clear();
  BillFileView file;
  if (!file.Open(path)) return errno == ENOENT;
  // Room for a replay's additions as well: growing a vector of a million
  // bills later would copy all of them.
  const size_t rows = file.count();
  bills->reserve(rows + rows / 4 + 4096);
  for (size_t at = 0; at < rows; ++at) {
    // Deleted bills never reach the file the replay writes; an older file
    // may still hold some.
    if (!IsDeleted(file.row(at))) bills->push_back(file.row(at));
  }
  if (!std::is_sorted(bills->begin(), bills->end(), ById)) std::stable_sort(bills->begin(), bills->end(), ById);
  return true;
}

BillFileVisit VisitBillFileRows(const std::string& path,
                                const std::function<bool(const TB_BillRecord* rows, size_t count)>& visit) {
  size_t count = 0;
  const int fd = OpenRows(path, &count);
  if (fd == -1) return errno == ENOENT ? BillFileVisit::kMissing : BillFileVisit::kFailed;
  if (fd < 0) return BillFileVisit::kFailed;
  const BillFileVisit result = VisitRows(fd, count, visit);
  platform::Sys().close(fd);
  return result;
}

int32_t CountLiveBills(const std::string& path) {
  BillFileView file;
  if (!file.Open(path)) return 0;
  int32_t count = 0;
  for (size_t at = 0; at < file.count(); ++at) count += IsDeleted(file.row(at)) ? 0 : 1;
  return count;
}

bool ReadBillFileEnd(const std::string& path, BillFileEnd* end) {
  *end = BillFileEnd();
  const platform::SysCalls& sys = platform::Sys();
  const int fd = sys.open(path.c_str(), O_RDONLY | O_CLOEXEC, 0);
  if (fd < 0) return errno == ENOENT;
  struct stat info {};
  bool read = sys.fstat(fd, &info) == 0 && info.st_size >= 0;
  if (read) {
    end->exists = true;
    end->size = static_cast<uint64_t>(info.st_size);
    end->changed_seconds = info.st_mtim.tv_sec;
    end->changed_nanoseconds = info.st_mtim.tv_nsec;
    const uint64_t rows = end->size / kBillRecordSize;
    const uint64_t tail = end->size % kBillRecordSize;
    // The last whole row and the tail after it, read in one go.
    char bytes[2 * kBillRecordSize];
    const uint64_t from = rows > 0 ? (rows - 1) * kBillRecordSize : 0;
    const size_t count = static_cast<size_t>(end->size - from);
    read = count == 0 || sys.pread(fd, bytes, count, static_cast<off_t>(from)) == static_cast<ssize_t>(count);
    if (read && rows > 0) {
      end->last_id = IdAt(bytes);
      end->last_modified = LastModifyAt(bytes);
    }
    if (read) end->tail.assign(bytes + (count - tail), tail);
  }
  sys.close(fd);
  return read;
}

bool WriteBillFile(const std::string& path, const std::vector<TB_BillRecord>& bills) {
  return base::ReplaceFileSafely(path, bills.data(), bills.size() * kBillRecordSize);
}

}  // namespace tables
