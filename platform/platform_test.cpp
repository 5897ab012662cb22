/*
 * Exercises the platform helpers against the running system: locks, thread ids, ticks, slashes,
 * program paths, library loading, message boxes, events and processes. Results from a second
 * thread are read after its join, so plain locals can carry them. The message-box recorder
 * replaces a process-wide hook while it is in scope, and the spawned child has to be killed and
 * reaped by its test.
 */
#include <gtest/gtest.h>

#include <thread>

#include "platform/dynamic_library.h"
#include "platform/exe_path.h"
#include "platform/message_box.h"
#include "platform/message_box_recorder.h"
#include "platform/path_normalize.h"
#include "platform/recursive_lock.h"
#include "platform/thread_id.h"
#include "platform/ticks.h"

namespace platform {
namespace {

TEST(RecursiveLock, TracksOwnerAndDepthAndRefusesOtherThreads) {
  RecursiveLock lock;
  EXPECT_EQ(lock.OwnerThread(), 0);
  lock.Enter();
  lock.Enter();
  EXPECT_EQ(lock.OwnerThread(), CurrentThreadId());
  EXPECT_EQ(lock.Depth(), 2);
  EXPECT_TRUE(lock.TryEnter());  // the holder may re-enter without waiting
  // Three entries less this one leave depth 2, so the lock is still held when the other thread
  // tries.
  lock.Leave();

  bool other_got_it = true;
  std::thread([&] { other_got_it = lock.TryEnter(); }).join();
  EXPECT_FALSE(other_got_it);

  lock.Leave();
  lock.Leave();
  EXPECT_EQ(lock.OwnerThread(), 0);
  EXPECT_EQ(lock.Depth(), 0);
  std::thread([&] {
    other_got_it = lock.TryEnter();
    // The thread that got the lock must also leave it: a recursive mutex can be unlocked by its
    // owner alone, and it is destroyed when the test ends.
    if (other_got_it) lock.Leave();
  }).join();
  EXPECT_TRUE(other_got_it);
}

TEST(ThreadId, DiffersBetweenThreadsAndMainIsProcessId) {
  int32_t other = 0;
  std::thread([&] { other = CurrentThreadId(); }).join();
  EXPECT_NE(other, 0);
  EXPECT_NE(other, CurrentThreadId());
  // On Linux the main thread's id equals the process id, so this holds when the test runs on the
  // main thread.
  EXPECT_EQ(CurrentThreadId(), CurrentProcessId());
}

TEST(Ticks, AreMonotonicMilliseconds) {
  uint64_t a = TickCountMs();
  SleepMs(20);
  uint64_t b = TickCountMs();
  // There is no upper bound, because a busy machine may sleep much longer than asked.
  EXPECT_GE(b - a, 20u);
}

TEST(PathNormalize, StepsOverGbkDoubleByteCharacters) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {"a\\b\\c.txt", "a/b/c.txt"},
      {"", ""},
      // 0x955C is one GBK character whose trail byte is '\'.
      {"dir\\\x95\x5C\\x", "dir/\x95\x5C/x"},
      {"\x95\x5C\x95\x5C", "\x95\x5C\x95\x5C"},
      {"end\x95", "end\x95"},  // a lead byte at the end stays
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NormalizePath(c.in), c.out) << c.in;
    std::string buf = c.in;
    // Works on a copy, so the input stays whole for the message below; data() gives a writable
    // text ended by NUL.
    NormalizeSlashesInPlace(buf.data());
    EXPECT_EQ(buf, c.out) << c.in;
  }
}

TEST(ExePath, FolderEndsWithSlashAndHoldsTheProgram) {
  std::string dir = ExecutableDir();
  ASSERT_FALSE(dir.empty());
  EXPECT_EQ(dir.back(), '/');
  // rfind with position 0 can match at the very start only, so 0 means the program path begins
  // with the folder.
  EXPECT_EQ(ExecutablePath().rfind(dir, 0), 0u);
  EXPECT_EQ(ResolveAgainstExeDir("x.so"), dir + "x.so");
  EXPECT_EQ(ResolveAgainstExeDir("/abs/x.so"), "/abs/x.so");
}

