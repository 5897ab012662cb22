#include "platform/sys_calls.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "tools/testing/test_support.h"

namespace {

namespace fs = std::filesystem;
using zel_test::ReadTextFile;
using zel_test::TempDir;
using zel_test::WriteTextFile;

// Ends a test that blocks for good: the alarm kills the process.
class Watchdog {
 public:
  explicit Watchdog(unsigned seconds) { alarm(seconds); }
  ~Watchdog() { alarm(0); }
  Watchdog(const Watchdog&) = delete;
  Watchdog& operator=(const Watchdog&) = delete;
};

// Regression: a FIFO with no one at its other end held an open of it for
// good. Only regular files open (and block as usual once open); a folder
// opens only when asked for as one.
TEST(SysCalls, OpenTakesRegularFilesOnlyAndNeverWaits) {
  const Watchdog watchdog(60);
  TempDir dir;
  ASSERT_TRUE(WriteTextFile(dir / "file", "bytes"));
  ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
  fs::create_directory(dir / "folder");
  const struct {
    const char* name;
    int flags;
    int error;  // 0: opens
  } cases[] = {
      {"file", O_RDONLY, 0},         {"file", O_RDWR, 0},
      {"fifo", O_RDONLY, ENXIO},     {"fifo", O_WRONLY, ENXIO},
      {"fifo", O_RDWR, ENXIO},       {"fifo", O_WRONLY | O_CREAT | O_TRUNC, ENXIO},
      {"folder", O_RDONLY, EISDIR},  {"folder", O_RDONLY | O_DIRECTORY, 0},
      {"missing", O_RDONLY, ENOENT},
  };
  const platform::SysCalls& sys = platform::Sys();
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " flags " + std::to_string(c.flags));
    errno = 0;
    const int fd = sys.open((dir / c.name).c_str(), c.flags | O_CLOEXEC, 0600);
    if (c.error != 0) {
      EXPECT_EQ(fd, -1);
      EXPECT_EQ(errno, c.error);
      continue;
    }
    ASSERT_GE(fd, 0);
    EXPECT_EQ(fcntl(fd, F_GETFL) & O_NONBLOCK, 0);
    close(fd);
  }
  EXPECT_TRUE(fs::is_fifo(dir / "fifo"));
}

// rename_new moves a file or a folder to a free name, and refuses one that
// anything holds, an empty folder included (which rename would replace).
TEST(SysCalls, RenameNewNeverReplaces) {
  const struct {
    const char* what;
    bool folder;            // a folder is moved, else a file
    const char* at_target;  // "" nothing, "file", "folder"
  } cases[] = {
      {"file to a free name", false, ""},   {"folder to a free name", true, ""},
      {"file onto a file", false, "file"},  {"file onto a folder", false, "folder"},
      {"folder onto a file", true, "file"}, {"folder onto an empty folder", true, "folder"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const std::string from = dir / "from";
    const std::string to = dir / "to";
    if (c.folder) {
      fs::create_directory(from);
      ASSERT_TRUE(WriteTextFile(from + "/inside", "moved"));
    } else {
      ASSERT_TRUE(WriteTextFile(from, "moved"));
    }
    const std::string target = c.at_target;
    if (target == "file") {
      ASSERT_TRUE(WriteTextFile(to, "kept"));
    } else if (target == "folder") {
      fs::create_directory(to);
    }
    errno = 0;
    const int answer = platform::Sys().rename_new(from.c_str(), to.c_str());
    if (target.empty()) {
      EXPECT_EQ(answer, 0);
      EXPECT_FALSE(fs::exists(from));
      EXPECT_EQ(ReadTextFile(c.folder ? to + "/inside" : to), "moved");
      continue;
    }
    EXPECT_EQ(answer, -1);
    EXPECT_EQ(errno, EEXIST);
    EXPECT_EQ(ReadTextFile(c.folder ? from + "/inside" : from), "moved");
    if (target == "file") {
      EXPECT_EQ(ReadTextFile(to), "kept");
    } else {
      EXPECT_TRUE(fs::is_empty(to));
    }
  }
}

}  // namespace
