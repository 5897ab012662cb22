/*
 * Checks the attribute table on local instances with made-up addresses as keys, then on the shared
 * instance with a real window. A local table is not connected to the window-gone hook, so the
 * removal on destruction shows only in the last test.
 */
#include "gui/kit/tree_item_attr_table.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ui/windows/ui_window.h"

namespace {

// Keys only: the table never touches the object behind a control key.
const ui::CUiWindow* Ctl(uintptr_t address) { return reinterpret_cast<const ui::CUiWindow*>(address); }

TEST(TreeItemAttrTable, FindAndRemoveOfMissingKeys) {
  CTreeItemAttrTable table;
  EXPECT_EQ(table.Find(Ctl(0x1000), 0), nullptr);
  // With (0x1000, 5) as the one entry, the misses below differ from it in just the control or just
  // the item.
  table.SetCursor(Ctl(0x1000), 5, ui::IDC_HAND);
  EXPECT_EQ(table.Find(Ctl(0x2000), 5), nullptr);
  EXPECT_EQ(table.Find(Ctl(0x1000), 6), nullptr);
  EXPECT_FALSE(table.Remove(Ctl(0x1000), 6));
  EXPECT_FALSE(table.Remove(Ctl(0x2000), 5));
  EXPECT_FALSE(table.RemoveAll(Ctl(0x2000)));
  EXPECT_EQ(table.Entries().size(), 1u);
  EXPECT_TRUE(table.Remove(Ctl(0x1000), 5));
  EXPECT_FALSE(table.HasControl(Ctl(0x1000)));
}

TEST(TreeItemAttrTable, SettersShareOneEntryPerKey) {
  CTreeItemAttrTable table;
  table.SetTextColor(Ctl(0x1000), 7, ui::RGB(0, 0, 255));
  TreeItemAttr* entry = table.SetBkColor(Ctl(0x1000), 7, ui::RGB(1, 2, 3));
  ASSERT_EQ(table.Entries().size(), 1u);
  EXPECT_EQ(entry->flags, ATTR_TEXT_COLOR | ATTR_BK_COLOR);
  EXPECT_EQ(entry->text_color, ui::RGB(0, 0, 255));
  EXPECT_EQ(entry->bk_color, ui::RGB(1, 2, 3));
  // The key exists, so this overwrites the colour in place and the flags stay 2 | 4 = 6.
  table.SetTextColor(Ctl(0x1000), 7, ui::RGB(9, 9, 9));
  EXPECT_EQ(table.Find(Ctl(0x1000), 7)->text_color, ui::RGB(9, 9, 9));
  EXPECT_EQ(table.Find(Ctl(0x1000), 7)->flags, ATTR_TEXT_COLOR | ATTR_BK_COLOR);
}

TEST(TreeItemAttrTable, KeysOrderUnsignedAndStayApart) {
  CTreeItemAttrTable table;
  // An address with the top bit set sorts after the others (unsigned).
  const uintptr_t high = ~uintptr_t{0} - 0xFF;
  // Each entry sorts before all those already there, so every later insertion goes to the front;
  // plain appending would leave the order reversed.
  table.SetCursor(Ctl(high), 1, 1);
  table.SetCursor(Ctl(0x3000), 4, 2);
  table.SetCursor(Ctl(0x2000), 4, 3);  // the same item value as the control above
  table.SetCursor(Ctl(0x2000), -1, 4);
  table.SetCursor(Ctl(0x1000), 9, 5);
  EXPECT_EQ(table.Find(Ctl(0x2000), 4)->cursor, 3);
  EXPECT_EQ(table.Find(Ctl(0x3000), 4)->cursor, 2);

  // Both entries of this control go, item -1 as well as item 4, which leaves three of the five.
  EXPECT_TRUE(table.RemoveAll(Ctl(0x2000)));
  const auto& entries = table.Entries();
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].control, 0x1000u);
  EXPECT_EQ(entries[1].control, 0x3000u);
  EXPECT_EQ(entries[2].control, high);
  EXPECT_FALSE(table.HasControl(Ctl(0x2000)));
  EXPECT_TRUE(table.HasControl(Ctl(high)));
}

TEST(TreeItemAttrTable, FontFaceKeepsThirtyOneBytes) {
  CTreeItemAttrTable table;
  // The field has 32 bytes and one is for the terminator, so 31 of the 40 letters fit.
  const std::string forty(40, 'f');
  TreeItemAttr* entry = table.SetFont(Ctl(0x1000), 0, forty.c_str(), 14);
  EXPECT_EQ(std::string(entry->face_name), std::string(31, 'f'));
  EXPECT_EQ(entry->font_size, 14);
  EXPECT_EQ(entry->flags, ATTR_FONT);
  // 30 bytes, then a double-byte character that would end past byte 31.
  const std::string cut = std::string(30, 'a') + "\xCB\xCE";
  // 30 letters and the two bytes of the character make 32, one more than fits, so the character is
  // dropped whole.
  EXPECT_EQ(std::string(table.SetFont(Ctl(0x1000), 1, cut.c_str(), 9)->face_name), std::string(30, 'a'));
}

TEST(TreeItemAttrTable, DestroyedControlLosesItsEntriesRecreatedWindowKeepsThem) {
  // The shared table is needed here, as it is the one the hook clears.
  CTreeItemAttrTable& table = CTreeItemAttrTable::Instance();
  auto control = std::make_unique<ui::CUiWindow>();
  ASSERT_TRUE(control->Create(nullptr, 1, "", {0, 0, 50, 20}, 0));
  table.SetTextColor(control.get(), 0, ui::RGB(255, 0, 0));
  // Only the window goes; the control object keeps its address, and the entry is keyed by that.
  control->DestroyWindow();
  ASSERT_TRUE(control->Create(nullptr, 1, "", {0, 0, 50, 20}, 0));
  EXPECT_NE(table.Find(control.get(), 0), nullptr);

  // Saved first because control.get() is null after the reset; from then on the address is only
  // compared, not followed.
  const ui::CUiWindow* address = control.get();
  control.reset();
  EXPECT_FALSE(table.HasControl(address));
}

}  // namespace
