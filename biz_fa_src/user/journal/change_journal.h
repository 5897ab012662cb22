#pragma once
// The change journal of a finance set: every change of the set's tables is
// written here before it is made, one journal (".act" file) per login,
// named from the start data's format (zel_user_journal_name.h) with the
// set's next action number and the UTC time. Its lines are the codecs'
// (metadata/codecs/vexo_action_segment.h, journal_lines.h,
// journal_fixed_line.h); this module knows files, not lines.
//
// Life of a journal:
// - Name: the first change of a login takes the number one above the set's
//   counter and above every journal of the set folder and of the history
//   folder, so a counter that was lost or reset never names a journal after
//   an older one; the counter records it before the journal is written
//   (a counter that cannot be saved refuses the change).
// - Append: the first change opens the journal; a change whose whole line
//   was not written is refused (the table answers kTableFileError) and the
//   file is cut back to its last whole line.
// - Close: at log-out (or when the object ends).
// - List: at the next login, every journal of the set folder, in replay
//   order (ascending action number; names the format does not fit first,
//   in byte order).
// - Judge and plan: what each change does to the bill file
//   (replayed_journals.h, over the bill file's memory
//   tables/bill_file/bill_file_memory.h): each change is taken where the
//   file lacks it, passed over where it holds it or a later state. A
//   journal written after journals of the history that the file lacks is
//   the person's to replay or set aside; one that changes another set's
//   bills is set aside (renamed, never replayed); a file that holds no
//   change under a name no journal takes is no journal and stays where it
//   is.
// - Replay: into bill_record.dat, in place where the journals only change
//   rows and append (zel_user_replay_in_place.h, over the bill file's
//   module tables/bill_file/bill_record_file.h); otherwise the file is
//   rebuilt whole (zel_user_replay.h). Lines that cannot be read are
//   counted, never guessed; a journal that cannot be read at all stops the
//   replay with nothing written.
// - Record: once the bill file holds them, the file's record beside it is
//   written anew for the new file (what it held, the journals it took).
// - Retire: only then, and never while the file was found damaged, oldest
//   first, each moved to the history folder (a rename, or a checked copy
//   across file systems) under its own name or, that being taken, a free
//   one, never replacing a file there; the first that cannot move stays
//   with every later one.
// A crash at any moment leaves journals that replay to the same file.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "biz_fa_src/user/journal/replayed_journals.h"
#include "biz_fa_src/user/journal/zel_user_replay.h"
#include "md_model/md_def.h"
#include "tables/bill_file/bill_file_memory.h"

class CHalcorRoot;
class CVexoActionSegment;

// Where a set's journals lie and how they are named, as the start data says
// when asked.
struct JournalPlace {
  std::string folder;       // the set folder: journals are written and pending here
  std::string name_format;  // the name format; "" when the start data is missing
  std::string history;      // where replayed journals go; "" for nowhere
};

// The set's action counter, which numbers new journals.
struct ActionCounter {
  // Reads the last action number given out; false when the set has none.
  std::function<bool(int32_t* last)> last;
  // Records `number` as the last action number given out; false when it
  // could not be saved.
  std::function<bool(int32_t number)> take;
  // The file the counter is saved in.
  std::function<std::string()> file;
};

class CChangeJournal {
 public:
  // The journal of one user object: `place` is asked for the set's places
  // at each use, `counter` when a journal is named; `memory` (kept by the
  // caller) is the bill file's.
  CChangeJournal(CHalcorRoot* root, std::function<JournalPlace()> place, ActionCounter counter,
                 tables::CBillFileMemory* memory);
  ~CChangeJournal();
  CChangeJournal(const CChangeJournal&) = delete;
  CChangeJournal& operator=(const CChangeJournal&) = delete;

  JournalPlace Place() const { return place_(); }

  // Appends one table change, opening this login's journal on the first;
  // true when the whole line was written. False, nothing written, when no
  // journal name can be made or the counter not saved (logged).
  bool Append(int operation, const MdClassDef* type, const void* record);
  // The file the login's changes go to; "" before the first change, or
  // when no name could be made for it.
  std::string Path() const;
  // The file the last refused Append could not write: the journal, or the
  // counter's file; "" when it named none.
  const std::string& Unwritten() const { return unwritten_; }
  // Closes this login's journal; the next change opens a new one.
  void Close();

  // The journals of the set folder not yet replayed, in replay order.
  std::vector<std::string> Pending() const;
  // Reads the memory of the bill file at `bill_path` anew for a login
  // (CBillFileMemory::Load) and raises the ids it gives above every id the
  // journals set aside in the set folder and the newest journals of the
  // history name.
  void LoadMemory(const std::string& bill_path);
  // What the judgement of the journals going into `bill_path` reads.
  JournalJudgeInput JudgeInput(const std::string& bill_path) const;
  // The files of `judged` that are no journal and were not named before;
  // from now on the bill file's record keeps them as named.
  std::vector<std::string> NotJournalsToName(const std::vector<JournalJudgement>& judged) const;
  // Renames the journal at `journal` aside ("<name>.<tag>-<date>-<time>")
  // so that no login replays it; its new path, or "" when it stays.
  static std::string SetAside(const std::string& journal, const char* tag);
  // The ending SetAside gives a journal the login keeps from the replay.
  static constexpr char kSetAsideTag[] = "set-aside";
  // Writes the bill file's record anew from its rows where none describes
  // the file: for a login that replays nothing.
  void NoteBillFile() const;
  // Raises the set's counter to the newest journal the bill file's record
  // names, once the login judged its journals: the counter and the record
  // travel together in a copy of the set, and a journal numbered above
  // both was written after the copy (see JudgeAboveTheCounter).
  void KeepCounterAtRecord() const;
  // The largest bill id any journal of the set folder or the history folder
  // names (0 for none).
  int32_t HighestBillIdNamed() const;

  struct Replayed {
    bool rebuilt = false;  // the bill file holds the journals (see ReplayAndRetireJournals)
    int32_t lost_lines = 0;
    int32_t highest_added = 0;
    std::vector<std::string> retired;  // the history paths, in replay order
    BillFileFinding finding;
  };
  // Replays the journals of `plan` into the bill file at `bill_path` as
  // planned and, once the file holds them, writes its record anew, then
  // retires them into the history folder (ReplayAndRetireJournals).
  Replayed ReplayAndRetire(const std::string& bill_path, const ReplayPlan& plan, const MissingBillsCheck& missing_bills,
                           const ReplayedBillsVisit& replayed_bills = {}) const;

 private:
  // This login's journal file, numbered and named as above; "" when the
  // start data or the counter are missing, no number is left or the
  // counter could not be saved (unwritten_ then names its file).
  std::string NewPath();
  // Writes the error log's line `text` about `path`, when there is a log.
  void LogError(const char* text, const std::string& path) const;

  CHalcorRoot* root_;
  std::function<JournalPlace()> place_;
  ActionCounter counter_;
  tables::CBillFileMemory* memory_;
  std::unique_ptr<CVexoActionSegment> open_;
  std::string unwritten_;
};
