#pragma once
// What each pending journal would do to the bill file a login is about to
// replay it into, judged before anything is replayed. A journal whose
// changes the file already holds, some of them changed further since (a
// copy of a retired journal put back, under any name), would undo those
// later changes: it is set aside. One the file lacks is replayed. Where
// the file cannot tell, nothing is replayed in silence: the person is asked.
//
// The judgement is the bill file's: its own rows, and what its record
// (bill_file_record.h) adds where that record describes this very file.
// What the history folder holds is no evidence of what the file holds (a
// copy of the set put back over the folder leaves the history newer than
// the file); it is looked at only where the file cannot tell, and then only
// to ask rather than replay.
//
// Journals are judged in replay order, each against the file as the
// journals before it that will be replayed leave it. A version of a bill
// that a later pending journal gives, or a deletion it makes, is the
// batch's own and tells nothing of age: a replay killed part-way, or a
// file rebuilt before its journals were retired, holds such versions.

#include <cstdint>
#include <string>
#include <vector>

class CHalcorRoot;
namespace tables {
struct BillFileRecord;
}

enum class JournalVerdict {
  kReplay,     // the file lacks some of its changes, or replaying it changes nothing
  kAlreadyIn,  // the file holds each change, some in a later version or deleted since
  kAsk,        // the file cannot tell, or the journal follows changes the file lacks
  kNoJournal,  // no line of it reads as a change, and its name is none a journal takes
};

// Why a journal is kAsk.
enum class AskReason {
  kNone,
  kAfterTheSet,   // its number is above the last one the set gave out, as is a retired one's:
                  // the set's files were put back from a copy older than the history
  kUnknownBills,  // it changes bills the file never held
  kPartlyIn,      // the file holds some of its changes, or later versions, and lacks others
  kMaybeDeleted,  // it only adds bills the file lacks, and the history holds a copy of it
};

struct JournalJudgement {
  std::string path;
  JournalVerdict verdict = JournalVerdict::kReplay;
  AskReason reason = AskReason::kNone;
  int64_t number = -1;       // its action number; -1 when its name has none
  size_t held = 0;           // changes the file holds as they are (or that change nothing)
  size_t later = 0;          // changes the file holds a later version of, deletions since among them
  size_t missing = 0;        // changes the file lacks
  size_t maybe_deleted = 0;  // additions the file lacks that it may have held and lost to a deletion
  size_t unknown = 0;        // changes of bills the file never held
};

// What the judgement reads besides the journals.
struct JournalJudgeInput {
  std::string bill_path;
  const tables::BillFileRecord* record = nullptr;  // the bill file's record; null when there is none
  std::string name_format;                         // the journal name format; "" when unknown
  std::string folder;                              // the set folder
  std::string history;                             // the history folder; "" for none
  bool has_counter = false;                        // the set's last action number, when known
  int32_t counter = 0;
  int64_t highest_retired = -1;  // the largest number of a journal in the history; -1 for none
};

// Judges `pending` (paths, in replay order). A file that cannot be judged
// (one with bytes after its last row, deleted or unsorted rows, or an
// empty or missing one that its record does not describe: the damaged
// bill file's own handling takes those) has every journal replayed, but
// for those that are no journal.
std::vector<JournalJudgement> JudgePendingJournals(CHalcorRoot* root, const JournalJudgeInput& input,
                                                   const std::vector<std::string>& pending);
