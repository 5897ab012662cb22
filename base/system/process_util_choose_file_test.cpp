// CProcessUtil::ChooseFile through the file-dialog hook.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "base/system/process_util.h"
#include "platform/file_dialog.h"

namespace {

// What the fake dialog last received and what it will answer. These outlive a single test, so each
// test sets `g_confirm`, and the path if it needs one, before calling ChooseFile.
platform::FileDialogRequest g_seen;
std::string g_answer_path;
bool g_confirm = true;

bool FakeDialog(const platform::FileDialogRequest& request, std::string* path, int* filter_index) {
  g_seen = request;
  // Returns before either output is written, as a cancelled dialog would.
  if (!g_confirm) return false;
  *path = g_answer_path;
  *filter_index = 2;
  return true;
}

// Puts the fake in place around each test and restores the earlier hook afterwards, even when the
// test itself has removed the fake.
class ChooseFileTest : public testing::Test {
 protected:
  void SetUp() override { previous_ = platform::SetFileDialogHook(FakeDialog); }
  void TearDown() override { platform::SetFileDialogHook(previous_); }
  platform::FileDialogHook previous_ = nullptr;
};

TEST_F(ChooseFileTest, BothFormsFillTheBufferAndTheFilterIndex) {
  static const char kFilter[] = "Text\0*.txt\0All\0*.*\0";
  g_confirm = true;
  g_answer_path = "/tmp/a.txt";
  for (bool open : {true, false}) {
    SCOPED_TRACE(open);
    char buffer[64] = "old";
    // Differs from the fake's answer of 2, so the check below proves that the index was written
    // back.
    int index = 1;
    EXPECT_TRUE(CProcessUtil().ChooseFile(open, nullptr, 0x800, kFilter, &index, buffer, sizeof buffer));
    EXPECT_EQ(g_seen.open, open);
    EXPECT_STREQ(g_seen.title, "Please select a file");
    EXPECT_EQ(g_seen.filter, kFilter);
    EXPECT_EQ(g_seen.flags, 0x800u);
    EXPECT_STREQ(buffer, "/tmp/a.txt");
    EXPECT_EQ(index, 2);
  }
}

TEST_F(ChooseFileTest, ALongPathIsCutToWholeCharacters) {
  g_confirm = true;
  g_answer_path = "ab\xD6\xD0\xCE\xC4";  // two ASCII bytes, then two double-byte characters
  const struct {
    // One byte goes to the terminator. Size 6 leaves 5: "ab" and the first pair take 4, and the
    // second pair would need 6, so it is dropped whole. Size 7 leaves exactly 6.
    int size;
    const char* kept;
  } kCases[] = {{4, "ab"}, {5, "ab\xD6\xD0"}, {6, "ab\xD6\xD0"}, {7, "ab\xD6\xD0\xCE\xC4"}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.size);
    char buffer[8];
    // Without a zero already in the buffer, the comparison passes only if ChooseFile writes the
    // terminator itself.
    std::memset(buffer, 'x', sizeof buffer);
    int index = 0;
    ASSERT_TRUE(CProcessUtil().ChooseFile(true, nullptr, 0, "", &index, buffer, c.size));
    EXPECT_STREQ(buffer, c.kept);
  }
}

TEST_F(ChooseFileTest, CancelOrNoWindowLayerAnswersFalseAndKeepsTheBuffer) {
  char buffer[16] = "kept";
  int index = 1;
  g_confirm = false;
  EXPECT_FALSE(CProcessUtil().ChooseFile(true, nullptr, 0, "", &index, buffer, sizeof buffer));
  // With no hook set, the call takes the second way to a false answer.
  platform::SetFileDialogHook(nullptr);
  EXPECT_FALSE(CProcessUtil().ChooseFile(false, nullptr, 0, "", &index, buffer, sizeof buffer));
  EXPECT_STREQ(buffer, "kept");
  EXPECT_EQ(index, 1);
}

}  // namespace
