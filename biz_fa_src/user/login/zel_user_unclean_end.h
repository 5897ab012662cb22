#pragma once
// What a run of the user object that did not end cleanly leaves in its
// set's folder: the marker a login writes and its log-out removes, so the
// next login knows the account totals may be behind the bills, and the
// temporary files of safe file replacements that were cut short.
//
// The marker also says, in a word, whether the run's totals were known to
// agree with its bills. Until a login has found the totals and the bills in
// agreement, a difference between them may be bills that were lost (a
// damaged bill file rebuilt from what was left, a journal that held
// nothing), which only the person may accept: the marker says "unsettled".
// Once they agree (or the person accepted the bills) it says "settled":
// after that, only the run's own changes, all journalled, can be missing
// from the totals, and the next login recounts them from the bills.
//
// A run's word outlives the run: a login that finds a "settled" marker
// owes that recount, and leaves the word as it is until it has made it (a
// login that stops or is killed before then leaves it to the next). The
// marker is always replaced whole, never cut and written again, so no kill
// leaves it half written. An empty marker (what older builds left for
// "settled") reads as "settled".

#include <string>
#include <vector>

#include "md/accounting_cfg.h"

class CDataSetPath;

// The marker's path in the set folder `folder`.
std::string UncleanEndMarkerPath(const std::string& folder);
// What the marker of `folder` says of the run that left it.
enum class UncleanEnd {
  kNone,             // no marker: the last run ended cleanly
  kTotalsSettled,    // "settled": its totals agreed with its bills
  kTotalsUnsettled,  // "unsettled", or anything else: never found in agreement
};
UncleanEnd ReadUncleanEndMarker(const std::string& folder);
// Replaces the marker of `folder` by one that says "unsettled", synced with
// the folder; false when it could not be written (the old one, if any,
// stays whole).
bool WriteUncleanEndMarker(const std::string& folder);
// Replaces the marker of `folder`, which must be there (a missing one is
// not made), by one that says "settled"; false when it was not.
bool MarkTotalsSettled(const std::string& folder);
// Removes the marker from `folder` and syncs the folder; false when it is
// still there.
bool RemoveUncleanEndMarker(const std::string& folder);
// The names (no folder) of the set's files that safe replacements write,
// besides its users' settings files and its change journals: the files of
// `paths`, the run marker and those the start data `init` (may be null)
// names for a set.
std::vector<std::string> SetFileNames(CDataSetPath* paths, const ZelInitRoot* init);
// Removes from `folder` the temporary files that safe replacements of the
// set's own files left: plain files of the shape CReplacementFile::Create
// gives them (".user.xml.zel-tmp-a1B2c3") for a file the set keeps, the
// program's tag in each. The set keeps the files `kept` names, its users'
// settings files ("cfg_user_<id>.xml"), its change journals (names the
// journal name format `journal_format` makes, in the set folder or
// retired) and the copies of its damaged files (names base::KeepDamagedCopy
// gives a copy of one of the others but a journal). Any other hidden file,
// however alike, is a person's and stays, and so does one of the shape
// older builds gave their temporary files ("." + a name + "." + six
// letters or digits), which a person's ".user.xml.backup" has too. Answers
// how many went.
int RemoveLeftoverTempFiles(const std::string& folder, const std::vector<std::string>& kept,
                            const std::string& journal_format);
