#pragma once
// What a run of the user object that did not end cleanly leaves in its
// set's folder: the marker a login writes and its log-out removes, so the
// next login knows the account totals may be behind the bills, and the
// temporary files of safe file replacements that were cut short.
//
// The marker also says whether the run's totals were known to agree with
// its bills. A login writes it holding a word: until the login has found
// the totals and the bills in agreement, a difference between them may be
// bills that were lost (a damaged bill file rebuilt from what was left, a
// journal that held nothing), which only the person may accept. Once they
// agree (or the person accepted the bills) the marker is emptied: after
// that, only the run's own changes, all journalled, can be missing from the
// totals, and the next login recounts them from the bills.

#include <string>
#include <vector>

#include "md/accounting_cfg.h"

class CDataSetPath;

// The marker's path in the set folder `folder`.
std::string UncleanEndMarkerPath(const std::string& folder);
// What the marker of `folder` says of the run that left it.
enum class UncleanEnd {
  kNone,             // no marker: the last run ended cleanly
  kTotalsSettled,    // an empty marker: its totals agreed with its bills
  kTotalsUnsettled,  // the word: they were never found in agreement
};
UncleanEnd ReadUncleanEndMarker(const std::string& folder);
// Writes the marker into `folder`, holding the word, and syncs it and the
// folder; false when it could not be written.
bool WriteUncleanEndMarker(const std::string& folder);
// Empties the marker of `folder`, which must be there (a missing one is
// not made); false when it could not be emptied.
bool MarkTotalsSettled(const std::string& folder);
// Removes the marker from `folder` and syncs the folder; false when it is
// still there.
bool RemoveUncleanEndMarker(const std::string& folder);
// The names (no folder) of the set's files that safe replacements write,
// besides its users' settings files and its change journals: the files of
// `paths` and those the start data `init` (may be null) names for a set.
std::vector<std::string> SetFileNames(CDataSetPath* paths, const ZelInitRoot* init);
// Removes from `folder` the temporary files that safe replacements of the
// set's own files left: plain files named "." + the name of a file the set
// keeps + "." + six letters or digits. The set keeps the files `kept`
// names, its users' settings files ("cfg_user_<id>.xml"), its change
// journals (names the journal name format `journal_format` makes, in the
// set folder or retired) and the copies of its damaged files (names
// base::KeepDamagedCopy gives a copy of one of the others but a journal);
// any other hidden file, however alike, is a user's and stays. Answers how
// many went.
int RemoveLeftoverTempFiles(const std::string& folder, const std::vector<std::string>& kept,
                            const std::string& journal_format);
