/*
 * Drives the append writer through its life on real files (open, write, grow, close, reopen) and
 * compares the bytes left on disk. While a writer is open the file can be longer than its text,
 * because free room of zero bytes follows it; closing cuts that room off, so sizes are checked
 * both before and after Close. Forked children play a second holder and a writer killed in the
 * middle, with pipes fixing the order of steps between the processes. The reader and the
 * whole-file map join in where the rules on holding and links apply to them too.
 */
#include "base/mapped/map_file_writer.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>

#include "base/mapped/map_file_reader.h"
#include "base/mapped/mem_map_file.h"
#include "tools/testing/test_support.h"

namespace {

constexpr int32_t kWindow = 0x200000;
constexpr uint32_t kInitial = 0x80000;

uint64_t DiskSize(const std::string& path) { return std::filesystem::file_size(path); }

std::string Pattern(size_t size) {
  std::string text(size, '\0');
  // No byte is zero, so a resumed open cannot take text for free room. The cycle of 26 does not
  // divide the window sizes, so a lost or doubled window would show in a comparison.
  for (size_t i = 0; i < size; ++i) text[i] = static_cast<char>('a' + i % 26);
  return text;
}

TEST(MapFileWriterTest, NewFileStartsAtInitialSizeAndCloseCutsToWritten) {
  zel_test::TempDir dir;
  std::string path = dir / "new.txt";
  CMapFileWriter writer(kWindow, kInitial);
  ASSERT_TRUE(writer.Open(path.c_str(), true));
  EXPECT_TRUE(writer.IsOpen());
  EXPECT_EQ(DiskSize(path), 524288u);
  EXPECT_EQ(writer.GetFileSize64(), 524288u);
  ASSERT_TRUE(writer.Write("0123456789", 10));
  EXPECT_TRUE(writer.Close());
  EXPECT_FALSE(writer.IsOpen());
  EXPECT_EQ(zel_test::ReadTextFile(path), "0123456789");

  // Opened and closed without a write: nothing stays.
  std::string empty = dir / "empty.txt";
  ASSERT_TRUE(writer.Open(empty.c_str(), true));
  EXPECT_TRUE(writer.Close());
  EXPECT_EQ(DiskSize(empty), 0u);
}

// A full file grows to the next whole window at least half a window beyond
// its end, so that a room never outreaches the tail view.
TEST(MapFileWriterTest, GrowsToWholeWindows) {
  struct Case {
    uint64_t full;
    uint64_t grown;
  };
  const uint64_t MiB = 0x100000;
  // With a 2 MiB window, 3 MiB grows to 4 MiB, exactly half a window on, and stops there. One byte
  // more leaves less than half, so the end moves to 6 MiB; that room of 3 MiB - 1 bytes still fits
  // the tail view of 3 MiB.
  const Case cases[] = {
      {MiB / 2, 2 * MiB}, {MiB, 2 * MiB},         {2 * MiB, 4 * MiB},
      {3 * MiB, 4 * MiB}, {3 * MiB + 1, 6 * MiB}, {4 * MiB - 100, 6 * MiB},
  };
  zel_test::TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.full);
    std::string path = dir / "full.txt";
    std::string text = Pattern(c.full);
    ASSERT_TRUE(zel_test::WriteTextFile(path, text));
    CMapFileWriter writer(kWindow, kInitial);
    ASSERT_TRUE(writer.Open(path.c_str(), true));
    // The text has no trailing zeros, so the resumed open finds no room and this single byte makes
    // the file grow.
    ASSERT_TRUE(writer.Write("Z", 1));
    EXPECT_EQ(writer.GetFileSize64(), c.grown);
    ASSERT_TRUE(writer.Close());
    EXPECT_TRUE(zel_test::ReadTextFile(path) == text + "Z");
  }
}

