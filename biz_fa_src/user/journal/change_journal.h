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
//   in byte order). A copy of a journal already replayed and retired
//   (replayed_journals.h) is set aside: renamed, never replayed again.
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
// A crash at any moment leaves journals that replay to the same file.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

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
  // A journal of the set folder the bill file already holds, kept aside.
  struct SetAside {
    std::string journal;  // where it lay
    std::string kept_as;  // its new name; "" when it could not be renamed (it stays, and is set aside again)
  };
  // Takes out of `pending` (Pending's) every journal that was replayed and
  // retired before (CReplayedJournals) and renames it aside
  // ("<name>.replayed-<date>-<time>"), so that no login replays it; answers
  // them.
  std::vector<SetAside> SetAsideReplayed(std::vector<std::string>* pending) const;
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
  // Replays `journals` (Pending's) into the bill file at `bill_path` and
  // retires them into the history folder: ReplayAndRetireJournals.
  Replayed ReplayAndRetire(const std::string& bill_path, const std::vector<std::string>& journals,
                           const MissingBillsCheck& missing_bills, const ReplayedBillsVisit& replayed_bills = {}) const;

 private:
  // This login's journal file, numbered and named as above; "" when the
  // start data or the counter are missing or no number is left.
  std::string NewPath() const;

  CHalcorRoot* root_;
  std::function<JournalPlace()> place_;
  ActionCounter counter_;
  std::unique_ptr<CVexoActionSegment> open_;
};
