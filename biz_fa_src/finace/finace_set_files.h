#pragma once
// What marks a folder as holding a finance set's data, whether or not its
// marker file is still there; and the folder a new set is made in, beside
// the data root's sets, before it takes its name whole.

#include <string>

class CDataSetPath;

// True when the set folder of `paths` already holds something a finance
// set keeps: one of its table, bill or settings files, a user's settings
// file, a change journal, the history folder or the marker. Such a folder
// is a set (perhaps one that lost its marker) and is never made anew. A
// link that leads nowhere holds nothing and does not count.
bool HoldsFinaceSetFiles(CDataSetPath* paths);

// Makes a folder under the data root `root` for new set `set` to be made
// in: "." + the set's name + ".new-" + six letters or digits (a name no set
// can have, and folder listings skip), holding first the creation's mark
// (kMakingMark), then the "history" folder. Its name (no folder), or ""
// when none could be made.
std::string MakeNewSetFolder(const std::string& root, const std::string& set);

// True when `name` (no folder) has the shape MakeNewSetFolder gives.
bool IsNewSetFolderName(const std::string& name);

// Removes every folder under `root` of the shape MakeNewSetFolder gives
// that holds the creation's mark, with everything in it: what a creation
// that was cut short (the process killed) left. A folder of that name
// without the mark is a person's (".photos.new-backup") and stays, as does
// everything else; answers how many went.
int RemoveHalfMadeSets(const std::string& root);
