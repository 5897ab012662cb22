#pragma once
// What a login does with the pending journals, decided before anything is
// replayed, change by change, by the bill file's memory
// (tables/bill_file/bill_file_memory.h): a change of a bill is taken where
// the file lacks it and holds nothing later of that bill, and passed over
// where the file holds it, a later version or the bill's deletion. So a
// journal replayed in part (a killed or failed replay), in whole (judged
// again) or copied back besides is finished or passed over in silence, and
// a later change is never undone.
//
// A journal is kept from the replay whole only where:
// - no line of it reads as a change and its name is none a journal takes
//   (a person's notes.act): it is no journal;
// - it was written after the set's files: after journals of the history
//   folder that the file lacks, as the file's record tells by the journals
//   it took, or numbered above the set's journal counter where that counter
//   is as new as the record (a copy of the set's files put back over a
//   folder where it waited). The person chooses; the question's default
//   replays it;
// - it changes bills the file holds as other bills (the same id, another
//   creation): it is another set's journal, or the file's rows are damaged;
// - where the file's record is lost or of another file, it adds bills the
//   file lacks that a journal of the history, not pending, deleted: they
//   may have been deleted since, or be what a file put back from a backup
//   lacks. The person chooses; the question's default keeps them.
// An addition whose id the file holds or held as another bill (builds
// before this one gave an id twice) is kept under a new id.
//
// What the history folder holds is never taken as what the file holds: it
// is read only to name the journals a file lacks and to tell which bill an
// id was given to first.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "biz_fa_src/user/journal/account_sums.h"
#include "biz_fa_src/user/journal/journal_bill_changes.h"
#include "tables/bill_file/bill_file_memory.h"
#include "tables/bill_file/bill_record_file.h"

class CHalcorRoot;

// What the judgement reads besides the journals.
struct JournalJudgeInput {
  std::string bill_path;
  std::string name_format;                    // the journal name format; "" when unknown
  std::string folder;                         // the set folder
  std::string history;                        // the history folder; "" for none
  tables::CBillFileMemory* memory = nullptr;  // loaded for bill_path (kept by the caller)
  bool has_counter = false;                   // the set's journal counter (the last number it gave), when known
  int32_t counter = 0;
};

enum class JournalVerdict {
  kReplay,        // each change the file lacks is taken
  kNoJournal,     // no line of it reads as a change, and its name is none a journal takes
  kAfterTheSet,   // written after the set's files: the person chooses
  kNotThisSets,   // it changes bills the file holds as other bills: kept from the replay
  kMaybeDeleted,  // adds bills the file lacks that a journal of the history deleted: the person chooses
  kSetAside,      // kept from the replay as the person chose
};

struct JournalJudgement {
  std::string path;
  JournalVerdict verdict = JournalVerdict::kReplay;
  int64_t number = -1;                  // its action number; -1 when its name has none
  std::vector<std::string> lacking;     // kAfterLacking: the history's journals before it that the file lacks
  std::vector<int32_t> other_bills;     // kNotThisSets: the ids it changes that the file holds as other bills
  std::vector<int32_t> maybe_deleted;   // kMaybeDeleted: the ids it adds that the history deleted
  std::vector<std::string> deleted_in;  // kMaybeDeleted: the history's journals that deleted them
  size_t renumbered = 0;                // its additions kept under new ids
  // Brought back by the person: answered 是 to a question about it, or
  // renamed back (it writes bills the file never held). The account totals
  // may not count its bills.
  bool brought_back = false;
};

// What the replay does with one journalled change of a bill, in the order
// the journal gives them (a deletion of several bills: one each).
struct PlannedChange {
  enum Kind : uint8_t { kPass, kPut, kDelete };
  Kind kind = kPass;
  int32_t id = 0;  // kPut, kDelete: the bill's id in the file
};

// The replay of a login, as planned: the journals in replay order, and for
// each what becomes of its changes.
struct ReplayPlan {
  std::vector<std::string> journals;
  std::vector<std::vector<PlannedChange>> changes;
  std::vector<int32_t> put;           // every id a kPut writes
  int64_t newest_journal = 0;         // the largest action number among them
  bool file_in_replay_order = false;  // the bill file needs no check that it is one a replay wrote
  // What the journals brought back (JournalJudgement::brought_back) add to
  // each account's income and expense (negative: what they take off).
  std::map<int32_t, AccountSums> brought_back;
  // What the changes of each journal (as `journals`) add to each account.
  std::vector<std::map<int32_t, AccountSums>> journal_sums;
};

// Judges a login's pending journals against the bill file (JournalJudgeInput)
// and plans their replay.
class CPendingJudge {
 public:
  CPendingJudge(CHalcorRoot* root, JournalJudgeInput input);
  ~CPendingJudge();
  CPendingJudge(const CPendingJudge&) = delete;
  CPendingJudge& operator=(const CPendingJudge&) = delete;

  // Reads the journals at `pending` (in replay order), raises the ids given
  // to every id they name, and judges what the names, the file and its
  // record tell: kNoJournal, kAfterTheSet, kMaybeDeleted; the rest kReplay. A journal
  // that cannot be read stays kReplay (the replay then fails and keeps it).
  std::vector<JournalJudgement>& Judge(const std::vector<std::string>& pending);
  std::vector<JournalJudgement>& judged() { return judged_; }
  // The rows of the bill file whose id the set never gave (damaged).
  const std::vector<size_t>& damaged_rows() const { return damaged_; }
  // The ids the journal judged `at` adds that the file neither holds nor
  // held once: what setting it aside leaves never held.
  std::vector<int32_t> NeverHeldIds(size_t at) const;

  // Plans the replay of the journals that are kReplay now (the person's
  // choices made). One found to change bills the file holds as other bills
  // turns kNotThisSets and is not planned. New ids come from the memory.
  ReplayPlan Plan();

 private:
  class FileBills;
  struct State;

  void JudgeGaps();
  void JudgeAboveTheCounter();
  void JudgeMaybeDeleted();
  // Plans `change` over `state`; *before gets the bill it changes as it
  // was (none for a new one).
  PlannedChange PlanChange(const JournalBillChange& change, State* state, JournalJudgement* judged,
                           std::optional<TB_BillRecord>* before);
  bool HistoryGaveIdToAnother(const TB_BillRecord& bill);
  // Whether a journal of the history deleted the bill `id`.
  bool HistoryDeleted(int32_t id);
  void ReadHistory();

  CHalcorRoot* root_;
  JournalJudgeInput input_;
  std::vector<JournalJudgement> judged_;
  std::vector<JournalReading> readings_;
  std::unique_ptr<FileBills> file_;
  tables::HeldBills held_;
  std::vector<size_t> damaged_;
  // Which creations the history's journals gave each id they added, and
  // the ids they deleted: read once, when first needed.
  bool history_read_ = false;
  std::unordered_map<int32_t, std::vector<std::pair<int32_t, int32_t>>> history_ids_;
  std::unordered_set<int32_t> history_deleted_;
};
