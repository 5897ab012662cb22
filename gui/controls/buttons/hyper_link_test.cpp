// The link on a small page: its colours per state read on the underline
// row, what a click opens and tells, the leave check, sizing to its text,
// the auto-grey icon and the back buffer.

#include "gui/controls/buttons/hyper_link.h"

#include <gtest/gtest.h>

#include <QCursor>
#include <QGuiApplication>
#include <QImage>
#include <string>
#include <vector>

#include "gui/controls/buttons/hyper_buffer_dc.h"
#include "ui/controls/ui_tool_tip_ctrl.h"
#include "ui/dialogs/ui_dialog.h"
#include "ui/drawing/ui_font.h"
#include "ui/drawing/ui_mem_dc.h"
#include "ui/testing/ui_test_driver.h"
#include "ui/testing/ui_test_mouse.h"
#include "ui/windows/ui_sys.h"

namespace {

using ui::RGB;

constexpr int kPageForm = 9342;
constexpr int kLinkId = 1100;

QRgb Rgb(ui::COLORREF c) { return qRgb(ui::GetRValue(c), ui::GetGValue(c), ui::GetBValue(c)); }

// Counts the link's paints.
class CProbeLink : public CHyperLink {
 public:
  int paints = 0;
  void Leave() { OnMouseLeave(); }

 protected:
  bool OnReflectDrawItem(ui::UiDrawItem& item) override {
    ++paints;
    return CHyperLink::OnReflectDrawItem(item);
  }
};

class CLinkPage : public ui::CUiDialog {
 public:
  CLinkPage() : ui::CUiDialog(kPageForm, nullptr) {
    ui::UiForm form{kPageForm, "links", 300, 120};
    form.items = {{kLinkId, ui::UiItemKind::kStatic, "help", {8, 8, 108, 28}}};
    ui::UiFormCatalog::Add(form);
  }
  CProbeLink link;
  std::vector<int> commands;

 protected:
  void DoDataExchange(ui::CUiDdx& dx) override { dx.Bind(kLinkId, link); }
  bool OnCommand(int id, int code) override {
    if (code == 0) commands.push_back(id);
    return true;
  }
};

// The link font's text height.
int TextHeight() {
  ui::CUiMemDC dc(10, 10);
  ui::CUiFont font("Arial", -14);
  dc.SelectObject(&font);
  return dc.GetTextMetrics().height;
}

int TextWidth(const char* text) {
  ui::CUiMemDC dc(10, 10);
  ui::CUiFont font("Arial", -14);
  dc.SelectObject(&font);
  return dc.GetTextExtent(text).x;
}

class HyperLinkTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(page_.Create(nullptr));
    driver_.SetTarget(&page_);
    driver_.Flush();
  }
  void TearDown() override {
    // A test may end with the button still down; the toolkit would carry it
    // into the next test's moves, which then hover nothing.
    if (QGuiApplication::mouseButtons() != Qt::NoButton) driver_.Release(kLinkId, {3, 300});
    page_.DestroyWindow();
  }
  CProbeLink& link() { return page_.link; }
  QImage Grab() {
    driver_.Flush();
    return ui::CUiTestDriver::Grab(link());
  }
  // The colour of the underline, one pixel into the text.
  QRgb Underline() { return Grab().pixel(3, TextHeight()); }
  // Moves the mouse onto the link. The toolkit drops a move to the point it
  // already has, and that point outlives a test (the next test's link sits
  // where this one's did): of two moves to two points, the second is always
  // a move, whichever test ran before.
  void Hover() {
    driver_.MoveMouse(kLinkId, {2, 4});
    driver_.MoveMouse(kLinkId, {3, 4});
    driver_.Flush();
  }
  void PutCursor(ui::UiPoint client) {
    ui::UiPoint p = link().ClientToScreen(client);
    QCursor::setPos(p.x, p.y);
  }

  ui::CUiTestDriver driver_;
  CLinkPage page_;
};

