// The owner-drawn combo box: items painted with their attribute entries.

#include "gui/controls/combos/style_combo_box.h"

#include <gtest/gtest.h>

#include <string>

#include "gui/testing/pixel_count.h"
#include "ui/dialogs/ui_ddx.h"
#include "ui/dialogs/ui_dialog.h"
#include "ui/drawing/ui_mem_dc.h"
#include "ui/testing/ui_test_driver.h"
#include "ui/windows/ui_form.h"
#include "ui/windows/ui_sys.h"

namespace {

using gui_test::CountColor;
using ui::RGB;

constexpr int kForm = 9402;
constexpr int kFirst = 1000, kCombo = 1001, kEditable = 1002;
constexpr ui::COLORREF kWhite = RGB(255, 255, 255), kBlack = RGB(0, 0, 0), kBlue = RGB(0, 0, 255);
const ui::COLORREF kHighlight = ui::UiSys::GetSysColor(ui::COLOR_HIGHLIGHT);

class CComboPage : public ui::CUiDialog {
 public:
  // Both combos share one set of resources, so their entries live in one table, kept apart by the
  // combo's address.
  explicit CComboPage(CGuiResources* resources) : ui::CUiDialog(kForm, nullptr), combo(resources), editable(resources) {
    ui::UiForm form{kForm, "combo", 420, 120};
    const uint32_t shown = ui::WS_VISIBLE | ui::WS_TABSTOP;
    const uint32_t owner_drawn = ui::CBS_OWNERDRAWFIXED | ui::CBS_HASSTRINGS;
    form.items = {{kFirst, ui::UiItemKind::kEdit, "", {8, 8, 208, 32}, shown},
                  {kCombo, ui::UiItemKind::kComboBox, "", {8, 40, 208, 64}, shown | ui::CBS_DROPDOWNLIST | owner_drawn},
                  {kEditable, ui::UiItemKind::kComboBox, "", {8, 72, 208, 96}, shown | ui::CBS_DROPDOWN | owner_drawn}};
    ui::UiFormCatalog::Add(form);
  }
  CStyleComboBox combo;
  CStyleComboBox editable;

 protected:
  void DoDataExchange(ui::CUiDdx& dx) override {
    dx.Bind(kCombo, combo);
    dx.Bind(kEditable, editable);
  }
};

class StyleComboTest : public testing::Test {
 protected:
  // Called from the initialiser of `page_`, because the combos take the pointer in their
  // constructors, before SetUp runs.
  static CGuiResources* Resources() {
    InitGuiResources();
    return g_GuiResourcesPtr;
  }
  void SetUp() override {
    ASSERT_TRUE(page_.Create(nullptr));
    driver_.SetTarget(&page_);
  }
  void TearDown() override { page_.DestroyWindow(); }

  // Paints item `index` of `combo` into a fresh white context of kItem's size.
  ui::CUiMemDC& Paint(CStyleComboBox& combo, int index, bool selected) {
    dc_.FillSolidRect(kItem, RGB(1, 2, 3));  // nothing left from before
    // Black is the context's own text colour in these tests. An item without a text entry must use
    // it, and DrawItem must put it back.
    dc_.SetTextColor(kBlack);
    ui::UiDrawItem item;
    item.dc = &dc_;
    item.rect = kItem;
    item.item = index;
    item.state = selected ? ui::ODS_SELECTED | ui::ODS_FOCUS : 0;
    combo.DrawItem(item);
    return dc_;
  }

  static constexpr ui::UiRect kItem{0, 0, 200, 20};
  ui::CUiTestDriver driver_;
  CComboPage page_{Resources()};
  ui::CUiMemDC dc_{200, 20};
};

TEST_F(StyleComboTest, ItemsTakeTheirEntriesUnlessSelected) {
  CStyleComboBox& combo = page_.combo;
  for (const char* text : {"账户", "蓝色", "红底"}) combo.AddString(text);
  CTreeItemAttrTable& attrs = *g_GuiResourcesPtr->attrs;
  attrs.SetTextColor(&combo, 1, kBlue);
  attrs.SetBkColor(&combo, 2, RGB(255, 0, 0));
  // Item 0 has no entry, item 1 a text colour and item 2 a background. Item 1 is also painted
  // selected, to show that the highlight and white text win over its blue.
  const struct {
    int index;
    bool selected;
    ui::COLORREF background, text;
  } kCases[] = {
      {0, false, kWhite, kBlack},    {0, true, kHighlight, kWhite},      {1, false, kWhite, kBlue},
      {1, true, kHighlight, kWhite}, {2, false, RGB(255, 0, 0), kBlack},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.index << (c.selected ? " selected" : ""));
    ui::CUiMemDC& dc = Paint(combo, c.index, c.selected);
    EXPECT_EQ(dc.GetPixel(kItem.right - 1, kItem.bottom - 1), c.background);
    EXPECT_EQ(dc.GetPixel(0, 0), c.background);
    // Glyph edges are smoothed, so pixels near the text colour are counted, and more than a few
    // are asked for.
    EXPECT_GT(gui_test::CountNear(dc, {0, 0, 60, 20}, c.text), 8);
    if (c.text != kBlue) {
      EXPECT_EQ(gui_test::CountNear(dc, kItem, kBlue), 0);
    }
    EXPECT_EQ(dc.GetTextColor(), kBlack);  // put back
  }
  Paint(combo, -1, false);
  // Index -1 must return before the fill, so all 200 x 20 pixels keep the colour Paint laid down.
  EXPECT_EQ(CountColor(dc_, kItem, RGB(1, 2, 3)), kItem.Width() * kItem.Height());  // nothing painted
  attrs.RemoveAll(&combo);
}

