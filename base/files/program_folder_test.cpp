#include "base/files/program_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "tools/testing/test_support.h"

namespace {

// A program folder "prog" with a folder "pic", a link "in_link" to it, a
// link "out_link" to a folder beside "prog", a link "out_file" to a file
// there and a dangling link "gone".
class ProgramFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(mkdir(prog_.c_str(), 0755), 0);
    ASSERT_EQ(mkdir((prog_ + "/pic").c_str(), 0755), 0);
    ASSERT_EQ(mkdir((dir_ / "outside").c_str(), 0755), 0);
    ASSERT_TRUE(zel_test::WriteTextFile(dir_ / "outside/file", "x"));
    ASSERT_EQ(symlink((prog_ + "/pic").c_str(), (prog_ + "/in_link").c_str()), 0);
    ASSERT_EQ(symlink((dir_ / "outside").c_str(), (prog_ + "/out_link").c_str()), 0);
    ASSERT_EQ(symlink((dir_ / "outside/file").c_str(), (prog_ + "/out_file").c_str()), 0);
    ASSERT_EQ(symlink((dir_ / "nothing").c_str(), (prog_ + "/gone").c_str()), 0);
  }

  zel_test::TempDir dir_;
  const std::string prog_ = dir_ / "prog";
};

TEST_F(ProgramFolder, AcceptsOnlyPathsThatStayInside) {
  struct Case {
    std::string local_path;
    bool accepted;
  };
  const Case cases[] = {
      {"bin/tool.dat", true},        // folders that do not exist yet
      {"pic\\logo.png", true},       // '\' is a separator
      {"./pic/logo.png", true},      //
      {"in_link/logo.png", true},    // a link that stays inside
      {"", false},                   //
      {"../evil", false},            //
      {"pic/../../evil", false},     //
      {"/tmp/evil", false},          // absolute
      {"\\tmp\\evil", false},        // absolute once '\' is a separator
      {"out_link/evil", false},      // through a link to outside
      {"out_link/new/evil", false},  //
      {"out_file", false},           // a link to a file outside
      {"gone/evil", false},          // through a link that leads nowhere
  };
  for (const Case& c : cases) {
    std::string full = "untouched";
    EXPECT_EQ(base::ResolveInFolder(prog_, c.local_path, &full), c.accepted) << c.local_path;
    if (!c.accepted) {
      EXPECT_EQ(full, "untouched") << c.local_path;
    }
  }
}

TEST_F(ProgramFolder, AnswersTheAbsolutePathInTheResolvedFolder) {
  std::string full;
  ASSERT_TRUE(base::ResolveInFolder(prog_ + "/.", "pic\\logo.png", &full));
  char real[4096];
  ASSERT_NE(realpath(prog_.c_str(), real), nullptr);
  EXPECT_EQ(full, std::string(real) + "/pic/logo.png");
  EXPECT_FALSE(base::ResolveInFolder(dir_ / "missing", "a", &full));
}

}  // namespace
