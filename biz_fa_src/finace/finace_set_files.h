#pragma once
// What marks a folder as holding a finance set's data, whether or not its
// marker file is still there.

class CDataSetPath;

// True when the set folder of `paths` already holds something a finance
// set keeps: one of its table, bill or settings files, a user's settings
// file, a change journal, the history folder or the marker. Such a folder
// is a set (perhaps one that lost its marker) and is never made anew. A
// link that leads nowhere holds nothing and does not count.
bool HoldsFinaceSetFiles(CDataSetPath* paths);
