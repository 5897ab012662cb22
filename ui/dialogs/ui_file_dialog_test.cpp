/*
 * Checks the file choice at both ends: what a caller of CProcessUtil gets back in its buffer, and
 * what the toolkit's form shows. The first tests let CUiTestDriver answer in place of a form, so
 * they can compare the recorded request and the truncation of the path. Another takes the platform
 * hook away and puts it back. The last one runs a real QFileDialog, operated by a timer from
 * inside its modal loop.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QTimer>
#include <cstring>
#include <string>

#include "base/system/process_util.h"
#include "platform/file_dialog.h"
#include "tools/testing/test_support.h"
#include "ui/testing/ui_test_driver.h"
#include "ui/testing/ui_unanswered_hook.h"
#include "ui/windows/ui_modal_hook.h"
#include "ui/windows/ui_text.h"

namespace ui {
namespace {

// Two pairs; the chosen filter index answers which one the user took.
const char kFilter[] = "账套文件\0*.db;*.bak\0所有文件\0*.*\0";
// The explicit length keeps the NULs between the pairs; a plain conversion would stop after the
// first text. Minus 1 drops only the terminator the compiler adds, so the written \0 at the end
// stays.
const std::string kFilterPairs(kFilter, sizeof(kFilter) - 1);

TEST(UiFileDialog, ChooseFileGoesThroughTheDriverInBothForms) {
  const std::string path = "/数据/账本.db";  // 13 bytes, GBK
  struct Case {
    bool open;
    int size;
    const char* expected;
  };
  const Case cases[] = {
      {true, 64, "/数据/账本.db"},
      {false, 64, "/数据/账本.db"},
      {true, 14, "/数据/账本.db"},  // exactly the path and its terminator
      {true, 13, "/数据/账本.d"},
      {false, 5, "/数"},  // "据" would need bytes 3 and 4: cut before it
      {true, 1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "open " << c.open << " size " << c.size);
    CUiTestDriver driver;
    driver.ExpectFileDialog(path, 2);
    char buffer[72];
    // The buffer is longer than the largest size, 64, so buffer[c.size] is always a valid byte to
    // check for the untouched filler.
    std::memset(buffer, 'x', sizeof(buffer));
    // Starts on the first filter while the driver answers the second, so a 2 afterwards must have
    // been written back.
    int index = 1;
    EXPECT_TRUE(CProcessUtil().ChooseFile(c.open, nullptr, 0, kFilter, &index, buffer, c.size));
    EXPECT_STREQ(buffer, c.expected);
    EXPECT_EQ(buffer[c.size], 'x');  // nothing written past the given size
    EXPECT_EQ(index, 2);
    auto shown = driver.FileDialogs();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].open, c.open);
    EXPECT_EQ(shown[0].title, "Please select a file");
    EXPECT_EQ(shown[0].filter, kFilterPairs);
  }
}

TEST(UiFileDialog, CancelAnswersFalseAndLeavesTheBufferAndIndex) {
  CUiTestDriver driver;
  // The last argument makes the driver cancel; the path and index beside it must not reach the
  // caller.
  driver.ExpectFileDialog("/tmp/a.db", 2, false);
  char buffer[16] = "unchanged";
  int index = 1;
  EXPECT_FALSE(CProcessUtil().ChooseFile(false, nullptr, 0, kFilter, &index, buffer, sizeof(buffer)));
  EXPECT_STREQ(buffer, "unchanged");
  EXPECT_EQ(index, 1);
}

TEST(UiFileDialog, TheApplicationServesThePlatformHookAndWithoutItNothingIsChosen) {
  // Setting the hook returns the one it replaces. It is put back at the end, or later tests in
  // this process would find no dialog.
  platform::FileDialogHook served = platform::SetFileDialogHook(nullptr);
  EXPECT_EQ(served, &UiChooseFile);
  char buffer[16] = "unchanged";
  int index = 1;
  EXPECT_FALSE(CProcessUtil().ChooseFile(true, nullptr, 0, kFilter, &index, buffer, sizeof(buffer)));
  EXPECT_STREQ(buffer, "unchanged");
  platform::SetFileDialogHook(served);
}

// Without the driver the toolkit's dialog shows: the save form, the title,
// the filter pairs as name filters with the given one preselected.
TEST(UiFileDialog, TheToolkitsDialogShowsTheRequestAndAnswersTheChoice) {
  CToolkitModalForms toolkit;
  zel_test::TempDir dir;
  const std::string target = dir.path() + "/new.db";
  QStringList filters;
  QString preselected;
  QString title;
  // Queued before the blocking call below, the timer fires once the dialog's own event loop runs.
  QTimer::singleShot(0, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    if (dialog == nullptr) {
      ADD_FAILURE() << "no file dialog shown";
      // An unexpected modal window must be closed too, or its loop would keep the test waiting.
      if (modal != nullptr) modal->close();
      return;
    }
    title = dialog->windowTitle();
    filters = dialog->nameFilters();
    preselected = dialog->selectedNameFilter();
    // The file does not exist; the save form accepts it because its file mode is AnyFile.
    dialog->selectFile(UiText::ToQt(target.c_str()));
    static_cast<QDialog*>(dialog)->accept();  // public on the base
  });
  platform::FileDialogRequest request;
  request.open = false;
  request.filter = kFilter;
  request.title = "Please select a file";
  std::string path;
  int index = 2;
  ASSERT_TRUE(UiChooseFile(request, &path, &index));
  EXPECT_EQ(title, QStringLiteral("Please select a file"));
  EXPECT_EQ(filters, QStringList({UiText::ToQt("账套文件 (*.db *.bak)"), UiText::ToQt("所有文件 (*.*)")}));
  EXPECT_EQ(preselected, UiText::ToQt("所有文件 (*.*)"));
  EXPECT_EQ(path, target);
  EXPECT_EQ(index, 2);
}

}  // namespace
}  // namespace ui