// A fresh link: the hand cursor over it while enabled, its own text in
// place of the window's (and the window's again once cleared), and a click
// that opens nothing when opening is switched off but still tells the page.
TEST_F(HyperLinkTest, HandCursorLinkTextAndAClickThatOnlyTells) {
  Hover();
  EXPECT_EQ(driver_.Cursor(kLinkId), ui::IDC_HAND);
  link().Enable(false);
  driver_.MoveMouse(kLinkId, {4, 4});
  EXPECT_EQ(driver_.Cursor(kLinkId), ui::IDC_ARROW);
  link().Enable(true);

  // The link paints through its own buffer: the pictures tell the texts
  // apart.
  link().Invalidate();
  const QImage window_text = Grab();
  link().SetLinkText("HELP");
  link().Invalidate();
  EXPECT_NE(Grab(), window_text);
  link().SetLinkText(nullptr);
  link().Invalidate();
  EXPECT_EQ(Grab(), window_text);

  link().SetURL("http://example.org/x");
  link().SetOpenOnClick(false);
  EXPECT_TRUE(driver_.Click(kLinkId));
  driver_.Flush();
  EXPECT_TRUE(driver_.ShellOpens().empty());
  EXPECT_EQ(page_.commands, std::vector<int>{kLinkId});
}

TEST_F(HyperLinkTest, UnderlineRowFollowsTheState) {
  EXPECT_EQ(Underline(), Rgb(RGB(240, 240, 240)));  // idle underline off
  link().SetUnderlineIdle(true);
  link().Invalidate();
  EXPECT_EQ(Underline(), qRgb(0, 0, 255));
  Hover();
  EXPECT_EQ(Underline(), qRgb(255, 0, 0));
  driver_.Press(kLinkId, {3, 3});
  EXPECT_EQ(Underline(), qRgb(200, 0, 225));
  driver_.Release(kLinkId, {3, 3});
  EXPECT_EQ(Underline(), qRgb(255, 0, 0));
  link().Enable(false);  // while hovered
  EXPECT_EQ(Underline(), qRgb(160, 160, 160));
  EXPECT_FALSE(driver_.Click(kLinkId));
  EXPECT_EQ(page_.commands, std::vector<int>{kLinkId});  // the one click before
}

TEST_F(HyperLinkTest, ClicksOpenOnlyWebAddressesAndAlwaysTellTheParent) {
  struct Case {
    const char* url;
    bool opened;
  };
  const Case cases[] = {{nullptr, false},
                        {"http://example.org/x", true},
                        {"https://example.org/y", true},
                        {"file:///etc/passwd", false},
                        {"/bin/sh", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url != nullptr ? c.url : "none");
    link().SetURL(c.url);
    size_t before = driver_.ShellOpens().size();
    page_.commands.clear();
    EXPECT_TRUE(driver_.Click(kLinkId));
    driver_.Flush();
    std::vector<std::string> opens = driver_.ShellOpens();
    ASSERT_EQ(opens.size(), before + (c.opened ? 1 : 0));
    if (c.opened) {
      EXPECT_EQ(opens.back(), c.url);
    }
    EXPECT_EQ(page_.commands, std::vector<int>{kLinkId});
  }
}

// Regression: the release that ends a double click opened the address and
// told the page a second time.
TEST_F(HyperLinkTest, ADoubleClickOpensAndTellsOnce) {
  link().SetURL("http://example.org/x");
  ASSERT_TRUE(ui::TestDoubleClick(link(), ui::MK_LBUTTON, {3, 3}));
  driver_.Flush();
  EXPECT_EQ(driver_.ShellOpens(), std::vector<std::string>{"http://example.org/x"});
  EXPECT_EQ(page_.commands, std::vector<int>{kLinkId});
  // A click after it is a click of its own.
  EXPECT_TRUE(driver_.Click(kLinkId));
  driver_.Flush();
  EXPECT_EQ(driver_.ShellOpens().size(), 2u);
  EXPECT_EQ(page_.commands, (std::vector<int>{kLinkId, kLinkId}));
}

