#include "base/files/damaged_copy.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/sys_calls.h"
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

// The rename calls of the file layer, with a person's file put at the
// target name just before the first is made: a name that was free when it
// was chosen is taken by the time the copy moves there.
std::string g_persons_bytes;
bool g_name_taken = false;
platform::SysCalls g_racing;

void TakeTheName(const char* to) {
  if (g_name_taken) return;
  g_name_taken = true;
  zel_test::WriteTextFile(to, g_persons_bytes);
}

const platform::SysCalls* RacingCalls() {
  g_racing = platform::RealSysCalls();
  g_racing.rename = [](const char* from, const char* to) {
    TakeTheName(to);
    return platform::RealSysCalls().rename(from, to);
  };
  g_racing.rename_new = [](const char* from, const char* to) {
    TakeTheName(to);
    return platform::RealSysCalls().rename_new(from, to);
  };
  return &g_racing;
}

// Regression: the copy's name was checked free and then renamed onto, so a
// file that took the name in between was replaced by the copy.
TEST(DamagedCopy, ANameTakenBeforeTheRenameIsNeverReplaced) {
  TempDir dir;
  const std::string path = dir / "cfg_user_1.xml";
  ASSERT_TRUE(zel_test::WriteTextFile(path, "<damaged"));
  g_persons_bytes = "a person's file";
  g_name_taken = false;
  platform::SetSysCalls(RacingCalls());
  const std::string copy = base::KeepDamagedCopy(path);
  platform::SetSysCalls(nullptr);
  ASSERT_FALSE(copy.empty());
  EXPECT_EQ(ReadTextFile(copy), "<damaged");
  EXPECT_EQ(ReadTextFile(path), "<damaged");
  std::vector<std::string> names = zel_test::FolderNames(dir.path());
  ASSERT_EQ(names.size(), 3u);  // the file, the person's, the copy
  for (const std::string& name : names) {
    if (dir / name != path && dir / name != copy) {
      EXPECT_EQ(ReadTextFile(dir / name), g_persons_bytes) << name;
    }
  }
}

// A folder or a FIFO in a file's place has no bytes to copy: it is moved
// aside whole, so that the file can be written anew, and a name taken
// since is passed over as for a copy.
TEST(DamagedCopy, WhatIsNoFileIsMovedAsideWhole) {
  const struct {
    const char* what;
    void (*make)(const std::string& path);
    bool (*is_it)(const std::filesystem::path& path);
  } cases[] = {
      {"a folder",
       [](const std::string& path) {
         std::filesystem::create_directory(path);
         zel_test::WriteTextFile(path + "/inside.txt", "kept");
       },
       [](const std::filesystem::path& path) {
         return std::filesystem::is_directory(path) && ReadTextFile(path / "inside.txt") == "kept";
       }},
      {"a FIFO", [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); },
       [](const std::filesystem::path& path) { return std::filesystem::is_fifo(path); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const std::string path = dir / "finace_cfg.xml";
    c.make(path);
    const std::string moved = base::KeepDamagedCopy(path);
    ASSERT_FALSE(moved.empty());
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(path)));
    EXPECT_TRUE(c.is_it(moved));
    std::string original;
    EXPECT_TRUE(base::IsDamagedCopyName(moved.substr(dir.path().size() + 1), &original));
    EXPECT_EQ(original, "finace_cfg.xml");
  }
}

TEST(DamagedCopy, CopyNamesAreToldFromOtherNames) {
  const struct {
    const char* name;
    const char* original;  // "" when no copy's name
  } cases[] = {
      {"finace_cfg.xml.damaged-20240501-093000", "finace_cfg.xml"},
      {"bill_record.dat.damaged-20240501-093000-2", "bill_record.dat"},
      {"a.damaged-x.damaged-20240501-093000-99", "a.damaged-x"},
      {"finace_cfg.xml.damaged-20240501-093000-100", ""},
      {"finace_cfg.xml.damaged-20240501-0930", ""},
      {"finace_cfg.xml.damaged-2024050A-093000", ""},
      {"finace_cfg.xml.damaged-20240501-093000.bak", ""},
      {".damaged-20240501-093000", ""},
      {"notes.txt", ""},
  };
  for (const auto& c : cases) {
    std::string original;
    EXPECT_EQ(base::IsDamagedCopyName(c.name, &original), c.original[0] != '\0') << c.name;
    if (c.original[0] != '\0') {
      EXPECT_EQ(original, c.original) << c.name;
    }
  }
}

}  // namespace
