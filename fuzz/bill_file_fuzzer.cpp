// The bill-record table over any bytes as bill_record.dat: Open loads the
// live bills of the projects in ascending id order, and leaves a file of
// the same size holding the same rows, sorted by id, the trailing partial
// row untouched.

#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "tables/bill_file/tb_bill_record.h"

namespace {

std::string ReadAll(const std::string& path) {
  std::string bytes;
  FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return bytes;
  char buffer[65536];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof(buffer), file)) > 0) bytes.append(buffer, n);
  std::fclose(file);
  return bytes;
}

// Sorting the rows by their raw bytes makes the result independent of their order in the file, so
// two files compare equal exactly when they hold the same rows, each as many times. A trailing
// partial row is left out.
std::vector<std::string> SortedRows(const std::string& bytes) {
  std::vector<std::string> rows;
  for (size_t at = 0; at + sizeof(TB_BillRecord) <= bytes.size(); at += sizeof(TB_BillRecord)) {
    rows.push_back(bytes.substr(at, sizeof(TB_BillRecord)));
  }
  std::sort(rows.begin(), rows.end());
  return rows;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 20)) return 0;
  // A writable array, because mkstemp puts the chosen name in place of the X characters.
  char path[] = "/tmp/fuzz_bill_file_XXXXXX";
  const int fd = mkstemp(path);
  if (fd < 0) return 0;
  const bool written = write(fd, data, size) == static_cast<ssize_t>(size);
  close(fd);
  if (written) {
    const std::string before(reinterpret_cast<const char*>(data), size);
    CTBBillRecord table(nullptr);
    // Given out of order, so the id order checked below can't come from the order of the projects.
    std::vector<int32_t> projects = {3, 1, 2};
    zel_fuzz::Check(table.Open(path, &projects), "any file opens");
    std::vector<TB_BillRecord> loaded;
    table.GetAll(&loaded);
    zel_fuzz::Check(loaded.size() <= size / sizeof(TB_BillRecord), "no more bills than rows");
    for (size_t i = 0; i < loaded.size(); ++i) {
      zel_fuzz::Check(
          (loaded[i].entity_flag & FLAG_IS_DELETED) == 0 && loaded[i].project >= 1 && loaded[i].project <= 3,
          "only live bills of the projects load");
      // Equal ids are allowed, since arbitrary bytes may repeat an id.
      zel_fuzz::Check(i == 0 || loaded[i - 1].id <= loaded[i].id, "bills load in id order");
    }
    // Read while the table is still open, so this sees what Open itself left in the file, not
    // something written at closing.
    const std::string after = ReadAll(path);
    // The length of the whole rows: a file of two rows and 5 more bytes gives two rows' length,
    // and the compare below covers the last 5 bytes. The size is checked first, which keeps that
    // start position within `after`.
    const size_t whole = size / sizeof(TB_BillRecord) * sizeof(TB_BillRecord);
    zel_fuzz::Check(after.size() == size && after.compare(whole, std::string::npos, before, whole) == 0,
                    "the file keeps its size and its partial row");
    zel_fuzz::Check(SortedRows(after) == SortedRows(before), "the file keeps its rows");
  }
  std::remove(path);
  return 0;
}