TEST_F(HyperLinkTest, TooltipShowsTheAddressAfterTheInitialDelayForTheDisplayTime) {
  link().SetURL("http://example.org/a");
  ui::CUiToolTipCtrl& tip = *link().GetToolTipCtrl();
  EXPECT_EQ(tip.GetDelayTime(ui::CUiToolTipCtrl::TTDT_INITIAL), 1200);
  EXPECT_EQ(tip.GetDelayTime(ui::CUiToolTipCtrl::TTDT_AUTOPOP), 1600);
  Hover();
  EXPECT_FALSE(link().IsTipShown());  // not before the initial delay
  EXPECT_TRUE(driver_.FireTimer(tip, ui::CUiToolTipCtrl::kShowTimer));
  EXPECT_TRUE(link().IsTipShown());
  EXPECT_TRUE(tip.IsWindowVisible());
  EXPECT_EQ(tip.GetWindowText(), "http://example.org/a");
  link().SetURL("https://example.org/b");  // a shown tip follows the address
  EXPECT_EQ(tip.GetWindowText(), "https://example.org/b");
  EXPECT_TRUE(driver_.FireTimer(tip, ui::CUiToolTipCtrl::kHideTimer));
  EXPECT_FALSE(link().IsTipShown());
  EXPECT_FALSE(tip.IsWindowVisible());
  EXPECT_FALSE(driver_.FireTimer(tip, ui::CUiToolTipCtrl::kHideTimer));  // stopped
}

TEST_F(HyperLinkTest, TooltipGoesAwayOnPressAndLeave) {
  link().SetURL("http://example.org/a");
  ui::CUiToolTipCtrl& tip = *link().GetToolTipCtrl();
  Hover();
  PutCursor({3, 300});
  link().Leave();  // before the delay: the tip never shows
  EXPECT_FALSE(driver_.FireTimer(tip, ui::CUiToolTipCtrl::kShowTimer));
  Hover();
  EXPECT_TRUE(driver_.FireTimer(tip, ui::CUiToolTipCtrl::kShowTimer));
  driver_.Press(kLinkId, {3, 3});
  EXPECT_FALSE(link().IsTipShown());
  EXPECT_FALSE(tip.IsWindowVisible());
  EXPECT_FALSE(driver_.FireTimer(tip, ui::CUiToolTipCtrl::kHideTimer));
}

TEST_F(HyperLinkTest, ASharedTooltipServesEveryLinkAttachedToIt) {
  ui::CUiToolTipCtrl shared;
  CHyperLink second;
  ui::UiFormItem item{kLinkId + 1, ui::UiItemKind::kStatic, "more", {8, 60, 108, 80}};
  ASSERT_TRUE(second.CreateFromItem(&page_, item));
  ui::CUiToolTipCtrl* own = link().GetToolTipCtrl();
  link().SetURL("http://example.org/a");
  second.SetURL("http://example.org/b");
  link().SetToolTipCtrl(&shared);
  second.SetToolTipCtrl(&shared);
  EXPECT_EQ(link().GetToolTipCtrl(), &shared);
  EXPECT_FALSE(own->HasTool(&link()));
  EXPECT_EQ(shared.GetText(&link()), "http://example.org/a");
  EXPECT_EQ(shared.GetText(&second), "http://example.org/b");

  Hover();
  EXPECT_TRUE(driver_.FireTimer(shared, ui::CUiToolTipCtrl::kShowTimer));
  EXPECT_TRUE(link().IsTipShown());
  driver_.MoveMouse(kLinkId + 1, {3, 4});  // onto the other link: its own wait
  EXPECT_FALSE(link().IsTipShown());
  EXPECT_TRUE(driver_.FireTimer(shared, ui::CUiToolTipCtrl::kShowTimer));
  EXPECT_TRUE(second.IsTipShown());
  EXPECT_EQ(shared.GetWindowText(), "http://example.org/b");

  link().SetToolTipCtrl(nullptr);  // the own one again
  EXPECT_EQ(link().GetToolTipCtrl(), own);
  EXPECT_TRUE(own->HasTool(&link()));
  EXPECT_FALSE(shared.HasTool(&link()));
  second.SetToolTipCtrl(nullptr);
}

TEST_F(HyperLinkTest, ReleaseOutsideDoesNothing) {
  link().SetURL("http://example.org/x");
  driver_.Press(kLinkId, {3, 3});
  driver_.Release(kLinkId, {3, 200});
  driver_.Flush();
  EXPECT_TRUE(driver_.ShellOpens().empty());
  EXPECT_TRUE(page_.commands.empty());
  EXPECT_FALSE(link().IsPressed());
}

