#include "tables/bill_record_file.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "base/files/file_replace.h"
#include "base/mapped/map_file_reader.h"
#include "platform/sys_calls.h"

namespace tables {
namespace {

static_assert(sizeof(TB_BillRecord) == kBillRecordSize);

// Views are never smaller than 1 MiB; a file that needs more than one view
// is refused, as the rows must be held at once.
constexpr int32_t kMinViewSize = 0x100000;

int32_t IdAt(const char* row) {
  int32_t id;
  std::memcpy(&id, row + offsetof(TB_BillRecord, id), sizeof(id));
  return id;
}

bool IsSortedById(const char* rows, size_t count) {
  for (size_t i = 1; i < count; ++i) {
    if (IdAt(rows + i * kBillRecordSize) < IdAt(rows + (i - 1) * kBillRecordSize)) return false;
  }
  return true;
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

void AppendMatching(const char* rows, size_t count, const std::vector<int32_t>& projects,
                    std::vector<TB_BillRecord>* out) {
  out->reserve(out->size() + count);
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

}  // namespace

bool LoadBillRecordFile(const std::string& path, const std::vector<int32_t>& projects, std::vector<TB_BillRecord>* out,
                        int32_t* largest_id) {
  struct stat status = {};
  if (platform::Sys().stat_path(path.c_str(), &status) != 0) return false;
  *largest_id = 0;
  if (status.st_size == 0) return true;
  CMapFileReader reader(kMinViewSize);
  const int64_t mapped = reader.Open(path.c_str(), false, kBillRecordSize, 0, UINT32_MAX);
  if (mapped != status.st_size || reader.BlockCount() != 1) return false;
  const char* bytes = reader.FirstBlock()->begin;
  const size_t size = static_cast<size_t>(mapped);
  const size_t count = size / kBillRecordSize;
  std::unique_ptr<char[]> sorted;
  if (!IsSortedById(bytes, count)) {
    sorted = SortedCopy(bytes, size);
    if (!base::ReplaceFileSafely(path, sorted.get(), size)) return false;
    bytes = sorted.get();
  }
  if (count > 0) *largest_id = IdAt(bytes + (count - 1) * kBillRecordSize);
  AppendMatching(bytes, count, projects, out);
  return true;
}

}  // namespace tables
