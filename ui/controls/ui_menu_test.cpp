/*
 * Checks the menu against a driver that plays the user. A test names the command to pick with
 * ExpectMenu, tracks the menu, and calls Flush to deliver the posted WM_COMMAND to the owner,
 * which records it. LastMenu tells what was shown, with its grey and check states. ExpectMenu has
 * to come before TrackPopupMenu, which needs the choice before it returns.
 */
#include "ui/controls/ui_menu.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/testing/ui_test_driver.h"

namespace ui {
namespace {

class MenuOwner : public CUiWindow {
 public:
  std::vector<int> commands;

 protected:
  bool OnCommand(int id, int) override {
    commands.push_back(id);
    return true;
  }
};

UiMenuDef Item(int id, const char* text, std::vector<UiMenuDef> items = {}) {
  UiMenuDef def;
  def.id = id;
  def.text = text;
  def.items = std::move(items);
  return def;
}

// Menu 151 of the bill lists.
UiMenuDef BillListMenu() {
  // The outer item only names the menu; its one sub-item, at position 0, is the pop-up with the
  // three commands.
  return Item(
      151, "",
      {Item(0, "pop bill record", {Item(32774, "字段选择器"), Item(32779, "删除选中项"), Item(32778, "显示颜色")})});
}

class UiMenuTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(owner_.Create(nullptr, 0, "owner", UiRect{0, 0, 300, 200}));
    menu_.LoadMenu(BillListMenu());
    // Owned by menu_, so it stays valid as long as menu_ is not loaded again.
    popup_ = menu_.GetSubMenu(0);
    ASSERT_NE(popup_, nullptr);
    // Delivers what creating the window may have posted, before the test posts its own.
    driver_.Flush();
  }

  CUiTestDriver driver_;
  MenuOwner owner_;
  CUiMenu menu_;
  CUiMenu* popup_ = nullptr;
};

TEST_F(UiMenuTest, TheDriverSeesGreyAndCheckAndTheCommandArrivesAfterTheMenuCloses) {
  EXPECT_EQ(popup_->EnableMenuItem(32779, MF_GRAYED | MF_DISABLED), 0);
  EXPECT_EQ(popup_->CheckMenuItem(32778, MF_CHECKED), 0);
  driver_.ExpectMenu(32774);
  ASSERT_TRUE(popup_->TrackPopupMenu(TPM_LEFTALIGN | TPM_LEFTBUTTON, 40, 50, &owner_));
  // The command is posted, not sent, so nothing arrives until Flush.
  EXPECT_TRUE(owner_.commands.empty());
  driver_.Flush();
  EXPECT_EQ(owner_.commands, std::vector<int>{32774});

  std::vector<CUiTestDriver::MenuItemShown> shown = driver_.LastMenu();
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0].text, "字段选择器");
  EXPECT_FALSE(shown[0].grayed || shown[0].checked);
  EXPECT_EQ(shown[1].id, 32779);
  EXPECT_TRUE(shown[1].grayed);
  EXPECT_EQ(shown[2].id, 32778);
  EXPECT_TRUE(shown[2].checked);
}

TEST_F(UiMenuTest, ClosingWithoutAChoiceOrPickingAGreyItemSendsNothing) {
  // 0 closes the menu without a choice, which still counts as shown.
  driver_.ExpectMenu(0);
  ASSERT_TRUE(popup_->TrackPopupMenu(0, 0, 0, &owner_));
  popup_->EnableMenuItem(32779, MF_GRAYED);
  driver_.ExpectMenu(32779);
  // The driver raises a test failure for picking a grey item; its text must contain "greyed".
  EXPECT_NONFATAL_FAILURE(popup_->TrackPopupMenu(0, 0, 0, &owner_), "greyed");
  driver_.Flush();
  EXPECT_TRUE(owner_.commands.empty());
}

TEST_F(UiMenuTest, ItemsByPositionByCommandAndAppended) {
  // Found by command through the pop-up, from the top menu too.
  EXPECT_EQ(menu_.CheckMenuItem(32778, MF_CHECKED), 0);
  EXPECT_EQ(menu_.CheckMenuItem(32778, MF_UNCHECKED), static_cast<int>(MF_CHECKED));
  // Position 1 is command 32779, so the next line finds it grey by its id.
  EXPECT_EQ(popup_->EnableMenuItem(1, MF_BYPOSITION | MF_GRAYED), 0);
  EXPECT_EQ(popup_->EnableMenuItem(32779, MF_ENABLED), static_cast<int>(MF_GRAYED));
  EXPECT_EQ(popup_->EnableMenuItem(99, MF_GRAYED), -1);
  // The pop-up has positions 0 to 2 only.
  EXPECT_EQ(popup_->CheckMenuItem(5, MF_BYPOSITION | MF_CHECKED), -1);

  CUiMenu built;
  auto sub = std::make_unique<CUiMenu>();
  sub->AppendMenu(MF_STRING, 32777, "最适合的宽度");
  EXPECT_TRUE(built.AppendMenu(MF_STRING, 32775, "新增"));
  EXPECT_TRUE(built.AppendMenu(MF_SEPARATOR));
  EXPECT_TRUE(built.AppendMenu(MF_POPUP, std::move(sub), "列"));
  EXPECT_EQ(built.GetMenuItemCount(), 3);
  EXPECT_EQ(built.GetSubMenu(0), nullptr);
  ASSERT_NE(built.GetSubMenu(2), nullptr);
  EXPECT_EQ(built.GetSubMenu(2)->GetItem(0)->id, 32777);

  driver_.ExpectMenu(32777);
  ASSERT_TRUE(built.TrackPopupMenu(0, 0, 0, &owner_));
  driver_.Flush();
  EXPECT_EQ(owner_.commands, std::vector<int>{32777});
  std::vector<CUiTestDriver::MenuItemShown> shown = driver_.LastMenu();
  // Three items of the menu itself and one of its pop-up, which is listed after its parent at
  // depth 1.
  ASSERT_EQ(shown.size(), 4u);
  EXPECT_EQ(shown[3].depth, 1);
}

}  // namespace
}  // namespace ui
