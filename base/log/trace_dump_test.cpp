// Trace file, message dumps and the HTML table page, each written under a
// temporary working folder.

#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "base/files/file_path.h"
#include "base/log/html_table_export.h"
#include "base/log/message_dump.h"
#include "base/log/trace_file.h"
#include "platform/message_box.h"
#include "platform/shell_open.h"
#include "tools/testing/test_support.h"

namespace {

using zel_test::ReadTextFile;

// The hooks are plain function pointers and can carry no state of their own, so what they record
// lives in globals that SetUp empties.
std::vector<std::string> g_opened;
std::vector<std::string> g_boxes;

// Answers true without starting a program, so the dump calls report success as soon as their file
// is written.
bool RecordOpen(const char* target, const char*) {
  g_opened.emplace_back(target);
  return true;
}

int RecordBox(const char* text, const char*, uint32_t) {
  g_boxes.emplace_back(text);
  return 1;
}

// Runs the test in a fresh working folder with the hooks recording.
class TraceDumpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(getcwd(old_dir_, sizeof(old_dir_)), nullptr);
    // The code under test writes to relative paths, so changing the working folder is what keeps
    // its files inside dir_.
    ASSERT_EQ(chdir(dir_.path().c_str()), 0);
    g_opened.clear();
    g_boxes.clear();
    // The previous hooks are kept so that TearDown can put them back for whatever runs next in
    // this process.
    old_open_ = platform::SetShellOpenHook(&RecordOpen);
    old_box_ = platform::SetMessageBoxHook(&RecordBox);
  }
  void TearDown() override {
    platform::SetShellOpenHook(old_open_);
    platform::SetMessageBoxHook(old_box_);
    // The old working folder is restored here, while dir_ still exists; members are destroyed only
    // after TearDown.
    ASSERT_EQ(chdir(old_dir_), 0);
  }
  zel_test::TempDir dir_;
  char old_dir_[PATH_MAX];
  platform::ShellOpenHook old_open_ = nullptr;
  platform::MessageBoxHook old_box_ = nullptr;
};

// The trace stream stays open for the rest of the process. A later test that traced would still
// write to this test's file and find none in its own folder.
TEST_F(TraceDumpTest, TraceCallsShareOneFile) {
  FILE* file = TraceFile();
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(TraceFile(), file);
  TraceText("first");
  TraceLocation("main.cpp", 42);
  TraceText(CFilePath("a/b.txt"));
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator("trace")) names.push_back(entry.path().filename());
  ASSERT_EQ(names.size(), 1u);
  // The name comes from the clock, so only its length is compared: 10 for the date, 1 blank, 8 for
  // the time and 4 for ".txt", 23 in all.
  EXPECT_EQ(names[0].size(), std::string("2011-03-02 08-05-09.txt").size());
  // The file can be read while the stream is still open because each trace call flushes its line.
  EXPECT_EQ(ReadTextFile("trace/" + names[0]), "first\r\nfile:main.cpp && line:42\r\na/b.txt\r\n");
}

// The call counters are never reset, so the expected numbers hold only when no earlier test in the
// process has called DumpToNotepad.
TEST_F(TraceDumpTest, DumpFormsCountTheirOwnCalls) {
  EXPECT_TRUE(DumpToNotepad("one", true));
  EXPECT_TRUE(DumpToNotepad("two", true));
  EXPECT_EQ(ReadTextFile("trace/msg_box_1.txt"), "one");
  EXPECT_EQ(ReadTextFile("trace/msg_box_2.txt"), "two");
  EXPECT_TRUE(DumpToNotepad(std::vector<std::string>{"a", "b"}, true));
  EXPECT_EQ(ReadTextFile("trace/msg_box_1.txt"), "a\r\nb\r\n");  // the vector form's first
  // An unnumbered call also counts. This is the first call of its form, so the numbered one below
  // becomes number 2.
  EXPECT_TRUE(DumpToNotepad(std::string("plain"), false));
  EXPECT_EQ(ReadTextFile("trace/msg_box.txt"), "plain");
  EXPECT_TRUE(DumpToNotepad(std::string("second"), true));
  EXPECT_EQ(ReadTextFile("trace/msg_box_2.txt"), "second");  // the text-object form's second
  // The elements are given as y, x and come out as x, y, the order of the set.
  EXPECT_TRUE(DumpToNotepad(std::set<std::string>{"y", "x"}, true));
  EXPECT_EQ(ReadTextFile("trace/msg_box_1.txt"), "x\r\ny\r\n");
  std::vector<std::string> opened = {"./trace/msg_box_1.txt", "./trace/msg_box_2.txt", "./trace/msg_box_1.txt",
                                     "./trace/msg_box.txt",   "./trace/msg_box_2.txt", "./trace/msg_box_1.txt"};
  EXPECT_EQ(g_opened, opened);
}

