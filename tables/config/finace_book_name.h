#pragma once
// Finance-set names become folder names under the data root, and they come
// from the user (and from the system configuration file), so a name must
// not be able to name a folder elsewhere.

// True when `name` can be a set's folder name: not empty, no "/" or "\",
// no "..", no control character, and not beginning with ".".
bool IsSafeFinaceBookName(const char* name);
