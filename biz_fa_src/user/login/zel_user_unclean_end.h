#pragma once
// What a run of the user object that did not end cleanly leaves in its
// set's folder: the marker a login writes and its log-out removes, so the
// next login knows the account totals may be behind the bills, and the
// temporary files of safe file replacements that were cut short.

#include <string>
#include <vector>

#include "md/accounting_cfg.h"

class CDataSetPath;

// The marker's path in the set folder `folder`.
std::string UncleanEndMarkerPath(const std::string& folder);
// Whether the marker is in `folder`.
bool HasUncleanEndMarker(const std::string& folder);
// Writes the marker into `folder` and syncs the folder; false when it could
// not be written.
bool WriteUncleanEndMarker(const std::string& folder);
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
