#pragma once
// Carries the change journals of earlier logins into bill_record.dat, the
// only place that file is written after the set was made. Where the
// journals only change bills of the file and add bills after its last one,
// those rows are written in place and the file synced once
// (zel_user_replay_in_place.h, over the bill file module
// tables/bill_file/bill_record_file.h); otherwise the new file is built whole in
// memory and takes the old one's place through a safe replacement. A crash
// at any moment leaves a file that, with its journals still pending, the
// next replay completes; replaying a journal again gives the same file, so
// journals are retired only after the file holds them.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "biz_fa_src/user/journal/replayed_journals.h"
#include "md/accounting_db_def.h"
#include "md_model/md_def.h"
#include "tables/bill_file/bill_record_file.h"

class CHalcorRoot;

// What the replay of one or more journals applies to: the bills, ascending
// by id, each id once.
struct BillReplayContext {
  std::vector<TB_BillRecord>* bills = nullptr;
  int32_t highest_added = 0;  // the largest id an addition carried
  // The plan of the journal replayed (ReplayPlan::changes), null for none,
  // and how many of its changes were taken so far.
  const std::vector<PlannedChange>* plan = nullptr;
  size_t planned = 0;
};

// Applies one journalled change to the bills of `context` (a
// BillReplayContext): code 0 adds the TB_BillRecord (replacing a bill with
// the same id), 1 replaces the live bill with its id (none: ignored), 2
// flags the bills a DelEntity of bills lists as deleted (FLAG_IS_DELETED;
// the replay drops them before it writes); with a plan, each as the plan
// says (bill_replay::PlannedStore). False for other codes and records.
bool ReplayBillRecordAction(int ins_code, const MdClassDef* type, void* record, void* context);

// The bill file's reading, for the replay's callers.
using tables::ReadBillFile;

// What the replay found wrong with the bill file it started from.
enum class BillFileFault {
  kNone,
  // Bytes after the last whole row that no pending journal was writing
  // there: a file cut inside a row, or bytes that are no row after it. The
  // old file is kept beside it (kept_copy) and the new one holds every
  // whole row and the journals' changes. The journals retire at the next
  // login, so a file restored from a backup before it gets them too.
  kPartRow,
  // No bytes, or no file, where the set still counts bills the journals do
  // not hold (MissingBillsCheck). Nothing is written and no journal retires:
  // their bills (unwritten) go into the file once it holds bills again.
  kEmpty,
  kMissing,
};

struct BillFileFinding {
  BillFileFault fault = BillFileFault::kNone;
  size_t whole_rows = 0;                 // kPartRow: the live bills of the old file's whole rows
  size_t tail_bytes = 0;                 // kPartRow: the bytes after them
  std::string kept_copy;                 // kPartRow: where the old file's bytes are kept
  size_t journal_bills = 0;              // the live bills the journals give that the old file did not hold
  std::vector<TB_BillRecord> unwritten;  // kEmpty, kMissing: the journals' live bills
  std::string unreadable;                // a failed replay: the file it could not read
};

// Whether the set counts bills that `bills` lack: asked with the live bills
// the journals give over an empty or missing bill file.
using MissingBillsCheck = std::function<bool(const std::vector<TB_BillRecord>& bills)>;

// Handed the live bills the set holds once a replay has succeeded, ascending
// by id, in one or more blocks of `count` bills at `bills`: the bill file's,
// or beside an empty or missing file whose journals stay (BillFileFault
// kEmpty, kMissing), the journals' bills. The bills are valid during the
// call only. The replay walks every bill anyway; what the caller needs of
// them all it takes here instead of reading the file again.
using ReplayedBillsVisit = std::function<void(const TB_BillRecord* bills, size_t count)>;

// Applies the journals at `journals` in the given order to the bill file at
// `bill_path`, which then holds the live bills ascending by id (deleted ones
// dropped): in place where it can, else replaced safely; the changes that
// could not be read are added to *lost_lines, and *highest_added (when
// given) is raised to the largest id a journal added, deleted since or not.
// False when a journal or the file could not be read, or the file could
// not be written: it is then as it was (unless undoing a write in place
// failed too, see zel_user_replay_in_place.h), and the journals still
// replay to the same file, and finding->unreadable (when given) names the
// journal or bill file that could not be read (empty when a write failed).
// A file that does not hold what it should is handled as BillFileFault
// says, and told in *finding; `missing_bills` (when given) is asked about an
// empty or missing one. When it answers true, `replayed_bills` (when given)
// has been handed the bills (see ReplayedBillsVisit). With `plan` (whose
// journals are `journals`), each change is taken or passed over as planned
// (replayed_journals.h); a journal whose changes are not those planned is
// named in finding->unreadable and nothing is written.
bool ReplayJournals(CHalcorRoot* root, const std::string& bill_path, const std::vector<std::string>& journals,
                    int32_t* lost_lines, int32_t* highest_added = nullptr, const MissingBillsCheck& missing_bills = {},
                    BillFileFinding* finding = nullptr, const ReplayedBillsVisit& replayed_bills = {},
                    const ReplayPlan* plan = nullptr);

// Moves the journal at `journal` into `history_folder` (made when missing;
// a link in its place is replaced by a folder, never followed) under its
// own file name, or, where that is taken, the first free of
// RetiredJournalName's others: nothing there is ever replaced. One rename
// on the same file system; across file systems a copy that is checked to
// hold the same bytes before the journal is deleted. The history path, or
// "" when the journal was not moved (it then stays).
std::string RetireJournal(const std::string& journal, const std::string& history_folder);

// The name `number` (from 1) a journal named `name` may take in the history
// folder: its own, then "-<number>" before its ".act" ending
// ("00000007_x-2.act").
std::string RetiredJournalName(const std::string& name, int number);

// How many of RetiredJournalName's names a journal may take: its own, then
// "-2" up to "-99".
constexpr int kRetiredJournalNames = 99;

// RetireJournal for each of `journals` in the given order into
// `history_folder`, stopping at the first that cannot be retired: it and
// every later one stay and replay again next time. The history paths go to
// `retired`.
void RetireJournals(const std::vector<std::string>& journals, const std::string& history_folder,
                    std::vector<std::string>* retired);

// The whole replay of a login: ReplayJournals, then, only once the new file
// is in place, `held` (when given: what the file now holds is noted, see
// CChangeJournal::ReplayAndRetire) and RetireJournals into `history_folder`
// (none when it is empty). *highest_added, `missing_bills`, *finding,
// `replayed_bills` and `plan` as for ReplayJournals. False when the bill
// file was not rebuilt (every journal then stays); every journal stays too
// when the file was found damaged (see BillFileFault).
bool ReplayAndRetireJournals(CHalcorRoot* root, const std::string& bill_path, const std::vector<std::string>& journals,
                             const std::string& history_folder, int32_t* lost_lines, std::vector<std::string>* retired,
                             int32_t* highest_added = nullptr, const MissingBillsCheck& missing_bills = {},
                             BillFileFinding* finding = nullptr, const ReplayedBillsVisit& replayed_bills = {},
                             const ReplayPlan* plan = nullptr, const std::function<void()>& held = {});
