/*
 * Exercises message boxes, thread hand-over, fonts, the number locale, shell opens, screen pixels
 * and the colour dialog of the window layer. The tests that need scripted answers make a
 * CUiTestDriver first, give it the answers they expect to be asked for, then make the calls and
 * check both results and records. Where a worker thread takes part, the test body serves the
 * user-interface thread through RunUntil until an atomic flag is set, and joins only then.
 */
#include "ui/windows/ui_app.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <atomic>
#include <clocale>
#include <cstring>
#include <thread>

#include "platform/message_box.h"
#include "platform/shell_open.h"
#include "ui/testing/ui_test_driver.h"
#include "ui/windows/ui_internal.h"
#include "ui/windows/ui_modal_hook.h"

namespace ui {
namespace {

TEST(UiApp, DialogFontIsWenQuanYiAt12Pixels) {
  QFontInfo info(DialogFont());
  EXPECT_EQ(info.family(), QStringLiteral("WenQuanYi Micro Hei"));
  EXPECT_EQ(info.pixelSize(), 12);
  EXPECT_EQ(QFontInfo(QApplication::font()).family(), QStringLiteral("WenQuanYi Micro Hei"));
}

TEST(UiApp, NumbersStayInTheCForm) { EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C"); }

TEST(UiApp, BoxFromAWorkerRunsOnTheUiThreadWithTheDriversAnswer) {
  CUiTestDriver driver;
  // The expected text is a fragment of the box's full text, and the two answers differ so that a
  // mix-up between the boxes would show.
  driver.ExpectMessageBox("需要更新吗", IDYES);
  driver.ExpectMessageBox("基础库", IDNO);
  std::atomic<int> answer{0};
  std::atomic<int> platform_answer{0};
  // Starts as true, so the final check for false passes only if the worker really stored its own
  // answer.
  std::atomic<bool> on_ui{true};
  std::atomic<bool> done{false};
  std::thread worker([&] {
    answer = UiMessageBox(nullptr, "本版本中新组件已经就绪, 需要更新吗?", "更新通知",
                          platform::MB_YESNO | platform::MB_ICONQUESTION);
    on_ui = IsUiThread();
    // A box of the lower layers goes through the same hook.
    platform_answer = platform::ShowMessageBox("基础库的提示", nullptr, platform::MB_YESNO);
    done = true;
  });
  // Must come before the join: the worker waits for its boxes to be answered on this thread, and a
  // thread blocked in join could not show them.
  EXPECT_TRUE(driver.RunUntil([&] { return done.load(); }));
  worker.join();
  EXPECT_EQ(answer.load(), IDYES);
  EXPECT_EQ(platform_answer.load(), IDNO);
  EXPECT_FALSE(on_ui.load());
  EXPECT_EQ(driver.BoxTexts().size(), 2u);
}

TEST(UiApp, UnexpectedBoxFailsAndAnswersCancel) {
  CUiTestDriver driver;
  int answer = 0;
  // The macro swallows the one expected failure and fails the test if there is none. It catches
  // failures of the current thread only, so the box is raised here and not from a worker.
  EXPECT_NONFATAL_FAILURE(answer = UiMessageBox(nullptr, "意外的提示", nullptr, platform::MB_OKCANCEL),
                          "unexpected message box");
  EXPECT_EQ(answer, IDCANCEL);
}

TEST(UiApp, ShellOpensAreRecorded) {
  CUiTestDriver driver;
  EXPECT_TRUE(platform::ShellOpen("http://example.com/log.html", nullptr));
  // Stops the test here on a wrong count, since the next line indexes the first element.
  ASSERT_EQ(driver.ShellOpens().size(), 1u);
  EXPECT_EQ(driver.ShellOpens()[0], "http://example.com/log.html");
}

TEST(UiApp, RunOnUiThreadWaitsAndRunsInlineThere) {
  CUiTestDriver driver;
  bool inline_ran = false;
  RunOnUiThread([&] { inline_ran = IsUiThread(); });
  EXPECT_TRUE(inline_ran);
  std::atomic<bool> ran_on_ui{false};
  std::atomic<bool> done{false};
  std::thread worker([&] {
    RunOnUiThread([&] { ran_on_ui = IsUiThread(); });
    done = true;
  });
  EXPECT_TRUE(driver.RunUntil([&] { return done.load(); }));
  worker.join();
  EXPECT_TRUE(ran_on_ui.load());
}

TEST(UiApp, ScreenPixelAndColourComeFromTheDriver) {
  CUiTestDriver driver;
  driver.ScreenPixelAt(3, 4, RGB(1, 2, 3));
  COLORREF color = 0;
  EXPECT_TRUE(UiReadScreenPixel(3, 4, &color));
  EXPECT_EQ(color, RGB(1, 2, 3));
  // A point that was given no colour makes the read fail; (3, 4) is the only one set.
  EXPECT_FALSE(UiReadScreenPixel(5, 5, &color));
  driver.ExpectColorDialog(RGB(195, 218, 249));
  EXPECT_TRUE(UiChooseColor(nullptr, &color));
  EXPECT_EQ(color, RGB(195, 218, 249));
}

}  // namespace
}  // namespace ui
