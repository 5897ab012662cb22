#include "base/files/leftover_temps.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tools/testing/test_support.h"

namespace {

using zel_test::ReadTextFile;
using zel_test::TempDir;
using zel_test::WriteTextFile;

namespace fs = std::filesystem;

// Regression: the removal followed a link in the folder's place (a set's
// history folder) and removed files where it led.
TEST(LeftoverTemps, GoOnlyFromAFolderThatIsNoLink) {
  TempDir dir;
  TempDir outside;
  ASSERT_TRUE(WriteTextFile(outside / ".x.tmp", "outside"));
  fs::create_symlink(outside.path(), dir / "linked");
  fs::create_directory(dir / "own");
  ASSERT_TRUE(WriteTextFile(dir / "own/.x.tmp", "own"));
  const auto is_leftover = [](const std::string& name) { return name == ".x.tmp"; };
  EXPECT_EQ(base::RemoveLeftoverTemps(dir / "linked", is_leftover), 0);
  EXPECT_EQ(ReadTextFile(outside / ".x.tmp"), "outside");
  EXPECT_EQ(base::RemoveLeftoverTemps(dir / "own", is_leftover), 1);
  EXPECT_FALSE(fs::exists(dir / "own/.x.tmp"));
}

}  // namespace
