#pragma once
// The temporary files Kerno writes new files to before it renames them over
// their targets. Each carries a mark no other file in the folder has: a
// prefix and a suffix of Kerno's own around the target's whole name and a
// random part. A run killed before its renames leaves such files behind;
// the next run removes them, and nothing else.

#include <string>

class CReplacementFile;

namespace kerno {

// Creates the temporary file for `target` (an absolute path) in its folder.
// False when none can be made there.
bool CreateStagingFile(CReplacementFile* file, const std::string& target);

// Removes the plain files beside `target` that carry the mark of a
// temporary file for it. Links, folders and every other file stay.
void RemoveStagingLeftovers(const std::string& target);

}  // namespace kerno
