// The styled tree: its background, the entry cursor over labels only, and
// attributed items painted over the standard look.

#include "gui/controls/lists/styled_tree_ctrl.h"

#include <gtest/gtest.h>

#include "ui/dialogs/ui_ddx.h"
#include "ui/dialogs/ui_dialog.h"
#include "ui/testing/ui_test_driver.h"
#include "ui/windows/ui_form.h"

namespace {

using ui::HTREEITEM;
using ui::RGB;

constexpr int kForm = 9404;
constexpr int kEdit = 1000, kTree = 1001;
constexpr ui::COLORREF kBlue = RGB(0, 0, 255), kYellow = RGB(255, 255, 0), kRed = RGB(255, 0, 0);

// The constructor only registers the form, and Create builds the window later, so adding the form
// after the base class has received its id is early enough.
class CTreePage : public ui::CUiDialog {
 public:
  explicit CTreePage(CGuiResources* resources) : ui::CUiDialog(kForm, nullptr), tree(resources) {
    ui::UiForm form{kForm, "tree", 420, 300};
    const uint32_t shown = ui::WS_VISIBLE | ui::WS_TABSTOP;
    form.items = {{kEdit, ui::UiItemKind::kEdit, "", {8, 8, 208, 32}, shown},
                  {kTree,
                   ui::UiItemKind::kTreeView,
                   "",
                   {8, 40, 208, 292},
                   shown | ui::TVS_HASBUTTONS | ui::TVS_HASLINES | ui::TVS_LINESATROOT | ui::TVS_SHOWSELALWAYS}};
    ui::UiFormCatalog::Add(form);
  }
  CStyledTreeCtrl tree;

 protected:
  void DoDataExchange(ui::CUiDdx& dx) override { dx.Bind(kTree, tree); }
};

class StyledTreeTest : public testing::Test {
 protected:
  // Static because the initializer of page_ calls it, before SetUp runs. The tree keeps the
  // pointer, so the shared resources must be initialized by then.
  static CGuiResources* Resources() {
    InitGuiResources();
    return g_GuiResourcesPtr;
  }
  void SetUp() override {
    ASSERT_TRUE(page_.Create(nullptr));
    driver_.SetTarget(&page_);
    // root (link, bk only, plain), last
    root_ = tree().InsertItem("根节点");
    link_ = tree().InsertItem("链接项目", root_);
    bk_only_ = tree().InsertItem("背景项目", root_);
    plain_ = tree().InsertItem("普通项目", root_);
    tree().InsertItem("最后", ui::TVI_ROOT);
    // Rows under a collapsed item are not on view, and Label() needs a rectangle for each child.
    tree().Expand(root_, ui::TVE_EXPAND);
    // Entries are keyed by the tree's address and the item handle, so they can be set only once
    // the handles exist.
    attrs().SetTextColor(&tree(), static_cast<int32_t>(link_), kBlue);
    attrs().SetCursor(&tree(), static_cast<int32_t>(link_), ui::IDC_HAND);
    attrs().SetBkColor(&tree(), static_cast<int32_t>(bk_only_), kYellow);
  }
  void TearDown() override {
    // The table is shared through the global resources and outlives this page, so entries left
    // here could meet a later tree at the same address.
    attrs().RemoveAll(&tree());
    page_.DestroyWindow();
  }
  CStyledTreeCtrl& tree() { return page_.tree; }
  static CTreeItemAttrTable& attrs() { return *g_GuiResourcesPtr->attrs; }
  ui::UiRect Label(HTREEITEM item) {
    ui::UiRect r;
    EXPECT_TRUE(tree().GetItemRect(item, &r, true));
    return r;
  }
  QImage Grab() {
    // Invalidating the whole tree and flushing first makes the picture show the current attributes
    // and focus, not an earlier paint.
    tree().Invalidate();
    driver_.Flush();
    return ui::CUiTestDriver::Grab(tree());
  }
  // Pixels of `image` in `rect` within 64 of `color` in every channel.
  static int Near(const QImage& image, const ui::UiRect& rect, ui::COLORREF color) {
    int count = 0;
    for (int y = rect.top; y < rect.bottom; ++y)
      for (int x = rect.left; x < rect.right; ++x) {
        QColor c(image.pixel(x, y));
        // A match adds 1. The tolerance lets softened glyph edges count: for kBlue, (40, 50, 200)
        // is a match and (90, 0, 255) is not, since its red is 90 away.
        count += std::abs(c.red() - ui::GetRValue(color)) <= 64 && std::abs(c.green() - ui::GetGValue(color)) <= 64 &&
                 std::abs(c.blue() - ui::GetBValue(color)) <= 64;
      }
    return count;
  }

