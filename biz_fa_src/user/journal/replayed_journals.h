#pragma once
// Telling a journal the bill file already holds: one that was replayed and
// retired into the history folder before, a copy of which lies in the set
// folder again. Replaying it a second time would put its bills back as
// they were when it was written, over every later change.
//
// The set tells its journals apart by what it keeps of them: every new
// journal takes an action number above those of every journal in the set
// and history folders, so a journal whose number a retired one has is such
// a copy; so is one (of any name) whose bytes a retired journal of its name
// holds, where it was retired under that name or, that name being taken,
// under one RetiredJournalName gives.

#include <cstdint>
#include <set>
#include <string>

class CReplayedJournals {
 public:
  // What the history folder `history` holds, read once: its journals'
  // names, and the action numbers of those whose name the journal name
  // format `format` (for the set folder `folder`) made. An empty `history`
  // holds nothing.
  CReplayedJournals(const std::string& format, const std::string& folder, const std::string& history);

  // Whether the journal at `journal` (in the set folder) was replayed
  // before, as above. An empty journal changes nothing and is never one.
  bool WasReplayed(const std::string& journal) const;

 private:
  // Whether a retired journal that `name` may have been retired as holds
  // the bytes of the journal at `journal`.
  bool HistoryHoldsBytesOf(const std::string& journal, const std::string& name) const;

  std::string format_;
  std::string folder_;
  std::string history_;
  std::set<std::string> names_;
  std::set<int64_t> numbers_;
};
