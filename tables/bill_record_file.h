#pragma once
// Reading bill_record.dat: no header, no trailer, a plain array of 92-byte
// TB_BillRecord rows (a trailing partial row is ignored and kept). The
// file is mapped, not read, and is left in ascending id order.

#include <cstdint>
#include <string>
#include <vector>

#include "md/accounting_db_def.h"

namespace tables {

constexpr int32_t kBillRecordSize = 92;

// Appends to `out`, in ascending id order, every row of the file at `path`
// that is not FLAG_IS_DELETED and whose project is in `projects`
// (ascending), and sets *largest_id to the largest id of the whole file (0
// when it holds no row). A file whose rows are out of id order is first
// replaced safely by its rows sorted by id (equal ids keep their order),
// so a crash leaves the old file or the sorted one, never a mix. False,
// with `out` and the file unchanged, for a missing file, one that cannot
// be mapped as one view, or a sorted copy that cannot be written.
bool LoadBillRecordFile(const std::string& path, const std::vector<int32_t>& projects, std::vector<TB_BillRecord>* out,
                        int32_t* largest_id);

}  // namespace tables