TEST_F(StyleComboTest, AFontTheCacheCannotGiveKeepsTheControlFont) {
  page_.combo.AddString("Text 123");
  // The copy shares the attribute table with the global resources and lacks only the font cache.
  // The entry set through the global pointer below is therefore found by `styled`, but no font can
  // be made from it.
  CGuiResources without_fonts = *g_GuiResourcesPtr;
  without_fonts.fonts = nullptr;
  CStyleComboBox plain(&without_fonts), styled(&without_fonts);
  plain.CreateFromItem(&page_, {2001, ui::UiItemKind::kComboBox, "", {8, 100, 108, 124}, ui::CBS_OWNERDRAWFIXED});
  styled.CreateFromItem(&page_, {2002, ui::UiItemKind::kComboBox, "", {8, 100, 108, 124}, ui::CBS_OWNERDRAWFIXED});
  plain.AddString("Text 123");
  styled.AddString("Text 123");
  g_GuiResourcesPtr->attrs->SetFont(&styled, 0, "宋体", -20);

  ui::CUiMemDC plain_dc(200, 20);
  // Paint answers the same context each time, so the first picture is copied away before the next
  // call overwrites it.
  plain_dc.BitBlt(0, 0, 200, 20, Paint(plain, 0, false), 0, 0);
  EXPECT_EQ(gui_test::CountDiff(plain_dc, Paint(styled, 0, false), kItem), 0);
  // With the cache the entry's larger font shows.
  CStyleComboBox with_fonts(g_GuiResourcesPtr);
  with_fonts.CreateFromItem(&page_, {2003, ui::UiItemKind::kComboBox, "", {8, 100, 108, 124}, ui::CBS_OWNERDRAWFIXED});
  with_fonts.AddString("Text 123");
  g_GuiResourcesPtr->attrs->SetFont(&with_fonts, 0, "宋体", -20);
  // The same text and entry, now with a font cache, must differ from the plain picture. This shows
  // that the zero difference above came from the missing cache and not from an entry that was
  // never found.
  EXPECT_GT(gui_test::CountDiff(plain_dc, Paint(with_fonts, 0, false), kItem), 20);
}

TEST_F(StyleComboTest, TextIsCutBeforeTheCharacterThatPassesTheBuffer) {
  std::string text;
  for (int i = 0; i < 150; ++i) text += "账";  // 300 bytes
  // The row is wide enough for all 150 characters at 12 pixels each, 1800 in total. No ellipsis
  // can shorten the text, so only the byte limit does.
  ui::CUiMemDC wide(1900, 20), expected(1900, 20);
  const ui::UiRect row{0, 0, 1900, 20};
  page_.combo.AddString(text.c_str());
  ui::UiDrawItem item;
  item.dc = &wide;
  item.rect = row;
  item.item = 0;
  page_.combo.DrawItem(item);
  expected.SetBkMode(ui::TRANSPARENT);
  // The limit of 255 bytes falls inside the 128th character, so 127 whole ones remain, which is
  // 254 bytes.
  expected.DrawText(text.substr(0, 254).c_str(), row, ui::DT_LEFT | ui::DT_SINGLELINE | ui::DT_VCENTER);
  EXPECT_EQ(gui_test::CountDiff(wide, expected, row), 0);
  // 127 characters of 12 pixels end at 1524; a further character would leave black pixels beyond
  // that.
  EXPECT_EQ(CountColor(wide, {127 * 12, 0, 1900, 20}, kBlack), 0);
}

TEST_F(StyleComboTest, ThePaintedFieldAndTheEditableListUseTheEntries) {
  page_.combo.AddString("a");
  page_.combo.SetCurSel(0);
  g_GuiResourcesPtr->attrs->SetBkColor(&page_.combo, 0, RGB(255, 0, 0));
  page_.combo.Invalidate();
  driver_.Flush();
  const QImage field = ui::CUiTestDriver::Grab(page_.combo);
  // The single letter sits at the left, so the middle of the closed field shows the entry's
  // background.
  EXPECT_EQ(field.pixel(field.width() / 2, field.height() / 2), qRgb(255, 0, 0));

  page_.editable.AddString("蓝色");
  g_GuiResourcesPtr->attrs->SetTextColor(&page_.editable, 0, kBlue);
  // The editable combo's list item is painted by a direct DrawItem call, without opening the list.
  EXPECT_GT(gui_test::CountNear(Paint(page_.editable, 0, false), kItem, kBlue), 8);
  EXPECT_EQ(page_.combo.GetValue(0), -1);
  EXPECT_EQ(page_.combo.GetValue(1), 0);
  EXPECT_TRUE(page_.combo.SetValue(1, 7));
  // Slot 2 does not exist. The refused call must leave slot 1 at the 7 stored just before.
  EXPECT_FALSE(page_.combo.SetValue(2, 7));
  EXPECT_EQ(page_.combo.GetValue(1), 7);
}

}  // namespace
