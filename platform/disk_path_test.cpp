#include "platform/disk_path.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/disk_calls.h"
#include "platform/shell_open.h"
#include "platform/sys_calls.h"

namespace platform {
namespace {

// Narrow literals are GBK here; the names the system holds are UTF-8.
std::string Utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

const std::string kBookGbk = "家庭账本";
const std::string kBookUtf8 = Utf8(u8"家庭账本");

class TempFolder {
 public:
  TempFolder() {
    char name[] = "/tmp/disk_path_XXXXXX";
    // mkdtemp writes the chosen name over the X's in place. An empty path records that it failed,
    // and the destructor then removes nothing.
    path_ = mkdtemp(name) != nullptr ? name : "";
  }
  ~TempFolder() {
    if (!path_.empty()) std::filesystem::remove_all(path_);
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// Names in `folder` as the system holds them.
std::vector<std::string> RawNames(const std::string& folder) {
  std::vector<std::string> names;
  // std::filesystem passes the bytes through as they are, so a test sees the stored name and not
  // its GBK form.
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  return names;
}

TEST(DiskPath, ConvertsEachPartAndKeepsWhatIsNotText) {
  struct Case {
    std::string program;
    std::string disk;
  };
  const std::string not_gbk = "\x80\xff";  // no GBK text: some other program's name
  // Nothing is expected under /nowhere, so no raw name on disk can win over the converted one. In
  // the fourth case the part that is not GBK keeps its bytes while the part after it is still
  // converted.
  const Case cases[] = {
      {"./acc_data/demo/bill.dat", "./acc_data/demo/bill.dat"},
      {"/nowhere/acc_data/" + kBookGbk + "/bill.dat", "/nowhere/acc_data/" + kBookUtf8 + "/bill.dat"},
      {"/nowhere/" + kBookGbk + "1/" + kBookGbk, "/nowhere/" + kBookUtf8 + "1/" + kBookUtf8},
      {"/nowhere/" + not_gbk + "/" + kBookGbk, "/nowhere/" + not_gbk + "/" + kBookUtf8},
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ToDiskPath(c.program), c.disk) << c.program;
    EXPECT_EQ(FromDiskPath(c.disk), c.program) << c.program;
  }
  // A UTF-8 name with a character GBK lacks comes back byte for byte.
  const std::string emoji = Utf8(u8"a\U0001F600");
  EXPECT_EQ(FromDiskPath("/x/" + emoji), "/x/" + emoji);
}

TEST(DiskPath, LeavesErrnoAsItWas) {
  errno = ENOSPC;
  // The lookups below /nowhere fail inside the call, which would leave ENOENT behind if errno were
  // not put back.
  ToDiskPath("/nowhere/" + kBookGbk);
  FromDiskPath("/nowhere/\xe5\xae");  // cut UTF-8: the converter fails inside
  EXPECT_EQ(errno, ENOSPC);
}

TEST(DiskPath, NamesMadeThroughEveryEntryPointAreUtf8OnDisk) {
  TempFolder temp;
  const std::string folder = temp.path() + "/" + kBookGbk;
  ASSERT_EQ(MakeDir(folder.c_str(), 0755), 0);
  const int fd = Sys().open((folder + "/" + kBookGbk + ".txt").c_str(), O_CREAT | O_WRONLY, 0644);
  ASSERT_GE(fd, 0);
  Sys().close(fd);
  // mkostemp replaces the X's in this string, and the rename below uses the result as its source,
  // so it has to remain a path the platform calls accept.
  std::string temp_name = folder + "/" + kBookGbk + "XXXXXX";
  const int made = Sys().mkostemp(temp_name.data(), O_CLOEXEC);
  ASSERT_GE(made, 0);
  Sys().close(made);
  ASSERT_EQ(Sys().rename(temp_name.c_str(), (folder + "/b").c_str()), 0);

  // Exactly one entry: if one of the calls had used the raw GBK bytes, a second folder would show
  // up here.
  EXPECT_EQ(RawNames(temp.path()), std::vector<std::string>{kBookUtf8});
  struct stat info;
  EXPECT_EQ(::stat((temp.path() + "/" + kBookUtf8 + "/" + kBookUtf8 + ".txt").c_str(), &info), 0);
  EXPECT_EQ(::stat((temp.path() + "/" + kBookUtf8 + "/b").c_str(), &info), 0);

  DIR* dir = OpenDir(temp.path().c_str());
  ASSERT_NE(dir, nullptr);
  std::vector<std::string> names;
  while (const dirent* entry = readdir(dir)) names.push_back(EntryName(*entry));
  closedir(dir);
  EXPECT_NE(std::find(names.begin(), names.end(), kBookGbk), names.end());
  // Both sides are resolved because the temporary folder may itself be reached through a link.
  EXPECT_EQ(ResolvedPath(folder.c_str()), ResolvedPath(temp.path().c_str()) + "/" + kBookGbk);
}

TEST(DiskPath, AFolderUnderItsRawGbkBytesIsStillUsed) {
  TempFolder temp;
  // The bare mkdir skips the conversion, which puts the GBK bytes on disk as they are.
  ASSERT_EQ(::mkdir((temp.path() + "/" + kBookGbk).c_str(), 0755), 0);  // as an earlier build made it
  const std::string file = temp.path() + "/" + kBookGbk + "/bill.dat";
  EXPECT_EQ(ToDiskPath(file), file);
  const int fd = Sys().open(file.c_str(), O_CREAT | O_WRONLY, 0644);
  ASSERT_GE(fd, 0);
  Sys().close(fd);
  EXPECT_EQ(RawNames(temp.path()), std::vector<std::string>{kBookGbk});  // nothing moved or split

  // Once the UTF-8 folder exists too, it is the one used.
  ASSERT_EQ(::mkdir((temp.path() + "/" + kBookUtf8).c_str(), 0755), 0);
  EXPECT_EQ(ToDiskPath(file), temp.path() + "/" + kBookUtf8 + "/bill.dat");
}

TEST(DiskPath, AForeignNameReadFromAFolderOpensAgain) {
  TempFolder temp;
  // Valid UTF-8 with a character GBK lacks: its bytes also read as GBK text.
  const std::string foreign = Utf8(u8"\U0001F600");
  ASSERT_EQ(::mkdir((temp.path() + "/" + foreign).c_str(), 0755), 0);
  DIR* dir = OpenDir(temp.path().c_str());
  ASSERT_NE(dir, nullptr);
  std::string name;
  while (const dirent* entry = readdir(dir)) {
    // Skips the "." and ".." entries, leaving the one folder made above.
    if (entry->d_name[0] != '.') name = EntryName(*entry);
  }
  closedir(dir);
  struct stat info;
  // GBK lacks the character, so EntryName keeps its four bytes. On the way back those bytes pass
  // as two GBK characters, but no folder has the UTF-8 name they give, so ToDiskPath falls back to
  // the raw bytes.
  EXPECT_EQ(StatPath((temp.path() + "/" + name).c_str(), &info), 0);
}

// A file that does not exist yet reads as an empty string, which the waiting loop below relies on.
std::string ReadRaw(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The desktop's opener is another program: it must get the name the
// system knows, not the program's GBK text.
TEST(DiskPath, TheDesktopOpenerGetsTheSystemsName) {
  TempFolder temp;
  const std::string record = temp.path() + "/opened.txt";
  const std::string opener = temp.path() + "/xdg-open";
  // The script stores its first argument without a newline, so the file can be compared exactly.
  std::ofstream(opener) << "#!/bin/sh\nprintf '%s' \"$1\" > \"" + record + "\"\n";
  ASSERT_EQ(::chmod(opener.c_str(), 0755), 0);
  ASSERT_EQ(MakeDir((temp.path() + "/" + kBookGbk).c_str(), 0755), 0);
  const char* path = std::getenv("PATH");
  // Copied into a string because the pointer from getenv may not survive the setenv below. The
  // ASSERT checks come before the environment is changed, so none of them can return with it
  // altered.
  const std::string old_path = path != nullptr ? path : "";
  const char* off = std::getenv("ZEL_SHELL_OPEN");
  const std::string old_off = off != nullptr ? off : "";
  // With this folder as the whole PATH, a search for xdg-open finds the script. The script itself
  // needs only /bin/sh and the shell's printf.
  setenv("PATH", temp.path().c_str(), 1);
  unsetenv("ZEL_SHELL_OPEN");
  const ShellOpenHook previous = SetShellOpenHook(nullptr);

  const bool started = ShellOpen((temp.path() + "/" + kBookGbk + "/a.html").c_str(), temp.path().c_str());
  // The opener runs as a separate process, so its output is polled for: 500 rounds of 10 ms, about
  // five seconds at most.
  for (int i = 0; started && i < 500 && ReadRaw(record).empty(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));

  // The hook and the environment belong to the whole process, so they are put back for the tests
  // that follow.
  SetShellOpenHook(previous);
  setenv("PATH", old_path.c_str(), 1);
  if (!old_off.empty()) setenv("ZEL_SHELL_OPEN", old_off.c_str(), 1);
  EXPECT_TRUE(started);
  EXPECT_EQ(ReadRaw(record), temp.path() + "/" + kBookUtf8 + "/a.html");
}

}  // namespace
}  // namespace platform
