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
//   an older one; the counter then records it.
// - Append: the first change opens the journal; a change whose whole line
//   was not written is refused (the table answers kTableFileError) and the
//   file is cut back to its last whole line.
// - Close: at log-out (or when the object ends).
// - List: at the next login, every journal of the set folder, in replay
//   order (ascending action number; names the format does not fit first,
//   in byte order).
// - Judge: what each would do to the bill file (replayed_journals.h). One
//   whose changes the file holds, some changed further since, is set aside
//   (renamed, never replayed); where the file cannot tell, the person
//   chooses; a file that holds no change under a name no journal takes is
//   no journal and stays where it is.
// - Read and replay: into bill_record.dat, in place where the journals only
//   change rows and append (zel_user_replay_in_place.h, over the bill
//   file's module tables/bill_file/bill_record_file.h); otherwise the file
//   is rebuilt whole (zel_user_replay.h). Lines that cannot be read are
//   counted, never guessed; a journal that cannot be read at all stops the
//   replay with nothing written.
// - Retire: only once the bill file holds them, and never while the file
//   was found damaged, oldest first, each moved to the history folder (a
//   rename, or a checked copy across file systems) under its own name or,
//   that being taken, a free one, never replacing a file there; the first
//   that cannot move stays with every later one.
// - Record: once the bill file holds them, the file's record beside it
//   (tables/bill_file/bill_file_record.h) is written anew for the new file.
// A crash at any moment leaves journals that replay to the same file.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "biz_fa_src/user/journal/replayed_journals.h"
#include "biz_fa_src/user/journal/zel_user_replay.h"
#include "md_model/md_def.h"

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
  // Records `number` as the last action number given out.
  std::function<void(int32_t number)> take;
};

class CChangeJournal {
 public:
  // The journal of one user object: `place` is asked for the set's places
  // at each use, `counter` when a journal is named.
  CChangeJournal(CHalcorRoot* root, std::function<JournalPlace()> place, ActionCounter counter);
  ~CChangeJournal();
  CChangeJournal(const CChangeJournal&) = delete;
  CChangeJournal& operator=(const CChangeJournal&) = delete;

  JournalPlace Place() const { return place_(); }

  // Appends one table change, opening this login's journal on the first;
  // true when the whole line was written. False, nothing written, when no
  // journal name can be made (logged).
  bool Append(int operation, const MdClassDef* type, const void* record);
  // The file the login's changes go to; "" before the first change, or
  // when no name could be made for it.
  std::string Path() const;
  // Closes this login's journal; the next change opens a new one.
  void Close();

  // The journals of the set folder not yet replayed, in replay order.
  std::vector<std::string> Pending() const;
  // What each of `pending` (Pending's) would do to the bill file at
  // `bill_path` (JudgePendingJournals, with the file's record and the
  // set's action counter).
  std::vector<JournalJudgement> Judge(const std::string& bill_path, const std::vector<std::string>& pending) const;
  // The files of `judged` that are no journal and were not named before;
  // from now on the bill file's record keeps them as named.
  std::vector<std::string> NotJournalsToName(const std::string& bill_path,
                                             const std::vector<JournalJudgement>& judged) const;
  // Renames the journal at `journal` aside ("<name>.<tag>-<date>-<time>")
  // so that no login replays it; its new path, or "" when it stays.
  static std::string SetAside(const std::string& journal, const char* tag);
  // Writes the bill file's record anew from its rows where none describes
  // the file at `bill_path`: for a login that replays nothing.
  void NoteBillFile(const std::string& bill_path) const;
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
  // Replays `journals` (Pending's) into the bill file at `bill_path`,
  // retires them into the history folder (ReplayAndRetireJournals) and,
  // once the file holds them, writes its record anew.
  Replayed ReplayAndRetire(const std::string& bill_path, const std::vector<std::string>& journals,
                           const MissingBillsCheck& missing_bills, const ReplayedBillsVisit& replayed_bills = {}) const;

 private:
  // This login's journal file, numbered and named as above; "" when the
  // start data or the counter are missing or no number is left.
  std::string NewPath() const;
  // Writes the error log's line `text` about `path`, when there is a log.
  void LogError(const char* text, const std::string& path) const;

  CHalcorRoot* root_;
  std::function<JournalPlace()> place_;
  ActionCounter counter_;
  std::unique_ptr<CVexoActionSegment> open_;
};
