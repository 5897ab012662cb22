// The writer behind a table: the newest posted bytes land whole, and a
// failed write is told by Wait.

#include "tables/xml_table/table_write_behind.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "tools/testing/test_support.h"

namespace {

TEST(TableWriteBehind, TheNewestPostedBytesLandAndWaitTellsAFailure) {
  zel_test::TempDir dir;
  const std::string path = dir / "accounts.xml";
  std::string last;
  {
    CTableWriteBehind writer;
    for (int i = 0; i < 200; ++i) {
      last = "<version n=\"" + std::to_string(i) + "\"/>";
      writer.Post(path, last);
    }
    ASSERT_TRUE(writer.Wait());
    EXPECT_EQ(zel_test::ReadTextFile(path), last);
    // A target whose folder is a regular file cannot be written, even by root.
    std::ofstream(dir / "plain") << "x";
    writer.Post(dir / "plain/accounts.xml", "lost");
    EXPECT_FALSE(writer.Wait());
    last = "<version n=\"last\"/>";
    writer.Post(path, last);  // written by the destructor at the latest
  }
  EXPECT_EQ(zel_test::ReadTextFile(path), last);
}

}  // namespace

namespace {

// A process once ended with the account file's write still pending behind
// a user object that was never released: the change was lost.
TEST(TableWriteBehind, APendingWriteLandsBeforeTheProcessEnds) {
  zel_test::TempDir dir;
  const std::string path = dir / "accounting_account.xml";
  const std::string bytes(32 << 20, 'x');  // long enough to be pending at the exit
  for (const bool through_wait_for_all : {false, true}) {
    SCOPED_TRACE(through_wait_for_all ? "WaitForAll, then _exit" : "std::exit");
    std::remove(path.c_str());
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      auto* never_released = new CTableWriteBehind;
      never_released->Post(path, bytes);
      if (through_wait_for_all) {
        CTableWriteBehind::WaitForAll();
        _exit(0);
      }
      std::exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(zel_test::ReadTextFile(path).size(), bytes.size());
  }
}

}  // namespace