TEST(MapFileWriterTest, GrowsAsNeededAndCloseCutsTheRoom) {
  zel_test::TempDir dir;
  std::string path = dir / "grow.txt";
  std::string text = Pattern(524289);
  CMapFileWriter writer(kWindow, kInitial);
  ASSERT_TRUE(writer.Open(path.c_str(), true));
  ASSERT_TRUE(writer.Write(text.data(), text.size()));
  EXPECT_EQ(DiskSize(path), 2097152u);
  ASSERT_TRUE(writer.Close());
  EXPECT_EQ(DiskSize(path), 524289u);
  EXPECT_TRUE(zel_test::ReadTextFile(path) == text);  // (too long to print)

  // Many windows in small pieces, across reopenings.
  CMapFileWriter small(0x10000, 0x1000);
  std::string expected;
  for (int round = 0; round < 3; ++round) {
    // Each round adds 22890 bytes. The first two rounds each grow the file to 589824; the third
    // starts at 570069, less than half a window short of that, and goes on to 655360.
    ASSERT_TRUE(small.Open(path.c_str(), round > 0));
    if (round == 0) expected = text;  // resume off: continues at the end
    for (int i = 0; i < 3000; ++i) {
      std::string line = std::to_string(round) + ":" + std::to_string(i) + "\r\n";
      ASSERT_TRUE(small.WriteString(line.c_str()));
      expected += line;
    }
    ASSERT_TRUE(small.Close());
  }
  EXPECT_TRUE(zel_test::ReadTextFile(path) == expected);
}

TEST(MapFileWriterTest, ResumeContinuesAfterTheLastNonZeroByte) {
  zel_test::TempDir dir;
  std::string path = dir / "tail.txt";
  std::string zeros(100, '\0');
  ASSERT_TRUE(zel_test::WriteTextFile(path, "abc" + zeros));

  CMapFileWriter writer(kWindow, kInitial);
  ASSERT_TRUE(writer.Open(path.c_str(), true));
  ASSERT_TRUE(writer.Write("XYZ", 3));
  ASSERT_TRUE(writer.Close());
  EXPECT_EQ(zel_test::ReadTextFile(path), "abcXYZ");

  // Without resume the zeros count as contents.
  ASSERT_TRUE(zel_test::WriteTextFile(path, "abc" + zeros));
  ASSERT_TRUE(writer.Open(path.c_str(), false));
  ASSERT_TRUE(writer.Write("XYZ", 3));
  ASSERT_TRUE(writer.Close());
  EXPECT_EQ(zel_test::ReadTextFile(path), "abc" + zeros + "XYZ");
}

// A file of zeros only is continued at the start of the mapped tail, which
// begins at the granule at or below (size - 1.5 windows).
TEST(MapFileWriterTest, TailViewStartsOneAndAHalfWindowsFromTheEnd) {
  struct Case {
    uint64_t size;
    int32_t window;
    uint64_t view_start;
  };
  const uint64_t MiB = 0x100000;
  // For window 0x20000 the tail reaches back 0x30000 bytes: 0x101234 - 0x30000 is 0xD1234, rounded
  // down to 0xD0000. A file of 3 MiB is no longer than the reach of kWindow, so its view starts at
  // 0.
  const Case cases[] = {
      {10 * MiB, kWindow, 7 * MiB}, {10 * MiB + 100, kWindow, 7 * MiB}, {4 * MiB, kWindow, 1 * MiB},
      {3 * MiB, kWindow, 0},        {1 * MiB, 0x20000, 0xD0000},        {1 * MiB + 0x1234, 0x20000, 0xD0000},
  };
  zel_test::TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    std::string path = dir / "zeros.bin";
    // A leftover Z from the round before would survive resizing and could count as the last
    // non-zero byte, so the file is made anew.
    std::filesystem::remove(path);
    {
      std::FILE* f = std::fopen(path.c_str(), "wb");
      ASSERT_NE(f, nullptr);
      std::fclose(f);
    }
    std::filesystem::resize_file(path, c.size);
    CMapFileWriter writer(c.window, kInitial);
    ASSERT_TRUE(writer.Open(path.c_str(), true));
    EXPECT_EQ(writer.GetFileSize64(), c.size);
    ASSERT_TRUE(writer.Write("Z", 1));
    ASSERT_TRUE(writer.Close());
    // The mapped zeros are room, so Z becomes the first byte of the view and the rest is cut;
    // zeros before the view are kept as contents.
    EXPECT_EQ(DiskSize(path), c.view_start + 1);
  }
}