TEST_F(HyperLinkTest, LeaveTimerKeepsHoverOnlyWhileTheCursorIsOver) {
  Hover();
  ASSERT_TRUE(link().IsHovering());
  PutCursor({3, 3});
  link().Leave();
  EXPECT_TRUE(link().IsHovering());
  EXPECT_TRUE(driver_.FireTimer(link(), CHyperLink::kLeaveTimer));
  EXPECT_TRUE(link().IsHovering());
  link().Leave();  // the cursor goes away before the check
  PutCursor({3, 300});
  EXPECT_TRUE(driver_.FireTimer(link(), CHyperLink::kLeaveTimer));
  EXPECT_FALSE(link().IsHovering());
  EXPECT_EQ(Underline(), Rgb(RGB(240, 240, 240)));
}

TEST_F(HyperLinkTest, MultiLineTextSizesTheControlAndIgnoresTrailingBreaks) {
  link().SetMultiLine(true);
  link().SetLinkText("a\nbb\n\n");
  Grab();
  driver_.Flush();
  ui::UiRect r = driver_.Rect(kLinkId);
  EXPECT_EQ(r.Width(), TextWidth("bb") + 3);
  EXPECT_EQ(r.Height(), 2 * (TextHeight() + 2));
  EXPECT_EQ(r.left, 8);
  EXPECT_EQ(r.top, 8);
}

// Guards against a leave that repainted a link no longer hovered.
TEST_F(HyperLinkTest, OnePaintPerStateChange) {
  Grab();
  PutCursor({3, 300});
  link().paints = 0;
  for (int i = 0; i < 1000; ++i) {
    Hover();
    PutCursor({3, 300});
    link().Leave();
    driver_.Flush();
  }
  EXPECT_EQ(link().paints, 2000);
}

TEST_F(HyperLinkTest, AutoGreyMakesTheDisabledIconFromTheHoverIcon) {
  CHyperIcon hover{4, 4, std::vector<uint32_t>(16, 0xFF20C040u)};
  hover.pixels[0] = 0;            // transparent black stays
  hover.pixels[1] = 0xFFFFFFFFu;  // white becomes 254
  link().SetIcons(nullptr, &hover, nullptr, nullptr, 0x3333);
  link().SetAutoGrey(true);
  link().Enable(false);
  Grab();
  const CHyperIcon& grey = link().Icon(CHyperLink::kDisabled);
  ASSERT_EQ(grey.pixels.size(), 16u);
  EXPECT_EQ(grey.pixels[0], 0u);
  EXPECT_EQ(grey.pixels[1], 0xFFFEFEFEu);
  EXPECT_EQ(grey.pixels[2], 0xFF606060u);  // mean of 0x20, 0xC0, 0x40
  QImage image = Grab();
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < 6; ++x) {
      QRgb p = image.pixel(x, y);
      EXPECT_TRUE(qRed(p) == qGreen(p) && qGreen(p) == qBlue(p)) << x << "," << y;
    }
  }
  link().SetStateIcon(CHyperLink::kHover, hover);  // drops the grey copy
  EXPECT_TRUE(link().Icon(CHyperLink::kDisabled).IsEmpty());
}

TEST_F(HyperLinkTest, IconColumnReservesTheWidestIconInEveryState) {
  const CHyperIcon small{4, 4, std::vector<uint32_t>(16, 0xFF00FF00u)};
  const CHyperIcon wide{8, 8, std::vector<uint32_t>(64, 0xFFFF0000u)};
  link().SetIcons(&small, &wide, nullptr, nullptr, 0x3333);  // each icon left of the text
  const int text = TextWidth("help");
  struct Case {
    bool column;
    const char* state;
    int width;
    int icon_left, icon_right;  // columns of the icon's pixels; none when equal
    int text_x;
  };
  const Case cases[] = {
      {false, "normal", text + 3 + 4 + 3, 1, 5, 8},
      {false, "hover", text + 3 + 8 + 3, 1, 9, 12},
      {false, "pressed", text + 3, 0, 0, 1},
      {true, "normal", text + 3 + 8 + 3, 3, 7, 12},  // centred in the column
      {true, "hover", text + 3 + 8 + 3, 1, 9, 12},
      {true, "pressed", text + 3 + 8 + 3, 0, 0, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.column ? "column, " : "") + c.state);
    link().SetIconColumn(c.column);
    PutCursor({3, 300});
    link().Leave();
    if (std::string(c.state) != "normal") Hover();
    if (std::string(c.state) == "pressed") driver_.Press(kLinkId, {3, 3});
    link().Invalidate();
    const QImage image = Grab();
    EXPECT_EQ(driver_.Rect(kLinkId).Width(), c.width);
    const int mid = image.height() / 2;
    for (int x = 0; x < c.text_x; ++x) {
      const bool icon = x >= c.icon_left && x < c.icon_right;
      EXPECT_EQ(image.pixel(x, mid) != Rgb(RGB(240, 240, 240)), icon) << "x " << x;
    }
    if (std::string(c.state) == "pressed") driver_.Release(kLinkId, {3, 3});
  }
}