TEST(DynamicLibrary, MissingFileGivesLoaderText) {
  std::string error;
  EXPECT_EQ(LoadLibraryAbsolute("no such library.dll", &error), nullptr);
  // The rest of the loader's wording may differ between systems, so just the file name is looked
  // for.
  EXPECT_NE(error.find("no such library.dll"), std::string::npos);
}

TEST(MessageBox, DefaultAnswersAndRecorder) {
  struct Case {
    uint32_t type;
    int answer;
  } cases[] = {{MB_OK, IDOK},
               {MB_OKCANCEL, IDOK},
               {MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL},
               {MB_YESNO | MB_ICONQUESTION, IDYES},
               {MB_YESNO | MB_DEFBUTTON2, IDNO},
               {MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL}};
  for (const Case& c : cases) EXPECT_EQ(DefaultAnswer(c.type), c.answer) << c.type;

  MessageBoxRecorder recorder(IDNO);
  EXPECT_EQ(ShowMessageBox("first", "cap", MB_YESNO), IDNO);
  // 0 drops the fixed IDNO, so the next MB_YESNO box gets its default button, IDYES.
  recorder.SetAnswer(0);
  EXPECT_EQ(ShowMessageBox("second", nullptr, MB_YESNO), IDYES);
  EXPECT_EQ(recorder.Texts(), (std::vector<std::string>{"first", "second"}));
}

}  // namespace
}  // namespace platform

#include "platform/manual_reset_event.h"

namespace platform {
namespace {

TEST(ManualResetEvent, StaysSetUntilResetAndFailsOnceClosed) {
  ManualResetEvent event("test");
  EXPECT_EQ(event.Wait(10), ManualResetEvent::kTimedOut);
  event.Set();
  EXPECT_EQ(event.Wait(0), ManualResetEvent::kSignaled);
  EXPECT_EQ(event.Wait(0), ManualResetEvent::kSignaled);  // manual reset
  event.Reset();
  EXPECT_EQ(event.Wait(10), ManualResetEvent::kTimedOut);
  // Starts as a value that closing cannot give, so kFailed below must come from the waiter.
  ManualResetEvent::WaitResult woken = ManualResetEvent::kSignaled;
  std::thread waiter([&] { woken = event.Wait(60000); });
  // Gives the waiter time to block. If it comes late the result is the same, since a closed event
  // stays closed.
  SleepMs(20);
  event.Close();
  waiter.join();
  EXPECT_EQ(woken, ManualResetEvent::kFailed);
}

}  // namespace
}  // namespace platform

#include <sys/wait.h>
#include <unistd.h>

#include "platform/process.h"

namespace platform {
namespace {

TEST(ProcessRunsProgram, ComparesTheRunningFileNotTheName) {
  EXPECT_TRUE(ProcessRunsProgram(getpid(), ExecutablePath()));
  EXPECT_FALSE(ProcessRunsProgram(getpid(), "/bin/sleep"));
  EXPECT_FALSE(ProcessRunsProgram(getpid(), "/no/such/program"));
  // Id 0 is refused before /proc is read.
  EXPECT_FALSE(ProcessRunsProgram(0, ExecutablePath()));

  pid_t child = 0;
  ASSERT_TRUE(SpawnProcess({"/bin/sleep", "30"}, &child));
  // The child runs this program until its own is loaded.
  bool sleeping = false;
  // At most 250 tries 20 ms apart, about 5 seconds, well inside the child's 30 seconds of sleep.
  for (int i = 0; i < 250 && !sleeping; ++i) {
    sleeping = ProcessRunsProgram(child, "/usr/bin/sleep");  // /bin is a link to /usr/bin
    if (!sleeping) SleepMs(20);
  }
  EXPECT_TRUE(sleeping);
  EXPECT_FALSE(ProcessRunsProgram(child, ExecutablePath()));
  EXPECT_TRUE(KillProcess(child));
  // Reaps the child, which would otherwise stay in /proc as a zombie until this process ends.
  waitpid(child, nullptr, 0);
  EXPECT_FALSE(ProcessRunsProgram(child, "/usr/bin/sleep"));
}

}  // namespace
}  // namespace platform