TEST_F(TraceDumpTest, MessagesShowAndDump) {
  ShowMessages({"hello", "world"}, true);
  ShowNumber(-12);
  EXPECT_EQ(g_boxes, (std::vector<std::string>{"hello", "world", "-12"}));
  // Both messages were dumped to the same file, so only the last one is left in it.
  EXPECT_EQ(ReadTextFile("trace/msg_box.txt"), "world");
  // Two opens for the two dumped messages; ShowNumber shows a box but opens nothing.
  EXPECT_EQ(g_opened.size(), 2u);
  ShowMessage("quiet", false);
  EXPECT_EQ(g_opened.size(), 2u);
  // An arbitrary value that must still be there after the call, which shows that the size is not
  // written.
  uint32_t size = 77;
  EXPECT_EQ(LoadResourceData(101, "PNG", &size), nullptr);
  EXPECT_EQ(size, 77u);
}

// The page up to the end of the title block, with the title "T&1" escaped in both places. It stops
// before the paragraphs so that the cases with and without one can share it.
const char kPageStart[] =
    "\t\t <!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" "
    "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">\t\t <html xmlns=\"http://www.w3.org/1999/xhtml\">"
    "\t\t <head>\t\t <meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\" />\t\t <title>T&amp;1"
    "</title>\t\t\t<style type=\"text/css\">\t\t<!--\t\t.STYLE1 {font-size: 36px;font-weight: bold;color: #0000FF;}"
    "\t\t.STYLE7 {font-size: 16px}\t\t.STYLE12 {font-size: 16px; color: #0000FF; }\t\t-->\t\t</style>\t\t</head>"
    "\t\t<body>\t\t<div align=\"center\" class=\"STYLE1\">T&amp;1</div>";
const char kTableStart[] =
    "\t\t <table width=\"\" height=\"\" border=\"1\" cellpadding=\"0\" cellspacing=\"0\" bordercolor=\"#666666\">"
    "\t\t <tr><th height=\"25\" align=\"right\" nowrap=\"nowrap\" scope=\"col\"><span class=\"STYLE7\">H</span></th>"
    "</tr>";

TEST_F(TraceDumpTest, HtmlTablePageFollowsItsTemplate) {
  // The two cells together hold all five escaped characters: <, > and & in the first, the double
  // and single quote in the second.
  ASSERT_TRUE(ExportHtmlTable("page.html", "T&1", "p1", {"H"}, {{"<b>&"}, {"\"'>"}}));
  std::string expected = std::string(kPageStart) + "<p class=\"STYLE12\">p1</p>" + kTableStart +
                         "<tr><td height=\"25\" align=\"right\" nowrap=\"nowrap\" scope=\"col\"><span class=\"STYLE7\">"
                         "&lt;b&gt;&amp;</span></td></tr>"
                         "<tr><td height=\"25\" align=\"right\" nowrap=\"nowrap\" scope=\"col\"><span class=\"STYLE7\">"
                         "&quot;&apos;&gt;</span></td></tr></table></body></html>";
  EXPECT_EQ(ReadTextFile("page.html"), expected);

  // No rows: the header row is still written and the table closed.
  ASSERT_TRUE(ExportHtmlTable("empty.html", "T&1", std::vector<std::string>{}, {"H"}, {}));
  EXPECT_EQ(ReadTextFile("empty.html"), std::string(kPageStart) + kTableStart + "</table></body></html>");
  // The folder "missing/dir" does not exist and the export is expected to fail, whereas the dumps
  // create their own folder.
  EXPECT_FALSE(ExportHtmlTable("missing/dir/page.html", "T", "p", {}, {}));
}

}  // namespace
