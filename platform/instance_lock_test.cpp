// Where the machine-wide lock file goes: a folder every user may write.

#include "platform/instance_lock.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "tools/testing/test_support.h"

namespace platform {
namespace {

// Regression: /run/lock was taken whenever it was a folder; where only its
// owner may write it, every other user's client found no lock and ended at
// start. Such a folder is passed over for the next shared place.
TEST(SharedLockFolder, TakesTheFirstFolderEveryUserMayWrite) {
  zel_test::TempDir dir;
  const struct {
    const char* name;
    mode_t mode;  // 0: a plain file
  } kPlaces[] = {{"owner_only", 0755}, {"group_only", 0775}, {"plain_file", 0}, {"shared", 01777}, {"open", 0777}};
  for (const auto& place : kPlaces) {
    const std::string path = dir / place.name;
    if (place.mode == 0) {
      ASSERT_TRUE(zel_test::WriteTextFile(path, ""));
    } else {
      ASSERT_EQ(mkdir(path.c_str(), 0700), 0);
      ASSERT_EQ(chmod(path.c_str(), place.mode), 0);  // whatever the umask
    }
  }
  const struct {
    std::vector<std::string> candidates;
    std::string chosen;
  } kCases[] = {
      {{dir / "owner_only", dir / "shared"}, dir / "shared"},
      {{dir / "group_only", dir / "plain_file", dir / "missing", dir / "open"}, dir / "open"},
      {{dir / "shared", dir / "open"}, dir / "shared"},
      {{dir / "owner_only", dir / "missing"}, dir / "missing"},  // none: the last, as before
      {{}, ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.chosen);
    EXPECT_EQ(SharedLockFolder(c.candidates), c.chosen);
  }
}

}  // namespace
}  // namespace platform