TEST(MapFileWriterTest, PrintfFormatsTextsOfEveryLength) {
  zel_test::TempDir dir;
  std::string path = dir / "printf.txt";
  CMapFileWriter writer(0x100000, 0x20000);
  ASSERT_TRUE(writer.Open(path.c_str(), false));
  std::string expected;
  // The frame around the text adds to its length: 1023 gives 1032 bytes, which no longer fit the
  // first 1024-byte buffer and double it; 2000 gives 2009 and fits 2048; 70000 doubles it on to
  // 131072.
  for (size_t length : {0u, 1u, 1023u, 1024u, 2000u, 70000u}) {
    std::string text = Pattern(length);
    ASSERT_TRUE(writer.Printf("<%s|%d>\r\n", text.c_str(), static_cast<int>(length)));
    expected += "<" + text + "|" + std::to_string(length) + ">\r\n";
  }
  ASSERT_TRUE(writer.Printf("%s", "\xd6\xd0\xce\xc4"));
  expected += "\xd6\xd0\xce\xc4";
  ASSERT_TRUE(writer.Close());
  EXPECT_TRUE(zel_test::ReadTextFile(path) == expected);
}

// Texts beyond the 16 MiB print buffer go through a temporary file that is
// removed afterwards.
TEST(MapFileWriterTest, PrintfBeyondTheBufferLeavesNoTemporaryFile) {
  zel_test::TempDir dir;
  zel_test::TempDir temp;
  std::string path = dir / "huge.txt";
  // Doubling stops at 16 MiB, which is too small for these 17 MiB and two brackets, so the route
  // through a file is taken.
  std::string text = Pattern(17 * 0x100000);
  const char* old_tmpdir = getenv("TMPDIR");
  std::string saved = old_tmpdir != nullptr ? old_tmpdir : "";
  setenv("TMPDIR", temp.path().c_str(), 1);

  CMapFileWriter writer(kWindow, kInitial);
  ASSERT_TRUE(writer.Open(path.c_str(), true));
  bool ok = writer.Printf("[%s]", text.c_str());
  // TMPDIR is put back before the next ASSERT, which could leave the test early and let the
  // changed value reach later tests.
  if (old_tmpdir != nullptr)
    setenv("TMPDIR", saved.c_str(), 1);
  else
    unsetenv("TMPDIR");
  ASSERT_TRUE(ok);
  ASSERT_TRUE(writer.Close());
  EXPECT_TRUE(zel_test::ReadTextFile(path) == "[" + text + "]");
  EXPECT_TRUE(std::filesystem::is_empty(temp.path()));
}

TEST(MapFileWriterTest, AppendFileCopiesWholeFilesOnly) {
  zel_test::TempDir dir;
  std::string path = dir / "out.txt";
  std::string part = dir / "part.txt";
  std::string empty = dir / "empty.txt";
  std::string text = Pattern(3 * 0x100000 + 7);
  ASSERT_TRUE(zel_test::WriteTextFile(part, text));
  ASSERT_TRUE(zel_test::WriteTextFile(empty, ""));

  CMapFileWriter writer(kWindow, kInitial);
  ASSERT_TRUE(writer.Open(path.c_str(), true));
  ASSERT_TRUE(writer.WriteString("head:"));
  EXPECT_TRUE(writer.AppendFile(part.c_str()));
  // These three fail before a byte is written, so the writer stays open and its text is not
  // disturbed.
  EXPECT_FALSE(writer.AppendFile(empty.c_str()));
  EXPECT_FALSE(writer.AppendFile((dir / "missing.txt").c_str()));
  EXPECT_FALSE(writer.AppendFile(path.c_str()));  // held by this writer
  ASSERT_TRUE(writer.Close());
  EXPECT_TRUE(zel_test::ReadTextFile(path) == "head:" + text);
}

TEST(MapFileWriterTest, BadPathsAndClosedWritersAreRefused) {
  zel_test::TempDir dir;
  CMapFileWriter writer(kWindow, kInitial);
  EXPECT_FALSE(writer.Write("x", 1));
  EXPECT_FALSE(writer.WriteString(nullptr));
  EXPECT_TRUE(writer.Close());
  EXPECT_EQ(writer.GetFileSize64(), 0u);

  testing::internal::CaptureStdout();
  EXPECT_FALSE(writer.Open((dir / "no_such_folder/x.txt").c_str(), true));
  std::string message = testing::internal::GetCapturedStdout();
  EXPECT_EQ(message, "fail to open file: " + (dir / "no_such_folder/x.txt") + "\n");
  EXPECT_FALSE(writer.IsOpen());

  // A path that does not fit is refused, not cut to another file's name.
  std::string long_path = dir / std::string(300 - dir.path().size(), 'n');
  testing::internal::CaptureStdout();
  EXPECT_FALSE(writer.Open(long_path.c_str(), true));
  testing::internal::GetCapturedStdout();
  EXPECT_FALSE(std::filesystem::exists(long_path.substr(0, 255)));
}

