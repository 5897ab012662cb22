#include "base/files/file_replace.h"

#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "base/files/replacement_file.h"
#include "base/mapped/map_file_writer.h"
#include "platform/sys_calls.h"
#include "platform/testing/fault_injection.h"
#include "tools/testing/test_support.h"

namespace {

using zel_test::ReadTextFile;
using zel_test::TempDir;
using zel_test::WriteTextFile;

// The ways of replacing a file: the one-call functions, and a
// replacement file written through the mapped writer as the XML save does.
using ReplaceFunction = bool (*)(const std::string& path, const std::string& text);

bool ThroughFunction(const std::string& path, const std::string& text) {
  return base::ReplaceFileSafely(path, text.data(), text.size());
}

bool ThroughUnsyncedFunction(const std::string& path, const std::string& text) {
  return base::ReplaceFileUnsynced(path, text.data(), text.size());
}

bool WriteThroughReplacementFile(CReplacementFile& file, const std::string& text) {
  CMapFileWriter writer(1 << 20, 128 << 10);
  if (!writer.Open(file.TempPath().c_str(), false)) return false;
  const bool written = writer.Write(text.data(), text.size());
  return writer.Close() && written && file.Commit();
}

bool ThroughReplacementFile(const std::string& path, const std::string& text) {
  CReplacementFile file;
  return file.Create(path.c_str()) && WriteThroughReplacementFile(file, text);
}

bool ThroughMarkedReplacementFile(const std::string& path, const std::string& text) {
  CReplacementFile file;
  return file.CreateMarked(path.c_str(), ".own-", ".own-tmp") && WriteThroughReplacementFile(file, text);
}

struct EntryPoint {
  const char* name;
  ReplaceFunction replace;
};

const EntryPoint kEntryPoints[] = {{"ReplaceFileSafely", ThroughFunction},
                                   {"ReplaceFileUnsynced", ThroughUnsyncedFunction},
                                   {"CReplacementFile", ThroughReplacementFile},
                                   {"marked CReplacementFile", ThroughMarkedReplacementFile}};

// Runs `body` in a child process and answers its exit status (or 128+signal).
template <typename Body>
int InChild(Body body) {
  fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) _exit(body());
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST(FileReplace, ReplacementThatCannotCompleteLeavesTheOldFile) {
  for (const EntryPoint& entry : kEntryPoints) {
    SCOPED_TRACE(entry.name);
    TempDir dir;
    // A folder that is a regular file stops even root.
    ASSERT_TRUE(WriteTextFile(dir / "plain", "x"));
    EXPECT_FALSE(entry.replace(dir / "plain/target", "data"));

    // A file-size limit makes the temporary file's writing fail half way.
    const std::string target = dir / "target";
    ASSERT_TRUE(WriteTextFile(target, "old contents"));
    const int status = InChild([&] {
      signal(SIGXFSZ, SIG_IGN);
      const rlimit limit = {4096, 4096};
      setrlimit(RLIMIT_FSIZE, &limit);
      return entry.replace(target, std::string(1 << 20, 'n')) ? 1 : 0;
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(ReadTextFile(target), "old contents");
    EXPECT_EQ(zel_test::FolderNames(dir.path()), (std::vector<std::string>{"plain", "target"}));
  }
}

TEST(FileReplace, ReplacementKilledMidwayLeavesOldOrNewNeverAMix) {
  for (const EntryPoint& entry : kEntryPoints) {
    SCOPED_TRACE(entry.name);
    TempDir dir;
    const std::string target = dir / "data.bin";
    const std::string old_text(300000, 'o');
    const std::string new_text(200000, 'n');
    ASSERT_TRUE(WriteTextFile(target, old_text));
    for (int round = 0; round < 12; ++round) {
      fflush(nullptr);
      const pid_t pid = fork();
      if (pid == 0) {
        for (int i = 0;; ++i) entry.replace(target, i % 2 == 0 ? new_text : old_text);
      }
      usleep(2000 + 3000 * round);
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
      const std::string now = ReadTextFile(target);
      EXPECT_TRUE(now == old_text || now == new_text) << "round " << round << ": " << now.size() << " bytes";
    }
  }
}

// Each system call of a replacement fails in turn: the answer is false, and
// the target is the old file or (when only the final folder sync failed)
// the new one, whole; no temporary file stays behind.
TEST(FileReplace, EveryFailingSystemCallLeavesOldOrNewWhole) {
  const std::string old_text(70000, 'o');
  const std::string new_text(150000, 'n');
  for (const EntryPoint& entry : kEntryPoints) {
    TempDir dir;
    const std::string target = dir / "data.bin";
    const int64_t covered = zel_test::SweepFailures(
        EIO, [&] { return WriteTextFile(target, old_text) && entry.replace(target, new_text); },
        [&](int64_t call, bool answer) {
          const std::string now = ReadTextFile(target);
          EXPECT_FALSE(answer) << "call " << call;
          EXPECT_TRUE(now == old_text || now == new_text) << "call " << call << ": " << now.size() << " bytes";
          EXPECT_EQ(zel_test::FolderNames(dir.path()), std::vector<std::string>{"data.bin"}) << "call " << call;
        });
    EXPECT_GT(covered, 5);
    std::printf("%s: %lld failure points covered\n", entry.name, static_cast<long long>(covered));
  }
}

// A program that removes its own leftovers must never take another file
// for one: only the prefix, the whole name, six letters or digits and the
// suffix make the mark.
TEST(FileReplace, AMarkedTemporaryFileIsTheOnlyShapeTakenForOne) {
  TempDir dir;
  CReplacementFile file;
  ASSERT_TRUE(file.CreateMarked((dir / "logo.png").c_str(), ".own-", ".own-tmp"));
  const std::string made = file.TempPath().substr(file.TempPath().rfind('/') + 1);
  EXPECT_TRUE(CReplacementFile::IsMarkedTempOf(made, "logo.png", ".own-", ".own-tmp")) << made;
  EXPECT_EQ(made.size(), std::string(".own-logo.png.a1B2c3.own-tmp").size()) << made;
  const char* others[] = {".logo.backup",
                          ".l.config",
                          ".logo.png.a1B2c3",
                          ".own-logo.a1B2c3.own-tmp",
                          ".own-logo.png.a1B2c.own-tmp",
                          ".own-logo.png.a1B2c3d.own-tmp",
                          ".own-logo.png.a1-2c3.own-tmp",
                          ".own-logo.png.a1B2c3",
                          "own-logo.png.a1B2c3.own-tmp",
                          ".own-xlogo.png.a1B2c3.own-tmp"};
  for (const char* other : others)
    EXPECT_FALSE(CReplacementFile::IsMarkedTempOf(other, "logo.png", ".own-", ".own-tmp")) << other;

  // A name with no room left for the mark is refused, nothing made.
  EXPECT_FALSE(file.CreateMarked((dir / std::string(250, 'n')).c_str(), ".own-", ".own-tmp"));
  EXPECT_TRUE(zel_test::FolderNames(dir.path()).empty());
}

// Regression: a temporary file was named "." + the target's name + "." +
// six letters or digits, which a person's ".user.xml.backup" also is, and
// removing leftovers of that shape removed the person's file. The name now
// carries the program's tag, and only that shape is taken for one.
TEST(FileReplace, ATemporaryFileCarriesTheProgramsTagAndNoOtherShapeIsTakenForOne) {
  TempDir dir;
  CReplacementFile file;
  ASSERT_TRUE(file.Create((dir / "user.xml").c_str()));
  const std::string made = file.TempPath().substr(file.TempPath().rfind('/') + 1);
  EXPECT_TRUE(made.starts_with(".user.xml.zel-tmp-")) << made;
  EXPECT_EQ(made.size(), std::string(".user.xml.zel-tmp-a1B2c3").size()) << made;
  EXPECT_TRUE(CReplacementFile::IsTempOf(made, "user.xml")) << made;
  std::string target;
  ASSERT_TRUE(CReplacementFile::TempTargetOf(made, &target));
  EXPECT_EQ(target, "user.xml");
  EXPECT_EQ(CReplacementFile::TempPattern(dir.path(), "user.xml"), dir / ".user.xml.zel-tmp-XXXXXX");

  const char* others[] = {".user.xml.backup",          ".user.xml.a1B2c3",         ".user.xml.zel-tmp-a1B2c",
                          ".user.xml.zel-tmp-a1B2c3d", ".user.xml.zel-tmp-a1-2c3", "user.xml.zel-tmp-a1B2c3",
                          ".user.xml.zel-tmpa1B2c3",   ".user.xml.zel_tmp-a1B2c3", ".zel-tmp-a1B2c3",
                          ".xuser.xml.zel-tmp-a1B2c3"};
  for (const char* other : others) EXPECT_FALSE(CReplacementFile::IsTempOf(other, "user.xml")) << other;
  for (const char* other : {".user.xml.backup", ".user.xml.a1B2c3", ".zel-tmp-a1B2c3", "user.xml.zel-tmp-a1B2c3"}) {
    EXPECT_FALSE(CReplacementFile::TempTargetOf(other, &target)) << other;
  }

  // A long name is kept to its first 64 bytes, never cutting a character.
  const std::string name = std::string(63, 'n') + "\xD5\xCB.xml";
  ASSERT_TRUE(file.Create((dir / name).c_str()));
  const std::string long_made = file.TempPath().substr(file.TempPath().rfind('/') + 1);
  EXPECT_EQ(long_made, "." + std::string(63, 'n') + long_made.substr(64)) << long_made;
  EXPECT_TRUE(CReplacementFile::IsTempOf(long_made, name)) << long_made;
}

// Through the fault seam: the first reopening of a temporary file (a
// writable open of a hidden name, not the one that makes it) finds a link
// to g_outside in its place.
std::string g_outside;
bool g_swapped = false;
platform::SysCalls g_swapping;

const platform::SysCalls* SwappingCalls() {
  g_swapping = platform::RealSysCalls();
  g_swapping.open = [](const char* path, int flags, mode_t mode) {
    const std::string name = path;
    const bool reopens = (flags & O_ACCMODE) != O_RDONLY && (flags & O_EXCL) == 0;
    if (!g_swapped && reopens && name[name.rfind('/') + 1] == '.') {
      g_swapped = true;
      std::remove(path);
      symlink(g_outside.c_str(), path);
    }
    return platform::RealSysCalls().open(path, flags, mode);
  };
  return &g_swapping;
}

// Regression: the temporary file was reopened by its path to be written, so
// a link put in its place was written through, given the target's mode and
// then renamed over the target.
TEST(FileReplace, ALinkPutInTheTemporaryFilesPlaceIsNeverWrittenThrough) {
  for (const EntryPoint& entry : kEntryPoints) {
    SCOPED_TRACE(entry.name);
    TempDir dir;
    TempDir elsewhere;
    g_outside = elsewhere / "outside";
    ASSERT_TRUE(WriteTextFile(g_outside, "outside"));
    ASSERT_EQ(chmod(g_outside.c_str(), 0600), 0);
    const std::string target = dir / "data.bin";
    ASSERT_TRUE(WriteTextFile(target, "old"));
    g_swapped = false;
    platform::SetSysCalls(SwappingCalls());
    const bool replaced = entry.replace(target, "new");
    platform::SetSysCalls(nullptr);
    ASSERT_TRUE(g_swapped);
    EXPECT_FALSE(replaced);
    EXPECT_EQ(ReadTextFile(g_outside), "outside");
    struct stat info {};
    ASSERT_EQ(stat(g_outside.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0600u);
    ASSERT_EQ(lstat(target.c_str(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode));
    EXPECT_EQ(ReadTextFile(target), "old");
    EXPECT_EQ(zel_test::FolderNames(dir.path()), std::vector<std::string>{"data.bin"});
  }
}

TEST(FileReplace, NewFilesAreExecutableOnlyWhenTheyArePrograms) {
  struct Case {
    std::string bytes;
    mode_t mode;
  };
  const Case cases[] = {
      {std::string("\x7F"
                   "ELF\x02\x01",
                   6),
       0777},
      {"#!/bin/sh\n", 0777},
      {"#", 0666},
      {"\x7F"
       "EL",
       0666},
      {"<xml/>", 0666},
      {"", 0666},
  };
  for (const Case& c : cases) EXPECT_EQ(base::NewFileModeFor(c.bytes.data(), c.bytes.size()), c.mode) << c.bytes;
  EXPECT_EQ(base::NewFileModeFor(nullptr, 4), 0666u);
}

}  // namespace
