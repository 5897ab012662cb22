/*
 * Works out what a live update has to fetch, which change texts to show and how long to wait, from
 * its arguments alone. Paths pair the local list with the server list, and digests plus the
 * caller's existence check pick the entries. Version comparison orders the change log and cuts it
 * off. No state is kept between calls, so failure pauses grow only if the caller passes each
 * answer back in.
 */
#include "biz_fa_src/updater/zel_update_list.h"

#include <strings.h>

#include <algorithm>
#include <cstring>

namespace {

constexpr int32_t kMinFailPause = 10;
constexpr int32_t kMaxFailPause = 600;
constexpr int32_t kMinLoopPause = 600;

// One dot-separated part of a version from `at`: its number and the text
// after the digits; `at` moves past the part and its dot.
struct VersionPart {
  uint64_t number = 0;
  std::string rest;
};

VersionPart NextPart(const std::string& text, size_t* at) {
  VersionPart part;
  size_t i = *at;
  // A long run of digits saturates instead of wrapping.
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    // The ceiling leaves room for one more multiplication by ten plus a digit, so the sum cannot
    // wrap before it is clamped. Numbers beyond the ceiling compare equal.
    part.number = std::min<uint64_t>(part.number * 10 + static_cast<uint64_t>(text[i] - '0'), UINT64_MAX / 20);
  }
  const size_t dot = text.find('.', i);
  const size_t end = dot == std::string::npos ? text.size() : dot;
  part.rest = text.substr(i, end - i);
  *at = dot == std::string::npos ? text.size() : dot + 1;
  return part;
}

const ZelResource* FirstWithPath(const std::vector<ZelResource>& list, const std::string& path) {
  for (const ZelResource& entry : list) {
    if (entry.local_path == path) return &entry;
  }
  return nullptr;
}

}  // namespace

bool SameMd5(const char* a, const char* b) { return strcasecmp(a, b) == 0; }

int CompareVersions(const std::string& a, const std::string& b) {
  size_t at_a = 0;
  size_t at_b = 0;
  // Runs until both texts are used up; the exhausted one keeps yielding number 0 with empty text,
  // so "1" against "1.0.1" is decided at the third part.
  while (at_a < a.size() || at_b < b.size()) {
    const VersionPart part_a = NextPart(a, &at_a);
    const VersionPart part_b = NextPart(b, &at_b);
    if (part_a.number != part_b.number) return part_a.number < part_b.number ? -1 : 1;
    const int rest = part_a.rest.compare(part_b.rest);
    if (rest != 0) return rest < 0 ? -1 : 1;
  }
  return 0;
}

std::vector<ZelResource> MakeUpdateFileList(const std::vector<ZelResource>& local,
                                            const std::vector<ZelResource>& server,
                                            const std::function<bool(const std::string&)>& exists) {
  std::vector<ZelResource> list;
  for (const ZelResource& mine : local) {
    const ZelResource* theirs = FirstWithPath(server, mine.local_path);
    // The existence check runs only when the digests match. A local entry the server lacks is
    // skipped, not removed.
    if (theirs != nullptr && (!SameMd5(theirs->md5, mine.md5) || !exists(mine.local_path))) list.push_back(*theirs);
  }
  for (const ZelResource& theirs : server) {
    if (FirstWithPath(local, theirs.local_path) == nullptr) list.push_back(theirs);
  }
  return list;
}

std::vector<std::string> NewerChangeLog(std::vector<VerUpdate> updates, const std::string& running) {
  std::stable_sort(updates.begin(), updates.end(),
                   [](const VerUpdate& x, const VerUpdate& y) { return CompareVersions(x.ver_num, y.ver_num) > 0; });
  std::vector<std::string> lines;
  for (const VerUpdate& update : updates) {
    // The descending sort makes stopping here right: nothing after this entry can be newer.
    if (CompareVersions(update.ver_num, running) <= 0) break;
    lines.push_back(update.update_lst);
  }
  return lines;
}

int32_t NextFailPause(int32_t previous, int32_t configured) {
  const int32_t first = std::max(configured, kMinFailPause);
  if (previous <= 0) return first;
  const int32_t cap = std::max(kMaxFailPause, first);
  // Comparing with half the cap before doubling avoids overflow for large pauses; with a cap of
  // 600, 299 gives 598 and 300 gives 600.
  return previous >= cap / 2 ? cap : previous * 2;
}

int32_t LoopPause(int32_t configured) { return std::max(configured, kMinLoopPause); }