// Every mapped file opened for writing refuses a link in the file's place,
// dangling or not, and writes nothing where it leads; one opened only to be
// read follows it.
TEST(MapFileWriterTest, AWritableOpenNeverFollowsALink) {
  const struct {
    const char* what;
    std::function<bool(const std::string& path)> open;
    bool writes;
  } cases[] = {
      {"writer", [](const std::string& path) { return CMapFileWriter(kWindow, kInitial).Open(path.c_str(), true); },
       true},
      {"writable reader",
       [](const std::string& path) { return CMapFileReader(0x100000).Open(path.c_str(), true, 1, 0, 0xFFFFFFFF) > 0; },
       true},
      {"writable whole-file map", [](const std::string& path) { return CMemMapFile().Open(path.c_str(), true, false); },
       true},
      {"trimming whole-file map", [](const std::string& path) { return CMemMapFile().Open(path.c_str(), false, true); },
       true},
      {"reader",
       [](const std::string& path) { return CMapFileReader(0x100000).Open(path.c_str(), false, 1, 0, 0xFFFFFFFF) > 0; },
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    zel_test::TempDir dir;
    const std::string target = dir / "target.txt";
    // The explicit length keeps the two zeros in the text. A writer that followed the link would
    // take them for room and cut them on closing, so the target would change even without a write.
    ASSERT_TRUE(zel_test::WriteTextFile(target, std::string("text\0\0", 6)));
    std::filesystem::create_symlink(target, dir / "link.txt");
    std::filesystem::create_symlink(dir / "nowhere.txt", dir / "dangling.txt");
    testing::internal::CaptureStdout();  // the writer says what it could not open
    // The object made inside the call is destroyed before the call returns, so the file is closed
    // again before the target is read.
    const bool opened = c.open(dir / "link.txt");
    const bool opened_dangling = c.open(dir / "dangling.txt");
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(opened, !c.writes);
    EXPECT_FALSE(opened_dangling);
    EXPECT_EQ(zel_test::ReadTextFile(target), std::string("text\0\0", 6));
    EXPECT_FALSE(std::filesystem::exists(dir / "nowhere.txt"));
  }
}

TEST(MapFileWriterTest, BackslashesSeparateFolders) {
  zel_test::TempDir dir;
  std::filesystem::create_directory(dir / "log");
  std::string windows_path = dir.path() + "\\log\\a.txt";
  CMapFileWriter writer(kWindow, kInitial);
  ASSERT_TRUE(writer.Open(windows_path.c_str(), true));
  ASSERT_TRUE(writer.WriteString("line\r\n"));
  ASSERT_TRUE(writer.Close());
  EXPECT_EQ(zel_test::ReadTextFile(dir / "log/a.txt"), "line\r\n");

  char text[] = "a\\b\\\x81\x5c";  // the last '\' is a GBK trail byte
  CMapFileWriter::NormalizePath(text);
  EXPECT_STREQ(text, "a/b/\x81\x5c");
}

TEST(MapFileWriterTest, SecondHolderInThisProcessIsRefused) {
  zel_test::TempDir dir;
  std::string path = dir / "held.txt";
  CMapFileWriter first(kWindow, kInitial);
  ASSERT_TRUE(first.Open(path.c_str(), true));

  CMapFileWriter second(kWindow, kInitial);
  testing::internal::CaptureStdout();
  EXPECT_FALSE(second.Open(path.c_str(), true));
  testing::internal::GetCapturedStdout();
  CMapFileReader reader(0x100000);
  EXPECT_EQ(reader.Open(path.c_str(), false, 1, 0, 0xFFFFFFFF), 0);
  CMemMapFile mem;
  EXPECT_FALSE(mem.Open(path.c_str(), false, false));

  ASSERT_TRUE(first.Write("one", 3));
  ASSERT_TRUE(first.Close());
  // Close gives up the hold, and the writer that was refused before can be used again.
  ASSERT_TRUE(second.Open(path.c_str(), true));
  ASSERT_TRUE(second.Write("two", 3));
  ASSERT_TRUE(second.Close());
  EXPECT_EQ(zel_test::ReadTextFile(path), "onetwo");
}

// Runs `body` in a child process that reports on `ready` and then waits on
// `release` (or is killed); answers the child's id.
template <typename Body>
pid_t StartChild(int ready[2], int release[2], Body body) {
  EXPECT_EQ(pipe(ready), 0);
  EXPECT_EQ(pipe(release), 0);
  fflush(nullptr);
  pid_t pid = fork();
  if (pid == 0) {
    close(ready[0]);
    close(release[1]);
    // _exit keeps the child from returning into the test and from running the parent's exit
    // handlers; objects inside body are destroyed before it, so a writer there is closed first.
    _exit(body(ready[1], release[0]));
  }
  // With its own copy of the write end closed, the parent's read ends instead of hanging when the
  // child dies before it reports.
  close(ready[1]);
  close(release[0]);
  return pid;
}

int WaitChild(pid_t pid) {
  int status = 0;
  waitpid(pid, &status, 0);
  // A signal is told apart from a small exit code by the 128 added, as shells do: SIGKILL gives
  // 137.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST(MapFileWriterTest, SecondHolderInAnotherProcessIsRefused) {
  zel_test::TempDir dir;
  std::string path = dir / "shared.txt";
  int ready[2], release[2];
  pid_t pid = StartChild(ready, release, [&](int tell, int wait) {
    CMapFileWriter writer(kWindow, kInitial);
    if (!writer.Open(path.c_str(), true) || !writer.WriteString("child")) return 1;
    char byte = 'r';
    if (write(tell, &byte, 1) != 1 || read(wait, &byte, 1) != 1) return 2;
    return writer.Close() ? 0 : 3;
  });
  char byte = 0;
  // From this byte on the child holds the file, so the refusals below do not depend on timing.
  ASSERT_EQ(read(ready[0], &byte, 1), 1);

  CMapFileWriter writer(kWindow, kInitial);
  testing::internal::CaptureStdout();
  EXPECT_FALSE(writer.Open(path.c_str(), true));
  testing::internal::GetCapturedStdout();
  CMapFileReader reader(0x100000);
  EXPECT_EQ(reader.Open(path.c_str(), false, 1, 0, 0xFFFFFFFF), 0);
  EXPECT_EQ(reader.Open(path.c_str(), true, 1, 0, 0xFFFFFFFF), 0);
  CMemMapFile mem;
  EXPECT_FALSE(mem.Open(path.c_str(), true, false));

  ASSERT_EQ(write(release[1], &byte, 1), 1);
  EXPECT_EQ(WaitChild(pid), 0);
  close(ready[0]);
  close(release[1]);
  ASSERT_TRUE(writer.Open(path.c_str(), true));
  ASSERT_TRUE(writer.WriteString("+parent"));
  ASSERT_TRUE(writer.Close());
  EXPECT_EQ(zel_test::ReadTextFile(path), "child+parent");
}

std::string NumberedLine(int i) {
  char line[101];
  snprintf(line, sizeof(line), "%08d", i);
  std::string text(line);
  // Eight digits, 90 fillers and the line end make 100 bytes, so line i starts at i * 100.
  text.append(98 - text.size(), 'x');
  return text + "\r\n";
}

// A writer killed while appending leaves its lines followed by zeros; the
// next resumed open continues right after the last line it wrote. Both with
// small windows and with the journals' 2 MiB ones (mapped as huge pages
// where the kernel can).
TEST(MapFileWriterTest, KilledWriterIsContinuedAfterItsLastByte) {
  const std::pair<int32_t, uint32_t> sizes[] = {{0x10000, 0x8000}, {kWindow, kInitial}};
  for (const auto& [window, initial] : sizes) {
    SCOPED_TRACE(window);
    zel_test::TempDir dir;
    std::string path = dir / "journal.act";
    int ready[2], release[2];
    pid_t pid = StartChild(ready, release, [&](int tell, int) {
      CMapFileWriter writer(window, initial);
      if (!writer.Open(path.c_str(), true)) return 1;
      // The count just bounds a run that is not killed. The report comes once 20001 lines, 2000100
      // bytes, are written, and writing goes on so that the kill falls at an arbitrary point.
      for (int i = 0; i < 2000000; ++i) {
        std::string line = NumberedLine(i);
        if (!writer.Write(line.data(), line.size())) return 2;
        char byte = 'r';
        if (i == 20000 && write(tell, &byte, 1) != 1) return 3;
      }
      // Returning would destroy the writer and cut its zeros, so the child waits for the kill with
      // the file open.
      pause();
      return 0;
    });
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    kill(pid, SIGKILL);
    // 137 shows that the kill ended the child, not a failed step, and waiting ensures it no longer
    // holds the file.
    EXPECT_EQ(WaitChild(pid), 128 + SIGKILL);
    close(ready[0]);
    close(release[1]);

    std::string left = zel_test::ReadTextFile(path);
    // A file of zeros alone gives npos + 1, which is 0, and fails the next check.
    size_t end = left.find_last_not_of('\0') + 1;
    ASSERT_GT(end, 20000u * 100);
    // The first zero must sit right after the text, so no gap was left inside it; a file with no
    // room left has no zero at all.
    EXPECT_EQ(left.find('\0'), end == left.size() ? std::string::npos : end);
    std::string kept = left.substr(0, end);
    // Only whole lines are compared, since the kill may have cut the last one short.
    for (size_t i = 0; i + 100 <= kept.size(); i += 100) {
      ASSERT_EQ(kept.compare(i, 100, NumberedLine(static_cast<int>(i / 100))), 0) << i;
    }

    CMapFileWriter writer(window, initial);
    ASSERT_TRUE(writer.Open(path.c_str(), true));
    ASSERT_TRUE(writer.WriteString("END\r\n"));
    ASSERT_TRUE(writer.Close());
    EXPECT_TRUE(zel_test::ReadTextFile(path) == kept + "END\r\n");
  }
}

// When the file cannot grow, Write fails and closes the writer; what was
// written stays, and a resumed open continues after it.
TEST(MapFileWriterTest, FailedGrowthClosesAndKeepsTheBytesWritten) {
  zel_test::TempDir dir;
  std::string path = dir / "full.txt";
  std::string text = Pattern(0x8000);
  CMapFileWriter writer(0x10000, 0x8000);
  ASSERT_TRUE(writer.Open(path.c_str(), true));
  // The text fills the initial 0x8000 bytes exactly, and growth waits for the next byte.
  ASSERT_TRUE(writer.Write(text.data(), text.size()));

  struct rlimit old_limit;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old_limit), 0);
  struct rlimit limit = old_limit;
  // Growth would go from 0x8000 to 0x10000, past this limit. Only the soft limit is lowered, so
  // that it can be raised again without privileges.
  limit.rlim_cur = 0x9000;  // the file may not grow by a window
  // By default SIGXFSZ ends the process; ignored, it lets the call that exceeds the limit fail
  // with an error.
  auto old_handler = signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
  bool wrote = writer.Write("more", 4);
  // Limit and handler hold for the whole process, so they are restored before a check can fail and
  // write its message.
  setrlimit(RLIMIT_FSIZE, &old_limit);
  signal(SIGXFSZ, old_handler);

  EXPECT_FALSE(wrote);
  EXPECT_FALSE(writer.IsOpen());
  std::string left = zel_test::ReadTextFile(path);
  // The failed growth may have left zeros behind the text, so the size is not fixed; the resumed
  // open below takes them as room.
  ASSERT_GE(left.size(), text.size());
  EXPECT_TRUE(left.compare(0, text.size(), text) == 0);
  EXPECT_EQ(left.find_first_not_of('\0', text.size()), std::string::npos);

  ASSERT_TRUE(writer.Open(path.c_str(), true));
  ASSERT_TRUE(writer.Write("more", 4));
  ASSERT_TRUE(writer.Close());
  EXPECT_TRUE(zel_test::ReadTextFile(path) == text + "more");
}

}  // namespace
