// The HTML view: local files and their links, other addresses through the
// desktop's opener, and navigations cancelled before they happen.

#include "ui/controls/ui_html_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tools/testing/test_support.h"
#include "ui/testing/ui_test_driver.h"
#include "ui/testing/ui_test_mouse.h"

namespace ui {
namespace {

// Records each navigation and cancels those to "stop:" addresses.
class RecordingView : public CUiHtmlView {
 public:
  std::vector<std::string> asked;

 protected:
  void OnBeforeNavigate(const char* url, bool* cancel) override {
    asked.push_back(url);
    *cancel = std::string(url).rfind("stop:", 0) == 0;
  }
};

// Each test gets a folder with two pages and a view that fills its host window. a.html has a
// relative link, a web link and one that gets cancelled; b.html has none.
class UiHtmlViewTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(
        zel_test::WriteTextFile(dir_ / "a.html",
                                "<html><body><p><a href=\"b.html\">next</a> <a href=\"http://example.com/x\">web</a> "
                                "<a href=\"stop:here\">stop</a></p></body></html>"));
    ASSERT_TRUE(zel_test::WriteTextFile(dir_ / "b.html", "<html><body><p>second page</p></body></html>"));
    ASSERT_TRUE(host_.Create(nullptr, 1, "host", {0, 0, 400, 300}));
    ASSERT_TRUE(view_.CreateAsItem(&host_, 100, {0, 0, 400, 300}, WS_VISIBLE));
  }
  void TearDown() override { host_.DestroyWindow(); }

  std::string FileUrl(const std::string& name) { return "file://" + (dir_ / name); }

  // Declared first, so it exists before the windows are made and is destroyed after them.
  CUiTestDriver driver_;
  zel_test::TempDir dir_;
  CUiWindow host_;
  RecordingView view_;
};

TEST_F(UiHtmlViewTest, LinksAreOfferedFirstAndFollowedUnlessCancelled) {
  ASSERT_TRUE(view_.Navigate((dir_ / "a.html").c_str()));
  EXPECT_EQ(view_.GetLocationURL(), FileUrl("a.html"));
  // True means that the link was clicked, not that it was followed; the cancelled navigation shows
  // in the unchanged address.
  ASSERT_TRUE(TestClickLink(view_, "stop:here"));
  EXPECT_EQ(view_.GetLocationURL(), FileUrl("a.html"));
  ASSERT_TRUE(TestClickLink(view_, "http://example.com/x"));
  // A single entry: the cancelled link did not reach the opener.
  EXPECT_EQ(driver_.ShellOpens(), std::vector<std::string>{"http://example.com/x"});
  EXPECT_EQ(view_.GetLocationURL(), FileUrl("a.html"));
  ASSERT_TRUE(TestClickLink(view_, "b.html"));
  EXPECT_EQ(view_.GetLocationURL(), FileUrl("b.html"));
  // The path given to Navigate is offered as written, while the relative link arrives already
  // resolved.
  EXPECT_EQ(view_.asked,
            (std::vector<std::string>{dir_ / "a.html", "stop:here", "http://example.com/x", FileUrl("b.html")}));
  EXPECT_FALSE(view_.Navigate("stop:now"));
  EXPECT_EQ(view_.GetLocationURL(), FileUrl("b.html"));
}

// The page's bytes are not valid UTF-8, so it takes the loader's GBK route, and the link's name
// must come back out as GBK.
TEST_F(UiHtmlViewTest, PagesMayBeGbk) {
  // The literal is GBK.
  ASSERT_TRUE(zel_test::WriteTextFile(dir_ / "c.html", "<p><a href=\"下页.html\">下一页</a></p>"));
  ASSERT_TRUE(view_.Navigate((dir_ / "c.html").c_str()));
  ASSERT_TRUE(TestClickLink(view_, "下页.html"));
  // The linked page is not in the folder; what counts here is the address offered.
  EXPECT_EQ(view_.asked.back(), FileUrl("下页.html"));
}

TEST_F(UiHtmlViewTest, PathsMayUseBackslashes) {
  std::string path = dir_ / "b.html";
  std::replace(path.begin(), path.end(), '/', '\\');
  ASSERT_TRUE(view_.Navigate(path.c_str()));
  EXPECT_EQ(view_.GetLocationURL(), FileUrl("b.html"));
}

TEST_F(UiHtmlViewTest, NothingIsShownWithoutAWidget) {
  ASSERT_TRUE(view_.Navigate((dir_ / "b.html").c_str()));
  // b.html holds no link, so there is nothing to click.
  EXPECT_FALSE(TestClickLink(view_, "b.html"));
  // Has no widget, so Navigate stops before it asks OnBeforeNavigate.
  CUiHtmlView unmade;
  EXPECT_FALSE(unmade.Navigate("a.html"));
  EXPECT_EQ(unmade.GetLocationURL(), "");
}

}  // namespace
}  // namespace ui
