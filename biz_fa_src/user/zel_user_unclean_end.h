#pragma once
// What a run of the user object that did not end cleanly leaves in its
// set's folder: the marker a login writes and its log-out removes, so the
// next login knows the account totals may be behind the bills, and the
// temporary files of safe file replacements that were cut short.

#include <string>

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
// Removes the temporary files of safe replacements from `folder` (regular
// files named "." + a name + "." + six letters or digits); answers how many.
int RemoveLeftoverTempFiles(const std::string& folder);
