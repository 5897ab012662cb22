// Text wider than its place is cut at its end with "..." on a whole
// character: list cells and captions, tree items, labels, read-only edits and
// the closed fields of combos paint exactly what the same control paints for the cut
// string, which fits. A right-aligned amount once lost its first digits.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFontMetrics>
#include <QImage>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QWidget>
#include <algorithm>

#include "ui/controls/ui_combo_box.h"
#include "ui/controls/ui_edit.h"
#include "ui/controls/ui_static.h"
#include "ui/drawing/ui_dc_impl.h"
#include "ui/drawing/ui_font.h"
#include "ui/drawing/ui_mem_dc.h"
#include "ui/lists/ui_list_view.h"
#include "ui/lists/ui_tree_view.h"
#include "ui/testing/ui_test_driver.h"
#include "ui/windows/ui_form.h"
#include "ui/windows/ui_internal.h"
#include "ui/windows/ui_text.h"

namespace ui {
namespace {

// Amounts, GBK text and the two mixed.
const char* const kTexts[] = {"5000000.00", "现金账户余额明细", "转账5000.00元"};

// What fits `width`: the longest leading part followed by "...", found by
// trying every length from the longest down.
QString CutToFit(const QString& text, int width) {
  QFontMetrics metrics(DialogFont());
  if (metrics.horizontalAdvance(text) <= width) return text;
  for (qsizetype n = text.size() - 1; n > 0; --n) {
    QString part = text.left(n) + QStringLiteral("...");
    if (metrics.horizontalAdvance(part) <= width) return part;
  }
  return QString();
}

int TextWidth(const char* gbk) { return QFontMetrics(DialogFont()).horizontalAdvance(UiText::ToQt(gbk)); }

QImage Part(const QImage& image, const UiRect& r) { return image.copy(r.left, r.top, r.Width(), r.Height()); }

// Equal pictures; else how many pixels differ, both pictures kept as
// "<name>_a.png" and "<name>_b.png" in the working folder.
testing::AssertionResult SamePicture(const QImage& a, const QImage& b, const char* name = "cut") {
  if (a == b) return testing::AssertionSuccess();
  int differ = 0;
  for (int y = 0; y < std::min(a.height(), b.height()); ++y) {
    for (int x = 0; x < std::min(a.width(), b.width()); ++x) differ += a.pixel(x, y) != b.pixel(x, y);
  }
  a.save(QString::fromLatin1(name) + QStringLiteral("_a.png"));
  b.save(QString::fromLatin1(name) + QStringLiteral("_b.png"));
  return testing::AssertionFailure() << differ << " pixels differ, sizes " << a.width() << "x" << a.height() << " and "
                                     << b.width() << "x" << b.height();
}

// Column 1 shows the text in its caption and first row, column 2 and the
// second row the cut string the same column width must show. Column 0, which
// is always left-aligned, is hidden.
class CutList : public CUiWindow {
 public:
  CUiListView list;
  void Open() {
    ASSERT_TRUE(Create(nullptr, 0, "", UiRect{0, 0, 600, 200}));
    ASSERT_TRUE(list.Create(this, 100, UiRect{0, 0, 600, 200}, WS_VISIBLE | uint32_t{LVS_REPORT}));
  }
  void Show(const char* text, const std::string& cut, int format, int width) {
    while (list.GetColumnCount() > 0) list.DeleteColumn(0);
    list.DeleteAllItems();
    list.InsertColumn(0, "", LVCFMT_LEFT, 0);
    list.InsertColumn(1, text, format, width);
    list.InsertColumn(2, cut.c_str(), format, width);
    list.InsertItem(0, "");
    list.SetItemText(0, 1, text);
    list.InsertItem(1, "");
    list.SetItemText(1, 1, cut.c_str());
  }
};

TEST(UiCutText, ListCellsAndCaptionsKeepTheirFirstCharactersAndEndInDots) {
  CUiTestDriver driver;
  CutList host;
  host.Open();
  const struct {
    int format;
    const char* name;
  } kAligns[] = {{LVCFMT_LEFT, "left"}, {LVCFMT_CENTER, "centre"}, {LVCFMT_RIGHT, "right"}};
  for (const char* text : kTexts) {
    const QString full = UiText::ToQt(text);
    for (const auto& align : kAligns) {
      for (int narrower = 1; narrower <= 40; ++narrower) {
        SCOPED_TRACE(std::string(text) + " " + align.name + " " + std::to_string(narrower));
        const int room = TextWidth(text) - narrower;
        const QString cut = CutToFit(full, room);
        ASSERT_TRUE(cut.startsWith(full.left(1)) && cut.endsWith(QStringLiteral("...")));
        host.Show(text, UiText::FromQt(cut), align.format, room + 12);  // 6 pixels each side
        driver.Flush();
        QImage image = CUiTestDriver::Grab(host.list);
        UiRect cell, cut_cell;
        host.list.GetSubItemRect(0, 1, LVIR_LABEL, &cell);
        host.list.GetSubItemRect(1, 1, LVIR_LABEL, &cut_cell);
        ASSERT_TRUE(SamePicture(Part(image, cell), Part(image, cut_cell), "cell"));
        const int w = room + 12;
        const int h = host.list.HeaderHeight();
        ASSERT_TRUE(SamePicture(Part(image, UiRect{0, 0, w - 1, h - 1}), Part(image, UiRect{w, 0, 2 * w - 1, h - 1}),
                                "caption"));
      }
    }
  }
}

TEST(UiCutText, TreeItemsAreCutAtTheViewsRightEdge) {
  CUiTestDriver driver;
  CUiWindow host;
  ASSERT_TRUE(host.Create(nullptr, 0, "", UiRect{0, 0, 400, 100}));
  CUiTreeView whole, cut;
  ASSERT_TRUE(whole.Create(&host, 1, UiRect{0, 0, 70, 40}, WS_VISIBLE));
  ASSERT_TRUE(cut.Create(&host, 2, UiRect{200, 0, 270, 40}, WS_VISIBLE));
  HTREEITEM item = whole.InsertItem(kTexts[1]);
  UiRect label;
  whole.GetItemRect(item, &label, true);
  const int room = 70 - label.left - 2;
  ASSERT_LT(room, TextWidth(kTexts[1]));
  cut.InsertItem(UiText::FromQt(CutToFit(UiText::ToQt(kTexts[1]), room)).c_str());
  driver.Flush();
  EXPECT_TRUE(SamePicture(CUiTestDriver::Grab(whole), CUiTestDriver::Grab(cut), "tree"));
}

// DrawText with DT_END_ELLIPSIS, as owner-drawn combos and tabs use it: the
// same pixels as the cut string drawn in the same box.
TEST(UiCutText, DrawTextWithEndEllipsisOfEveryAlignment) {
  for (uint32_t align : {DT_LEFT, DT_CENTER, DT_RIGHT}) {
    for (const char* text : kTexts) {
      SCOPED_TRACE(std::string(text) + " " + std::to_string(align));
      CUiMemDC whole(120, 20), cut(120, 20);
      const int room = whole.GetTextExtent(text).x - 20;
      const UiRect box{10, 0, 10 + room, 20};
      whole.DrawText(text, box, align | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
      QString shown = UiText::ToQt(text);
      for (qsizetype n = shown.size() - 1; n > 0 && cut.GetTextExtent(UiText::FromQt(shown).c_str()).x > room; --n)
        shown = UiText::ToQt(text).left(n) + QStringLiteral("...");
      cut.DrawText(UiText::FromQt(shown).c_str(), box, align | DT_SINGLELINE | DT_VCENTER);
      EXPECT_TRUE(SamePicture(*whole.Impl()->image, *cut.Impl()->image, "dc"));
    }
  }
}

// Painters whose formats come from outside (render scripts, report grid
// cells) always ask for the end cut: a text of several lines keeps them,
// each cut on its own, and text that wraps is left to the wrapping. The cut
// once made one line of a whole text, so its later lines were lost.
TEST(UiCutText, EndEllipsisCutsEachLineAndLeavesWrappedText) {
  const UiRect box{0, 0, TextWidth("1234567890123") - 20, 60};
  const QString first = CutToFit(QStringLiteral("1234567890123"), box.Width());
  ASSERT_TRUE(first.endsWith(QStringLiteral("...")));
  const struct {
    const char* name;
    const char* text;
    uint32_t format;
    std::string shown;  // what the same box shows without the cut
  } kCases[] = {
      {"lines", "1234567890123\n12", DT_LEFT, UiText::FromQt(first) + "\n12"},
      {"wrapped", "12345 67890 12345", DT_LEFT | DT_WORDBREAK, "12345 67890 12345"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    CUiMemDC cut(box.right + 20, 60), expected(box.right + 20, 60);
    for (CUiMemDC* dc : {&cut, &expected}) dc->SelectObject(CUiFont::Stock(DEFAULT_GUI_FONT));
    cut.DrawText(c.text, box, c.format | DT_END_ELLIPSIS);
    expected.DrawText(c.shown.c_str(), box, c.format);
    EXPECT_TRUE(SamePicture(*cut.Impl()->image, *expected.Impl()->image, c.name));
  }
}

// Pairs of one kind of control, the text in the first, the cut string the
// second must show for it in the second.
class UiCutControlTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(host_.Create(nullptr, 0, "", UiRect{0, 0, 500, 100}));
    ASSERT_TRUE(focus_.CreateFromItem(&host_, Item(3, 340, kTexts[0], 0)));
    driver_.SetTarget(&host_);
  }
  // An item 15 pixels narrower than `text`.
  static UiFormItem Item(int id, int left, const char* text, uint32_t style) {
    return UiFormItem{id, UiItemKind::kCustom, "", UiRect{left, 8, left + TextWidth(text) - 15, 32},
                      WS_VISIBLE | style};
  }
  static QWidget* Widget(CUiWindow& w) { return w.Impl()->widget.data(); }
  // Both controls without the focus.
  void ExpectSame(CUiWindow& whole, CUiWindow& cut) {
    Widget(focus_)->setFocus();
    driver_.Flush();
    EXPECT_TRUE(SamePicture(CUiTestDriver::Grab(whole), CUiTestDriver::Grab(cut)));
  }

  CUiTestDriver driver_;
  CUiWindow host_;
  CUiEdit focus_;
};

TEST_F(UiCutControlTest, LabelsOfEveryAlignment) {
  for (uint32_t align : {SS_LEFT, SS_CENTER, SS_RIGHT}) {
    for (const char* text : kTexts) {
      SCOPED_TRACE(std::string(text) + " " + std::to_string(align));
      CUiStatic whole, cut;
      ASSERT_TRUE(whole.CreateFromItem(&host_, Item(1, 100, text, align)));
      ASSERT_TRUE(cut.CreateFromItem(&host_, Item(2, 220, text, align)));
      whole.SetWindowText(text);
      const int room = Widget(whole)->contentsRect().width();
      cut.SetWindowText(UiText::FromQt(CutToFit(UiText::ToQt(text), room)).c_str());
      ExpectSame(whole, cut);
      whole.DestroyWindow();
      cut.DestroyWindow();
    }
  }
}

// A label measures its text once, not at every layout or paint: what it
// measured follows each new text and font, or a page would lay a label out
// narrower than its text, or paint a text that fits cut (or one that does
// not fit whole).
TEST_F(UiCutControlTest, ALabelMeasuresEachNewTextAndFont) {
  const char* const wide = kTexts[1];
  CUiStatic label, cut;
  ASSERT_TRUE(label.CreateFromItem(&host_, Item(1, 100, wide, SS_LEFT)));
  ASSERT_TRUE(cut.CreateFromItem(&host_, Item(2, 220, wide, SS_LEFT)));
  const int room = Widget(label)->contentsRect().width();
  cut.SetWindowText(UiText::FromQt(CutToFit(UiText::ToQt(wide), room)).c_str());
  const QImage cut_picture = CUiTestDriver::Grab(cut);
  for (const char* text : {kTexts[0], wide, kTexts[0], wide}) {
    SCOPED_TRACE(text);
    label.SetWindowText(text);
    EXPECT_EQ(label.GetWholeWidth(), TextWidth(text));
    Widget(focus_)->setFocus();
    driver_.Flush();
    if (text == wide) {
      EXPECT_TRUE(SamePicture(CUiTestDriver::Grab(label), cut_picture));
    } else {
      EXPECT_LT(TextWidth(text), room);  // shown whole: no dots
      EXPECT_FALSE(SamePicture(CUiTestDriver::Grab(label), cut_picture, "whole"));
    }
  }
  label.SetWindowText(kTexts[0]);
  EXPECT_EQ(label.GetWholeWidth(), TextWidth(kTexts[0]));
  // The page's font doubled reaches the label.
  QFont bigger = Widget(label)->font();
  if (bigger.pixelSize() > 0) {
    bigger.setPixelSize(bigger.pixelSize() * 2);
  } else {
    bigger.setPointSizeF(bigger.pointSizeF() * 2);
  }
  Widget(host_)->setFont(bigger);
  EXPECT_EQ(label.GetWholeWidth(), QFontMetrics(bigger).horizontalAdvance(UiText::ToQt(kTexts[0])));
  EXPECT_GT(label.GetWholeWidth(), TextWidth(kTexts[0]));
  // No whole width for a hidden label, nor for text of several lines.
  label.ShowWindow(SW_HIDE);
  EXPECT_EQ(label.GetWholeWidth(), 0);
  label.ShowWindow(SW_SHOW);
  label.SetWindowText("5000\n00");
  EXPECT_EQ(label.GetWholeWidth(), 0);
  label.SetWindowText("");
  EXPECT_EQ(label.GetWholeWidth(), 0);
  Widget(host_)->setFont(DialogFont());
}

TEST_F(UiCutControlTest, ReadOnlyEditsWithoutTheFocus) {
  for (const char* text : kTexts) {
    SCOPED_TRACE(text);
    CUiEdit whole, cut;
    ASSERT_TRUE(whole.CreateFromItem(&host_, Item(1, 100, text, ES_READONLY)));
    ASSERT_TRUE(cut.CreateFromItem(&host_, Item(2, 220, text, ES_READONLY)));
    whole.SetWindowText(text);
    auto* edit = static_cast<QLineEdit*>(Widget(whole));
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.lineWidth = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit);
    const int room = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit).width() - 4;
    cut.SetWindowText(UiText::FromQt(CutToFit(UiText::ToQt(text), room)).c_str());
    ExpectSame(whole, cut);
    whole.DestroyWindow();
    cut.DestroyWindow();
  }
}

