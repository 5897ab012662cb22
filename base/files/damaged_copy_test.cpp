#include "base/files/damaged_copy.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/testing/fault_injection.h"
#include "tools/testing/test_support.h"

namespace {

using zel_test::ReadTextFile;
using zel_test::TempDir;

// Whichever file call fails while a damaged file is kept, the file stays as
// it was and beside it stands one whole copy or none. Regression: a failed
// sync of the folder after the copy's rename answered "no copy" while the
// copy stood there.
TEST(DamagedCopy, AFailingCallLeavesTheFileAndOneWholeCopyOrNone) {
  TempDir dir;
  const std::string name = "finace_cfg.xml";
  const std::string path = dir / name;
  const std::string bytes("<finace_cfg>\0\0not xml", 21);
  ASSERT_TRUE(zel_test::WriteTextFile(path, bytes));
  const int64_t covered = zel_test::SweepFailures(
      EIO,
      [&] {
        for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
          if (entry.path().filename() != name) std::filesystem::remove(entry.path());
        }
        return !base::KeepDamagedCopy(path).empty();
      },
      [&](int64_t call, bool kept) {
        EXPECT_EQ(ReadTextFile(path), bytes) << "call " << call;
        std::vector<std::string> copies = zel_test::FolderNames(dir.path());
        std::erase(copies, name);
        ASSERT_EQ(copies.size(), kept ? 1u : 0u) << "call " << call;
        if (kept) {
          EXPECT_EQ(ReadTextFile(dir / copies[0]), bytes) << "call " << call;
        }
      });
  EXPECT_GT(covered, 3);
}

}  // namespace
