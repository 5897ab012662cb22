// The writer behind a table: the newest posted bytes land whole, and a
// failed write is told by Wait.

#include "tables/table_write_behind.h"

#include <gtest/gtest.h>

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