// Pixels of `color` in columns [x0, x1) of row y, or rows [y0, y1) of
// column x.
int CountInRow(const QImage& image, int y, int x0, int x1, QRgb color) {
  int n = 0;
  for (int x = x0; x < x1; ++x) n += image.pixel(x, y) == color ? 1 : 0;
  return n;
}
int CountInColumn(const QImage& image, int x, int y0, int y1, QRgb color) {
  int n = 0;
  for (int y = y0; y < y1; ++y) n += image.pixel(x, y) == color ? 1 : 0;
  return n;
}

TEST_F(HyperLinkTest, BorderIsARingOfItsPenInsideTheGrownControl) {
  const int text_w = TextWidth("help"), line_h = TextHeight() + 2;
  struct Case {
    const char* name;
    int pen_style;
    bool enabled;
    QRgb ring;
  };
  const Case cases[] = {{"solid", 0, true, qRgb(255, 0, 0)},
                        {"disabled", 0, false, qRgb(160, 160, 160)},  // the shadow colour
                        {"dashed", 1, true, qRgb(255, 0, 0)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    link().SetBorder(RGB(255, 0, 0), 2, c.pen_style);
    link().Enable(c.enabled);
    const QImage image = Grab();
    const int w = image.width(), h = image.height();
    ASSERT_EQ(driver_.Rect(kLinkId).Width(), 2 * 2 + text_w + 3);
    ASSERT_EQ(driver_.Rect(kLinkId).Height(), line_h + 2 * 2);
    int top_row = 0;
    while (top_row < 4 && CountInRow(image, top_row, 4, w - 4, c.ring) == 0) ++top_row;
    ASSERT_LT(top_row, 4);
    const int on = CountInRow(image, top_row, 4, w - 4, c.ring);
    if (c.pen_style != 0) {
      EXPECT_GT(on, 0);
      EXPECT_LT(on, w - 8);  // gaps between the dashes
      continue;
    }
    EXPECT_EQ(on, w - 8);
    // Two pixels thick on every side, within the control's edge (column
    // w - 4 is right of the text).
    EXPECT_EQ(CountInRow(image, h / 2, 0, 4, c.ring), 2);
    EXPECT_EQ(CountInRow(image, h / 2, w - 4, w, c.ring), 2);
    EXPECT_EQ(CountInColumn(image, w - 4, 0, 4, c.ring), 2);
    EXPECT_EQ(CountInColumn(image, w - 4, h - 4, h, c.ring), 2);
  }
  link().SetBorder(0, 0);
  link().Enable(true);
  Grab();
  EXPECT_EQ(driver_.Rect(kLinkId).Width(), text_w + 3);  // no border, no room for one
}

TEST(HyperBufferDCTest, NeverShrinksAndKeepsItsPicture) {
  ui::CUiMemDC window(60, 40);
  {
    CHyperBufferDC buffer(window, {0, 0, 20, 10});
    buffer.Dc().FillSolidRect({0, 0, 20, 10}, RGB(255, 0, 0));
    buffer.Resize({0, 0, 10, 5});
    EXPECT_EQ(buffer.Rect(), (ui::UiRect{0, 0, 20, 10}));
    buffer.Resize({0, 0, 30, 20});
    EXPECT_EQ(buffer.Rect(), (ui::UiRect{0, 0, 30, 20}));
    EXPECT_TRUE(buffer.Resized());
    EXPECT_EQ(buffer.Dc().GetPixel(19, 9), RGB(255, 0, 0));
    buffer.Dc().FillSolidRect({25, 15, 30, 20}, RGB(0, 0, 255));
  }
  EXPECT_EQ(window.GetPixel(19, 9), RGB(255, 0, 0));
  EXPECT_EQ(window.GetPixel(29, 19), RGB(0, 0, 255));
  EXPECT_EQ(window.GetPixel(40, 30), RGB(255, 255, 255));
}

}  // namespace