TEST_F(UiCutControlTest, DropDownListFields) {
  for (const char* text : kTexts) {
    SCOPED_TRACE(text);
    CUiComboBox whole, cut;
    ASSERT_TRUE(whole.CreateFromItem(&host_, Item(1, 100, text, CBS_DROPDOWNLIST)));
    ASSERT_TRUE(cut.CreateFromItem(&host_, Item(2, 220, text, CBS_DROPDOWNLIST)));
    whole.AddString(text);
    whole.SetCurSel(0);
    QWidget* widget = Widget(whole);
    QStyleOptionComboBox option;
    option.initFrom(widget);
    const int room =
        widget->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, widget).width() - 2;
    cut.AddString(UiText::FromQt(CutToFit(UiText::ToQt(text), room)).c_str());
    cut.SetCurSel(0);
    ExpectSame(whole, cut);
    whole.DestroyWindow();
    cut.DestroyWindow();
  }
}

// Regression: the field of an editable combo (the login's set box) showed
// the end of a long name with its first character cut.
TEST_F(UiCutControlTest, EditableComboFieldsUntilTheUserEditsThem) {
  for (const char* text : kTexts) {
    SCOPED_TRACE(text);
    CUiComboBox whole, cut;
    ASSERT_TRUE(whole.CreateFromItem(&host_, Item(1, 100, text, CBS_DROPDOWN)));
    ASSERT_TRUE(cut.CreateFromItem(&host_, Item(2, 220, text, CBS_DROPDOWN)));
    whole.AddString(text);
    whole.SetCurSel(0);
    QLineEdit* edit = static_cast<QComboBox*>(Widget(whole))->lineEdit();
    ASSERT_NE(edit, nullptr);
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
    const int room = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit).width() - 4;
    cut.AddString(UiText::FromQt(CutToFit(UiText::ToQt(text), room)).c_str());
    cut.SetCurSel(0);
    ExpectSame(whole, cut);
    // The focus a dialog gives its first field changes nothing until the
    // user presses a key there.
    Widget(whole)->setFocus();
    driver_.Flush();
    ASSERT_TRUE(edit->hasFocus());
    const QImage focused = edit->grab().toImage();
    QLineEdit* cut_edit = static_cast<QComboBox*>(Widget(cut))->lineEdit();
    EXPECT_TRUE(SamePicture(focused, cut_edit->grab().toImage(), "focused"));
    ASSERT_TRUE(driver_.KeyClick(1, VK_END));
    EXPECT_EQ(edit->cursorPosition(), edit->text().size());
    EXPECT_NE(edit->grab().toImage(), focused);  // now it scrolls as any edit
    whole.DestroyWindow();
    cut.DestroyWindow();
  }
}

}  // namespace
}  // namespace ui
