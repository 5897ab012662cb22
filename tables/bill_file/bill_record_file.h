#pragma once
// bill_record.dat, the bill file of a finance set: no header, no trailer, a
// plain array of 92-byte TB_BillRecord rows in the machine's byte order (a
// trailing partial row is never read as a bill). This module is the only
// code that knows the row layout; it reads the file (through one read-only
// mapping, BillFileView, or a block of rows at a time where only a pass
// over the rows is needed), replaces it whole and updates it in place.
//
// Who writes what: opening the bill table may replace the file by its rows
// sorted by id. The journal replay writes files that hold live bills only,
// ids strictly ascending ("a replay's file"); it either replaces the file
// whole (WriteBillFile) or, when the journals only change rows the file
// holds and add bills after its last one, rewrites and appends rows in
// place (WriteBillRowsInPlace). Every write leaves, after a crash, either
// the old file or one that replaying the same journals again completes.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "md/accounting_db_def.h"

namespace tables {

// The size of one row of the file.
constexpr int32_t kBillRecordSize = 92;

// The file mapped read-only, its whole rows seen as bills. The mapping is
// shared: a row rewritten through the file shows here too.
class BillFileView {
 public:
  BillFileView() = default;
  BillFileView(const BillFileView&) = delete;
  BillFileView& operator=(const BillFileView&) = delete;
  ~BillFileView();

  // Maps the file at `path`; false when it is missing (errno ENOENT), cannot
  // be opened, sized or mapped. An empty file maps with no rows.
  bool Open(const std::string& path);

  size_t count() const { return count_; }
  const TB_BillRecord& row(size_t at) const { return rows_[at]; }
  // The bytes after the last whole row (0 to 91 of them).
  size_t tail_size() const { return size_ - count_ * kBillRecordSize; }
  // The file's bytes, rows and tail; null for an empty file.
  const char* bytes() const { return bytes_; }
  size_t size() const { return size_; }

  // True for a replay's file: whole rows only, none deleted, ids strictly
  // ascending.
  bool IsReplayFile() const;
  // The largest id of a replay's file, or INT64_MIN when it has no row.
  int64_t LastId() const { return count_ == 0 ? INT64_MIN : rows_[count_ - 1].id; }
  // The row holding `id` in a replay's file, or -1.
  int64_t IndexOf(int32_t id) const;

 private:
  const char* bytes_ = nullptr;
  const TB_BillRecord* rows_ = nullptr;
  size_t size_ = 0;
  size_t count_ = 0;
};

// Appends to `out`, in ascending id order, every row of the file at `path`
// that is not FLAG_IS_DELETED and whose project is in `projects`
// (ascending), and sets *largest_id to the largest id of the whole file (0
// when it holds no row). A file whose rows are out of id order is first
// replaced safely by its rows sorted by id (equal ids keep their order, a
// trailing partial row stays at the end), so a crash leaves the old file or
// the sorted one, never a mix. False, with `out` and the file unchanged, for
// a missing file, one that cannot be mapped, or a sorted copy that cannot
// be written.
bool LoadBillRecordFile(const std::string& path, const std::vector<int32_t>& projects, std::vector<TB_BillRecord>* out,
                        int32_t* largest_id);

// Reads the live bills of the file at `path` (a missing file holds none),
// sorted by id; deleted rows and a trailing partial row are dropped. The
// vector gets room for a quarter more bills besides. False when the file
// cannot be read.
bool ReadBillFile(const std::string& path, std::vector<TB_BillRecord>* bills);

// What VisitBillFileRows came to.
enum class BillFileVisit { kDone, kStopped, kMissing, kFailed };

// Hands the whole rows of the file at `path` (a trailing partial row is
// never read) to `visit` in file order, a block of rows at a time, read
// through one small buffer rather than mapped; `visit` answers false to
// stop (kStopped). kMissing for a missing file, kFailed for one that cannot
// be opened, sized or read.
BillFileVisit VisitBillFileRows(const std::string& path,
                                const std::function<bool(const TB_BillRecord* rows, size_t count)>& visit);

// The number of whole rows of the file at `path` that are not
// FLAG_IS_DELETED; 0 when it cannot be read.
int32_t CountLiveBills(const std::string& path);

// How the file at `path` ends: whether it exists, its size and time of last
// change, the id and t_last_modify of its last whole row and the bytes after
// that row (none, or the start of a row cut short, or bytes that are no row).
struct BillFileEnd {
  bool exists = false;
  uint64_t size = 0;
  int64_t changed_seconds = 0;  // time of last change
  int64_t changed_nanoseconds = 0;
  int64_t last_id = INT64_MIN;  // INT64_MIN when the file holds no whole row
  int64_t last_modified = 0;    // 0 when the file holds no whole row
  std::string tail;             // 0 to 91 bytes
};

// Reads how the file at `path` ends into *end (a missing file: `exists`
// false, the rest as constructed). False when it exists and cannot be
// opened, sized or read.
bool ReadBillFileEnd(const std::string& path, BillFileEnd* end);

// Replaces the file at `path` by `bills` through a safe replacement: a
// crash leaves the old file or the new one. False when it was not replaced.
bool WriteBillFile(const std::string& path, const std::vector<TB_BillRecord>& bills);

// One row to rewrite in place: its index and its new bill.
using BillRowRewrite = std::pair<size_t, TB_BillRecord>;

// Writes `rewrites` (ascending by index, each inside the file) over their
// rows of the replay's file `file` mapped from `path`, appends `appends`
// after its last row and syncs the file once. A write that fails (a full
// disk fails the appended rows first) is undone: the overwritten rows are
// put back from copies taken before, the file cut back to its old length.
// False when a write, the sync or the close failed, or `path` is a link
// (nothing is written through one); the file is then as it was unless
// undoing failed too, when it may hold some of the rewritten
// rows, the appended rows or the start of one (replaying the same journals
// again still completes it).
bool WriteBillRowsInPlace(const std::string& path, const BillFileView& file,
                          const std::vector<BillRowRewrite>& rewrites, const std::vector<TB_BillRecord>& appends);

}  // namespace tables
