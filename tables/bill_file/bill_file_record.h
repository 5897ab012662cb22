#pragma once
// What a set keeps beside bill_record.dat about that file: "bill_record.taken",
// a few lines of text written when the set is made and after each replay. It travels with the bill
// file (a copy of the set folder put back brings it back with it) and is
// only believed for the file it describes: it names the file's size, its
// time of last change to the nanosecond and its last row, and a record
// whose file is not the one there now (a bill file put back alone, a crash
// between the two writes) tells nothing of it. The file's own 92-byte rows
// stay as they are; this record only adds what the rows cannot tell.
//
// It says:
// - the largest bill id the file has ever held, a bill deleted since
//   included: a journal that adds a bill at or below it that the file lacks
//   would bring back a deleted bill. It is exact where the records reach
//   back to the set's making; a record begun from the rows of a file that
//   had none knows only the largest id the file then held, and an addition
//   above it may be of a bill deleted before;
// - the ids at or below it the file never held: those of journals set
//   aside, whose bills a later journal's ids passed over;
// - the number of the newest journal the file took or set aside (0 when
//   unknown);
// - the largest bill id the set ever gave, which only grows: the record
//   keeps it whatever file it describes (bill_file_memory.h);
// - which files of the set folder ending in ".act" that hold no change were
//   named in the error log already, so each is named once.
//
// Missing or unreadable, there is no record; a replay writes it anew.

#include <cstdint>
#include <string>
#include <vector>

namespace tables {

// The file a record describes, as the disk shows it.
struct BillFileFingerprint {
  bool exists = false;
  uint64_t size = 0;
  int64_t changed_seconds = 0;      // time of last change
  int64_t changed_nanoseconds = 0;  //
  int64_t last_id = 0;              // the last whole row's id and t_last_modify, 0 without one
  int64_t last_modified = 0;

  bool operator==(const BillFileFingerprint&) const = default;
};

// Reads the fingerprint of the bill file at `path` (a missing one: `exists`
// false). False when it cannot be read.
bool FingerprintBillFile(const std::string& path, BillFileFingerprint* fingerprint);

// A file ending in ".act" that holds no change, as it was when it was named.
struct NamedNotJournal {
  std::string name;  // no folder
  uint64_t size = 0;
  int64_t changed_nanoseconds = 0;  // since the epoch

  bool operator==(const NamedNotJournal&) const = default;
};

// A run of bill ids, both ends included.
struct BillIdRange {
  int32_t first = 0;
  int32_t last = 0;

  bool operator==(const BillIdRange&) const = default;
};

struct BillFileRecord {
  BillFileFingerprint file;
  int32_t highest_bill_id = 0;
  bool highest_exact = false;           // every id ever added is at or below it
  std::vector<BillIdRange> never_held;  // ascending, apart, each at or below highest_bill_id
  int64_t last_journal = 0;             // 0: none
  bool knows_last_journal = false;      // the record names it (records of older builds do not)
  int32_t highest_given = 0;
  std::vector<NamedNotJournal> not_journals;
};

// The record's path in the set folder `folder`.
std::string BillFileRecordPath(const std::string& folder);

// Reads the record at `path`; false when it is missing or is not one (a
// regular file only: nothing else in its place is opened).
bool ReadBillFileRecord(const std::string& path, BillFileRecord* record);

// Replaces the record at `path` safely (a link in its place is replaced,
// never followed); false when it was not written.
bool WriteBillFileRecord(const std::string& path, const BillFileRecord& record);

// Writes, beside a new set's empty bill file at `bill_path`, its record:
// no bill was ever added. False when it was not written.
bool WriteNewSetBillFileRecord(const std::string& bill_path);

}  // namespace tables
