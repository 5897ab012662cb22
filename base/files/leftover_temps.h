#pragma once
// Removing what a killed run left in a folder: the temporary files of safe
// replacements (replacement_file.h) that never took their targets' places.
// Only files of the shape a program itself gives its temporary files go;
// a user's own files beside them, however alike, stay.

#include <functional>
#include <string>

namespace base {

// Removes the plain files of `folder` whose names (in GBK) `is_leftover`
// takes for leftovers; links, folders and every other file stay. Answers
// how many were removed; a folder that cannot be read, or is a link,
// removes nothing.
int RemoveLeftoverTemps(const std::string& folder, const std::function<bool(const std::string& name)>& is_leftover);

// Removes the temporary files that safe replacements of the file at `path`
// left beside it: plain files of exactly the shape CReplacementFile::Create
// gives them, the program's tag in each. Call it only while no other
// process writes that file. Answers how many went.
int RemoveLeftoverTempsOf(const std::string& path);

}  // namespace base
