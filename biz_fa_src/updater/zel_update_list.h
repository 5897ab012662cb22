#pragma once
// The live updater's decisions that need no server and no file: which
// server entries to fetch, how digests and versions compare, and how long
// to pause between tries.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "md/accounting_cfg.h"

// True when the digest texts `a` and `b` are the same, letter case ignored.
bool SameMd5(const char* a, const char* b);

// Compares version texts by their dot-separated parts, each by its number
// ("1.10" is newer than "1.9"; a missing part counts as 0, so "1.0" equals
// "1"); the text after a part's digits decides between equal numbers.
// Answers below 0, 0 or above 0 as `a` is older, the same or newer.
int CompareVersions(const std::string& a, const std::string& b);

// The server entries of `server` to fetch, given the `local` list: for each
// local entry, the first server entry with its local_path when the digests
// differ or the file is missing (`exists` answers for a local_path); then,
// in server order, every server entry whose local_path no local entry has.
std::vector<ZelResource> MakeUpdateFileList(const std::vector<ZelResource>& local,
                                            const std::vector<ZelResource>& server,
                                            const std::function<bool(const std::string&)>& exists);

// The update_lst of each entry of `updates` newer than `running`, newest
// first.
std::vector<std::string> NewerChangeLog(std::vector<VerUpdate> updates, const std::string& running);

// The pause (seconds) after a failed try: the `configured` pause, at least
// 10 s, after a success (`previous` 0); otherwise twice the `previous`
// pause, up to 600 s (or the configured pause when that is longer).
int32_t NextFailPause(int32_t previous, int32_t configured);

// The pause (seconds) between two passes: the `configured` one, at least
// 600 s.
int32_t LoopPause(int32_t configured);
