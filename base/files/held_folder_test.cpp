/*
 * Checks that a HeldFolder opens real folders only, replaces links when asked to make one, and
 * keeps writing into the folder it opened. Each test uses a second temporary folder as the place a
 * link leads to, and looks there afterwards for changes.
 */
#include "base/files/held_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tools/testing/test_support.h"

namespace {

using zel_test::ReadTextFile;
using zel_test::TempDir;
using zel_test::WriteTextFile;

namespace fs = std::filesystem;

// What is in the place of the folder, and whether holding it (made or not)
// opens a folder of its own; nothing where a link leads ever changes.
TEST(HeldFolder, OpensOnlyAFolderOfItsOwnAndMakesOneInPlaceOfALink) {
  // Each case plants something at the place before the folder is held; `make` is the constructor's
  // argument and `opens` the expected IsOpen().
  const struct {
    const char* what;
    std::function<void(const std::string& place, const std::string& outside)> plant;
    bool make;
    bool opens;
  } cases[] = {
      {"a folder", [](const std::string& place, const std::string&) { fs::create_directory(place); }, false, true},
      {"nothing", [](const std::string&, const std::string&) {}, false, false},
      {"nothing, made", [](const std::string&, const std::string&) {}, true, true},
      {"a link to a folder",
       [](const std::string& place, const std::string& outside) { fs::create_symlink(outside, place); }, false, false},
      {"a link to a folder, replaced",
       [](const std::string& place, const std::string& outside) { fs::create_symlink(outside, place); }, true, true},
      {"a dangling link, replaced",
       [](const std::string& place, const std::string& outside) { fs::create_symlink(outside + "/none", place); }, true,
       true},
      {"a plain file", [](const std::string& place, const std::string&) { WriteTextFile(place, "user's"); }, true,
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    TempDir outside;
    ASSERT_TRUE(WriteTextFile(outside / "file", "outside"));
    // Only the path is formed here, so the "nothing" cases really start with nothing in the place.
    const std::string place = dir / "history";
    c.plant(place, outside.path());
    const base::HeldFolder held(place, c.make);
    EXPECT_EQ(held.IsOpen(), c.opens);
    if (c.opens) {
      // symlink_status does not follow links, so a link still standing in the place fails here
      // even if it leads to a folder.
      EXPECT_TRUE(fs::is_directory(fs::symlink_status(place)));
      ASSERT_TRUE(WriteTextFile(held.PathOf("new"), "x"));
      // Written through the descriptor and read back by the ordinary path, which shows that both
      // name the same folder.
      EXPECT_EQ(ReadTextFile(place + "/new"), "x");
      EXPECT_TRUE(held.Sync());
    } else {
      EXPECT_EQ(held.PathOf("new"), "");
    }
    // Replacing a link must remove the link itself, never what it leads to.
    EXPECT_EQ(zel_test::FolderNames(outside.path()), std::vector<std::string>{"file"});
    EXPECT_EQ(ReadTextFile(outside / "file"), "outside");
  }
}

// Once held, the folder stays the one opened: a link put in its place
// since leads nothing written through the held folder elsewhere.
TEST(HeldFolder, ALinkPutInItsPlaceAfterwardsIsNotFollowed) {
  TempDir dir;
  TempDir outside;
  const std::string place = dir / "history";
  fs::create_directory(place);
  const base::HeldFolder held(place, false);
  ASSERT_TRUE(held.IsOpen());
  // A rename does not disturb an open descriptor, so `held` now stands for "moved" while the old
  // path becomes a link.
  fs::rename(place, dir / "moved");
  fs::create_symlink(outside.path(), place);
  ASSERT_TRUE(WriteTextFile(held.PathOf("journal.act"), "x"));
  EXPECT_EQ(ReadTextFile(dir / "moved/journal.act"), "x");
  EXPECT_TRUE(zel_test::FolderNames(outside.path()).empty());
}

}  // namespace
