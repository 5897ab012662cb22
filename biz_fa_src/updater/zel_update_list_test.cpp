// The updater's decisions on lists, digests, versions and pauses.

#include "biz_fa_src/updater/zel_update_list.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// The url serves as a label, telling apart server entries that share a path.
ZelResource Entry(const std::string& path, const char* md5, const std::string& url = "") {
  ZelResource res;
  res.local_path = path;
  res.url = url;
  std::snprintf(res.md5, sizeof(res.md5), "%s", md5);
  return res;
}

std::vector<std::string> Urls(const std::vector<ZelResource>& list) {
  std::vector<std::string> urls;
  for (const ZelResource& res : list) urls.push_back(res.url);
  return urls;
}

TEST(ZelUpdateList, FetchesChangedMissingAndNewEntries) {
  // "gone" is left out on purpose: its digests match, so only the existence check can select it.
  const std::set<std::string> present = {"same", "changed", "case"};
  const auto exists = [&](const std::string& path) { return present.count(path) != 0; };
  const std::vector<ZelResource> local = {Entry("same", "AA"), Entry("changed", "AA"), Entry("gone", "AA"),
                                          Entry("case", "AB"), Entry("only_local", "AA")};
  // "changed" and "new" appear twice to pin down how duplicates are handled: a path known locally
  // takes its first server entry, an unknown path takes both.
  const std::vector<ZelResource> server = {Entry("new", "CC", "new1"),         Entry("same", "AA", "same"),
                                           Entry("changed", "BB", "changed1"), Entry("changed", "AA", "changed2"),
                                           Entry("gone", "AA", "gone"),        Entry("case", "ab", "case"),
                                           Entry("new", "DD", "new2")};
  // Results for local entries come first, so "new1" follows "gone" although it leads the server
  // list. "case" differs only in letter case and "only_local" has no server entry, so neither is
  // fetched.
  EXPECT_EQ(Urls(MakeUpdateFileList(local, server, exists)),
            (std::vector<std::string>{"changed1", "gone", "new1", "new2"}));
}

TEST(ZelUpdateList, ComparesVersionsByTheirNumbers) {
  struct Case {
    const char* a;
    const char* b;
    int order;
  };
  // "10" beats "9.99" on the first part alone, "1.2b" beats "1.2a" by the text after equal
  // numbers, and an empty version reads as a single part 0.
  for (const Case& c : {Case{"1.10", "1.9", 1}, Case{"1.9", "1.10", -1}, Case{"1.0", "1", 0}, Case{"2.0.1", "2.0.1", 0},
                        Case{"10", "9.99", 1}, Case{"1.2b", "1.2a", 1}, Case{"", "0", 0}}) {
    EXPECT_EQ(CompareVersions(c.a, c.b), c.order) << c.a << " vs " << c.b;
  }
  EXPECT_TRUE(SameMd5("0A1b", "0a1B"));
  EXPECT_FALSE(SameMd5("0A1b", "0A1c"));
}

TEST(ZelUpdateList, ListsTheChangesOfNewerVersionsNewestFirst) {
  // The entries are out of order, so the expected result depends on the sort as well as on the cut
  // at the running version.
  const std::vector<VerUpdate> updates = {{"1.3", "three"}, {"1.1", "one"}, {"1.2", "two"}};
  EXPECT_EQ(NewerChangeLog(updates, "1.1"), (std::vector<std::string>{"three", "two"}));
  EXPECT_TRUE(NewerChangeLog(updates, "1.3").empty());
}

TEST(ZelUpdateList, PausesGrowFrom10To600Seconds) {
  std::vector<int32_t> pauses;
  // Each answer becomes the next previous pause, starting from 0; 320 is already past half of 600,
  // so 600 follows rather than 640.
  for (int32_t pause = 0, i = 0; i < 9; ++i) pauses.push_back(pause = NextFailPause(pause, 0));
  EXPECT_EQ(pauses, (std::vector<int32_t>{10, 20, 40, 80, 160, 320, 600, 600, 600}));
  EXPECT_EQ(NextFailPause(0, 45), 45);
  // A configured pause above 600 raises the cap to itself, so the wait neither shrinks nor
  // doubles.
  EXPECT_EQ(NextFailPause(900, 900), 900);
  EXPECT_EQ(LoopPause(30), 600);
  EXPECT_EQ(LoopPause(700), 700);
}

}  // namespace