  ui::CUiTestDriver driver_;
  CTreePage page_{Resources()};
  HTREEITEM root_ = 0, link_ = 0, bk_only_ = 0, plain_ = 0;
};

TEST_F(StyledTreeTest, HandOnlyOverTheLabelOfItsItem) {
  const ui::UiRect label = Label(link_);
  const int y = label.top + label.Height() / 2;
  // A button slot is one indent wide and ends 2 pixels left of the label, so this is the left edge
  // of the item's own slot. With a label at 60 and an indent of 19 it is 39, and the indentation
  // probe half an indent further left is at 30.
  const int slot = label.left - 2 - tree().GetIndent();
  const ui::UiRect root = Label(root_);
  const struct {
    const char* what;
    ui::UiPoint at;
    uint32_t part;
    int cursor;
  } kMoves[] = {
      {"label", {label.left + 4, y}, ui::TVHT_ONITEMLABEL, ui::IDC_HAND},
      {"indentation", {slot - tree().GetIndent() / 2, y}, ui::TVHT_ONITEMINDENT, ui::IDC_ARROW},
      {"label again", {label.right - 2, y}, ui::TVHT_ONITEMLABEL, ui::IDC_HAND},
      {"empty row part", {label.right + 8, y}, ui::TVHT_ONITEMRIGHT, ui::IDC_ARROW},
      {"label once more", {label.left + 4, y}, ui::TVHT_ONITEMLABEL, ui::IDC_HAND},
      {"root's button", {root.left - 2 - tree().GetIndent() / 2, root.top + 4}, ui::TVHT_ONITEMBUTTON, ui::IDC_ARROW},
  };
  // The rows run in order on one tree, and each label is followed by a place without a cursor, so
  // a hand left over from the previous move would show up.
  for (const auto& m : kMoves) {
    SCOPED_TRACE(m.what);
    uint32_t part = 0;
    tree().HitTest(m.at, &part);
    // Checks the geometry first, so a wrong cursor below cannot come from a probe that missed its
    // part.
    ASSERT_EQ(part, m.part);
    ASSERT_TRUE(driver_.MoveMouse(kTree, m.at));
    EXPECT_EQ(driver_.Cursor(kTree), m.cursor);
    EXPECT_EQ(tree().GetCursorId(), m.cursor);
  }
}

TEST_F(StyledTreeTest, BackgroundAndEntriesOverTheStandardLook) {
  const QImage image = Grab();
  const ui::UiRect client = tree().GetClientRect();
  EXPECT_EQ(image.pixel(client.right - 30, client.bottom - 2), qRgb(234, 237, 242));
  EXPECT_GT(Near(image, Label(link_), kBlue), 8);
  // Only a background: the tree's text colour on it, the next item untouched.
  const ui::UiRect bk = Label(bk_only_);
  EXPECT_EQ(image.pixel(bk.left + 3, bk.top + 2), qRgb(255, 255, 0));
  // The entry sets no text colour, so black glyphs must still be drawn over the yellow. Counting
  // pixels avoids depending on exact glyph shapes.
  EXPECT_GT(Near(image, bk, RGB(0, 0, 0)), 8);
  const ui::UiRect next = Label(plain_);
  EXPECT_EQ(Near(image, next, kYellow), 0);
  EXPECT_EQ(Near(image, next, kBlue), 0);
  EXPECT_EQ(image.pixel(next.left + 3, next.top + 2), qRgb(234, 237, 242));
}

TEST_F(StyledTreeTest, SelectionHighlightOnlyWhileFocused) {
  // Adds a background to the entry that already holds blue text and the hand. The last check
  // relies on the blue surviving this.
  attrs().SetBkColor(&tree(), static_cast<int32_t>(link_), kRed);
  tree().SelectItem(link_);
  const ui::UiRect label = Label(link_);
  const ui::UiPoint probe{label.left + 3, label.top + 2};
  tree().SetFocus();
  driver_.Flush();
  ASSERT_TRUE(tree().HasFocus());
  QImage image = Grab();
  EXPECT_EQ(Near(image, label, kRed), 0);
  EXPECT_EQ(Near(image, label, kBlue), 0);
  // The highlight colour is read from the picture, so the test does not depend on the system's
  // selection colour.
  const QRgb highlight = image.pixel(probe.x, probe.y);

  page_.GetDlgItem(kEdit)->SetFocus();
  driver_.Flush();
  ASSERT_FALSE(tree().HasFocus());
  image = Grab();
  // The form sets TVS_SHOWSELALWAYS, so the item stays visibly selected without focus in the
  // standard look, and the entry's red has to cover that as well.
  EXPECT_GT(Near(image, label, kRed), 20);
  EXPECT_NE(image.pixel(probe.x, probe.y), highlight);
  EXPECT_GT(Near(image, label, kBlue), 8);
}

}  // namespace
