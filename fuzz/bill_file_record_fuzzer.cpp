// Any bytes as bill_record.taken: a record is read or refused, never half
// read, and one that reads is written back to bytes that read as the same
// record.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "fuzz/fuzz_check.h"
#include "tables/bill_file/bill_file_record.h"

namespace {

// Compares field by field. A field added to the record must be added here too, or its loss in
// writing or reading would go unnoticed.
bool SameRecord(const tables::BillFileRecord& a, const tables::BillFileRecord& b) {
  return a.file == b.file && a.highest_bill_id == b.highest_bill_id && a.highest_exact == b.highest_exact &&
         a.never_held == b.never_held && a.last_journal == b.last_journal && a.highest_given == b.highest_given &&
         a.not_journals == b.not_journals;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 16)) return 0;
  char folder[] = "/tmp/fuzz_bill_file_record_XXXXXX";
  if (mkdtemp(folder) == nullptr) return 0;
  const std::string path = tables::BillFileRecordPath(folder);
  FILE* file = std::fopen(path.c_str(), "wb");
  // An empty input counts as written, since 0 bytes asked equals 0 bytes done, so the empty file
  // is tried as well.
  const bool written = file != nullptr && std::fwrite(data, 1, size, file) == size;
  // Closed before the read below, because buffered bytes may reach the file only at closing.
  if (file != nullptr) std::fclose(file);
  tables::BillFileRecord record;
  if (written && tables::ReadBillFileRecord(path, &record)) {
    zel_fuzz::Check(tables::WriteBillFileRecord(path, record), "a record read is written back");
    tables::BillFileRecord again;
    zel_fuzz::Check(tables::ReadBillFileRecord(path, &again), "a record written reads");
    zel_fuzz::Check(SameRecord(record, again), "a record written reads as itself");
  } else {
    // The record must still equal a fresh one, so a reader that fills some fields and then refuses
    // is caught. When the file could not be written, the record was never touched and this holds
    // too.
    zel_fuzz::Check(SameRecord(record, tables::BillFileRecord()), "a refused record tells nothing");
  }
  // The file goes first, as rmdir removes only an empty folder.
  std::remove(path.c_str());
  rmdir(folder);
  return 0;
}
