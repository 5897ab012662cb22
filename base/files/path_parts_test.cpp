/*
 * Checks that only the last extension decides, with upper case folded, and that a dot in a folder
 * name does not count.
 */
#include "base/files/path_parts.h"

#include <gtest/gtest.h>

namespace base {
namespace {

TEST(IsTextFile, LooksAtTheLowerCasedExtension) {
  EXPECT_TRUE(IsTextFile("a/b.XML"));
  EXPECT_TRUE(IsTextFile("readme.txt"));
  EXPECT_TRUE(IsTextFile("x.c"));
  EXPECT_FALSE(IsTextFile("a.txt.bak"));
  EXPECT_FALSE(IsTextFile("dir.txt/file"));
  EXPECT_FALSE(IsTextFile("noext"));
}

}  // namespace
}  // namespace base
