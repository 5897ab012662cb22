#pragma once
// The memory of a set's bill file: which bills the file held once, the
// largest bill id the set ever gave, and from both how each journalled
// change of a bill is taken. One object of the logged-in user owns it; the
// bill table asks it for the id of every new bill, the login's judgement
// asks it of every change a pending journal holds, and what a replay or a
// set-aside taught it is written into the record beside the file
// (bill_file_record.h), which travels with the file.
//
// Ids are given once. A new bill's id lies above every id the set's bill
// file ever held and every id a journal of the set names (waiting, set
// aside, or the newest retired): the largest id given only grows, in this
// process and in the record, whatever file the record describes.
//
// A bill is the same bill only by its id and its creation (t_create and
// create_by); its version is t_last_modify, which every change makes later
// than the one before. A journalled change is taken where the file lacks it
// and holds nothing later of that bill, and passed over where the file
// holds it, a later version, or the bill's deletion.
//
// What the file held once is read from the record where it is of this
// file: the same size and last row (a copy made without its times keeps
// them); its rows are taken as a replay wrote them only where the time of
// last change is the record's too. Else the file's own rows tell it: in a
// file a replay wrote (ids ascending), an id below the last row's that no
// row holds was there and was deleted, since bills are added in id order;
// the ids a set-aside journal added, which later ids passed over, are kept
// in the record as never held. A row whose id the set never gave is
// damaged and tells nothing.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "md/accounting_db_def.h"
#include "tables/bill_file/bill_file_record.h"

namespace tables {

class BillFileView;

// Which bills a bill file held once.
struct HeldBills {
  int64_t high = 0;                // every id at or below it, but those of `never`
  std::vector<BillIdRange> never;  // ascending and apart
  // The file's whole rows are a replay's (ids ascending, none deleted), as
  // its record says or a pass over them found.
  bool rows_in_order = false;
  bool HeldOnce(int32_t id) const;
  // Whether `id` is among `never`: a set-aside journal's.
  bool NeverHeld(int32_t id) const;
};

// How a journalled change of a bill stands against the bills there.
enum class BillChangeIs {
  kLacking,       // the file lacks it: taken
  kHeld,          // the file holds it or a later version: passed over
  kDeletedSince,  // the bill was there and is deleted: passed over
  kAnotherBill,   // its id names another bill there (another creation)
};

// Judges the change `code` (kTableChangeAdd, kTableChangeModify or
// kTableChangeDelete) of `bill` (a deletion: its id only) against
// `current`, the live bill with that id now (null: none), where `gone` says
// an earlier change of the same replay deleted that id, and `held` what the
// file held once.
BillChangeIs JudgeBillChange(int code, const TB_BillRecord& bill, const TB_BillRecord* current, bool gone,
                             const HeldBills& held);

// Whether two states of a bill are of the same bill.
bool SameBill(const TB_BillRecord& a, const TB_BillRecord& b);

class CBillFileMemory {
 public:
  CBillFileMemory() = default;
  CBillFileMemory(const CBillFileMemory&) = delete;
  CBillFileMemory& operator=(const CBillFileMemory&) = delete;

  // Reads the record beside the bill file at `bill_path` (none when it is
  // missing or unreadable) and whether it describes the file there now.
  // The largest id given keeps what this object gave before for the same
  // file, and takes the record's.
  void Load(const std::string& bill_path);
  // The record is of the file there now: its fingerprint, time of last
  // change aside, is the file's.
  bool Describes() const { return of_file_; }
  // The whole fingerprint is the file's, its time of last change included:
  // nothing wrote the file since the record was.
  bool Unchanged() const { return describes_; }
  // What the file held once is read from its rows (no record of it, or one
  // first written from its rows), not kept as the set gave its bills.
  bool HeldFromRows() const { return !of_file_ || !record_.highest_exact; }
  const std::string& bill_path() const { return bill_path_; }
  // The newest journal the file took or set aside, where the record is of
  // the file and knows it; 0 otherwise.
  int64_t LastJournal() const { return of_file_ ? record_.last_journal : 0; }
  // The newest journal the record names, whatever file it is of; false
  // where there is no record or it names none (an older build's).
  bool RecordedLastJournal(int64_t* last) const {
    *last = record_.last_journal;
    return has_record_ && record_.knows_last_journal;
  }

  // What the bill file `file` (mapped from bill_path()) held once, as this
  // header's opening says; remembered for the record's next writing. Its
  // rows whose id the set never gave go to *damaged (their indexes), when
  // given. Raise the ids given by those the pending journals name first.
  const HeldBills& LearnHeld(const BillFileView& file, std::vector<size_t>* damaged = nullptr);
  const HeldBills& held() const { return held_; }

  // Makes the ids up to `id` given.
  void RaiseIdFloor(int64_t id);
  // The newest journal the history holds at this login: the next record
  // written names it as taken, whether the file took its changes or this
  // login went on without them (a copy put back over newer files). Every
  // journal written after this login is numbered above it and goes on from
  // the file as it is.
  void SeeNewestRetired(int64_t number) { newest_retired_ = std::max(newest_retired_, number); }
  int32_t HighestGiven() const { return given_; }
  // The id of a new bill, one above every id given; 0 when none is left.
  int32_t NextBillId();

  // The record after a replay wrote the bill file: it held what it learned
  // (LearnHeld) and the bills `put` (ids), took journals up to `journal`.
  // False when it was not written (the next login reads the file's rows).
  bool NoteReplayed(const std::vector<int32_t>& put, int64_t journal);
  // The record after journals were set aside before the replay: the ids
  // `added` (ascending) their additions carry were never held, and the
  // newest of them is `journal`. The file is not changed.
  bool NoteSetAside(const std::vector<int32_t>& added, int64_t journal);
  // A login that replays nothing: the record describes the file again,
  // begun from its rows where it did not. False when it was not written.
  bool NoteFile();
  // The files of the set folder ending in ".act" that hold no change and
  // were named once: `present` replaces them. Where the record does not
  // describe the file it is begun from its rows.
  const std::vector<NamedNotJournal>& NamedNotJournals() const { return record_.not_journals; }
  bool NoteNotJournals(const std::vector<NamedNotJournal>& present);

 private:
  // Writes `record`, made for the file there now.
  bool Write(BillFileRecord record);
  // The record for the file there now, which is checked to be a replay's
  // (false when it is not): the record's where it is of the file, else
  // begun from the rows, keeping what holds of every file (the never-held
  // ids, the newest journal, the named files).
  bool FromRows(BillFileRecord* record) const;

  std::string bill_path_;
  BillFileRecord record_;
  bool has_record_ = false;
  bool of_file_ = false;    // the fingerprint is the file's, but perhaps its time
  bool describes_ = false;  // the whole fingerprint is the file's
  HeldBills held_;
  int32_t given_ = 0;
  int64_t newest_retired_ = 0;
};

}  // namespace tables
