#pragma once
// The program keeps paths as GBK text; the system names files in UTF-8. Every
// path is turned into the system's form where it crosses into the system, and
// every name the system gives back is turned into GBK, one '/'-separated part
// at a time. A part that is plain ASCII, or that does not convert both ways
// exactly (a name some other program made), is used byte for byte.
//
// An earlier build wrote a set's folder under its raw GBK bytes. Where a
// part's UTF-8 form does not exist on disk but its raw bytes do, the raw name
// is used, so such a folder (and a foreign name that only looks like GBK)
// still opens and nothing is moved. Both functions leave errno as it was.

#include <string>

namespace platform {

// The name the system uses for the GBK `path`.
std::string ToDiskPath(const std::string& path);

// The GBK text of a name or path the system gave.
std::string FromDiskPath(const std::string& path);

}  // namespace platform
