// The client's end of the process.

#include "gui/shell/client_hooks.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "tables/table_write_behind.h"
#include "tools/testing/test_support.h"

namespace {

// Regression: the end of the process waited for no table file written
// behind its owner's back, so the last change of the accounts was kept only
// when the caller had waited first.
TEST(EndClientProcess, WaitsForTheTableFilesWrittenBehind) {
  zel_test::TempDir dir;
  const std::string path = dir / "accounting_account.xml";
  const std::string bytes(32 << 20, 'x');  // long enough to be still in writing
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    auto* writer = new CTableWriteBehind();  // never destroyed: the process ends first
    writer->Post(path, bytes);
    EndClientProcess(7);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 7);
  EXPECT_TRUE(zel_test::ReadTextFile(path) == bytes) << "the posted bytes were not written";
}

}  // namespace
