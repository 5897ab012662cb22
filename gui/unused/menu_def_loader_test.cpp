// The older menu definitions: reading menus and the navigation tree from a
// plain XML file, the item id counter, and the menus built from a record.

#include "gui/unused/menu_def_loader.h"

#include <gtest/gtest.h>

#include <string>

#include "gui/unused/menu_builder.h"
#include "tools/testing/test_support.h"

namespace {

using zel_test::TempDir;
using zel_test::WriteTextFile;

// Supplies one definition file that several tests write to a temporary directory and load,
// covering nested items, a separator, a menu with few attributes and a two-level navigation tree.
// The tests check the records read, the ids drawn from the process-wide counter, the failure cases
// and the menu built from a record. Id checks are relative or a lower bound, because the counter
// is never reset between tests.
constexpr const char* kFile = R"(<?xml version="1.0"?>
<menu id="7" language="chinese" name="main menu" type="main">
  <menu_item name="File">
    <menu_item name="Open" cmd="open"/>
    <menu_item type="separator"/>
    <menu_item name="Exit"/>
  </menu_item>
  <menu_item name="Help"/>
</menu>
<menu name="context" language="Klingon"/>
<navigate_define name="root">
  <navigate_item name="books">
    <navigate_item name="daily"/>
  </navigate_item>
  <navigate_item name="accounts"/>
</navigate_define>
)";

// Gives each test its own directory, since the framework constructs a new fixture object for every
// test.
class MenuDefLoaderTest : public testing::Test {
 protected:
  std::string Write(const std::string& name, const std::string& text) {
    EXPECT_TRUE(WriteTextFile(dir_ / name, text));
    return dir_ / name;
  }
  TempDir dir_;
};

TEST_F(MenuDefLoaderTest, ReadsMenusAndTheNavigationTree) {
  // The temporary string behind c_str() lives until the end of this statement, which is enough
  // because the constructor copies the path and reads the file at once.
  CMenuDefLoader loader(Write("menus.xml", kFile).c_str());
  ASSERT_TRUE(loader.IsLoaded());
  ASSERT_EQ(loader.GetMenus().size(), 2u);
  const MenuDefRecord& main = loader.GetMenus()[0];
  EXPECT_EQ(main.id, 7);
  // The file says "chinese" in lower case, so this also covers the case-insensitive match.
  EXPECT_EQ(main.language, kMenuDefChinese);
  EXPECT_EQ(main.type, kMenuDefMain);
  ASSERT_EQ(main.items.size(), 2u);
  const MenuDefItem& file = main.items[0];
  EXPECT_EQ(file.name, "File");
  ASSERT_EQ(file.children.size(), 3u);
  EXPECT_EQ(file.children[1].type, kMenuDefSeparator);
  // Ids follow the reading order, depth first.
  EXPECT_EQ(file.children[0].id, file.id + 1);
  // Four ids lie in between: with File at n, Open is n + 1, the separator n + 2, Exit n + 3 and
  // Help n + 4. Separators use up an id too.
  EXPECT_EQ(main.items[1].id, file.id + 4);
  const MenuDefRecord& context = loader.GetMenus()[1];
  // The second menu has no id and no type, and its language is unknown, so each field falls back
  // to its default.
  EXPECT_EQ(context.id, -1);
  EXPECT_EQ(context.language, 0);
  EXPECT_EQ(context.type, kMenuDefOther);
  EXPECT_EQ(loader.FindMainMenu(), &main);
  const NavDefNode& root = loader.GetNavigateRoot();
  EXPECT_EQ(root.name, "root");
  ASSERT_EQ(root.children.size(), 2u);
  ASSERT_EQ(root.children[0].children.size(), 1u);
  EXPECT_EQ(root.children[0].children[0].name, "daily");
}

TEST_F(MenuDefLoaderTest, IdsContinueAcrossFiles) {
  CMenuDefLoader first(Write("first.xml", kFile).c_str());
  CMenuDefLoader second(Write("second.xml", kFile).c_str());
  ASSERT_TRUE(first.IsLoaded() && second.IsLoaded());
  // A lower bound rather than an exact value, because tests run earlier in the same process may
  // already have drawn ids.
  EXPECT_GE(first.GetMenus()[0].items[0].id, 100000);
  // The last item of the first file is "Help".
  EXPECT_EQ(second.GetMenus()[0].items[0].id, first.GetMenus()[0].items[1].id + 1);
}

TEST_F(MenuDefLoaderTest, FailuresAnswerFalse) {
  // The XML is well formed but has no navigation element, so loading fails after the menu was
  // stored. That menu has no type, hence no main menu.
  CMenuDefLoader no_navigation(Write("menus.xml", "<menu name=\"m\"><menu_item name=\"a\"/></menu>").c_str());
  EXPECT_FALSE(no_navigation.IsLoaded());
  EXPECT_EQ(no_navigation.GetMenus().size(), 1u);
  EXPECT_EQ(no_navigation.FindMainMenu(), nullptr);
  // A file that does not exist, one with an unclosed element, and one without content.
  for (const std::string& path :
       {dir_ / "missing.xml", Write("broken.xml", "<menu name=\"m\">"), Write("empty.xml", "")}) {
    SCOPED_TRACE(path);
    EXPECT_FALSE(CMenuDefLoader(path.c_str()).IsLoaded());
  }
}

TEST_F(MenuDefLoaderTest, BuildsSeparatorsCommandsAndPopUps) {
  CMenuDefLoader loader(Write("menus.xml", kFile).c_str());
  const MenuDefRecord* record = loader.FindMainMenu();
  ASSERT_NE(record, nullptr);
  // The builder keeps pointers into the record, which the loader owns; the loader is declared
  // earlier and so outlives it.
  CMenuBuilder menu(record);
  ASSERT_TRUE(menu.Build());
  ASSERT_EQ(menu.GetMenuItemCount(), 2);
  const ui::CUiMenu* file = menu.GetSubMenu(0);
  ASSERT_NE(file, nullptr);
  EXPECT_NE(file, &menu);
  EXPECT_EQ(menu.GetItem(0)->text, "File");
  ASSERT_EQ(file->GetMenuItemCount(), 3);
  EXPECT_TRUE(file->GetItem(1)->flags & ui::MF_SEPARATOR);
  const MenuDefItem& open = record->items[0].children[0];
  EXPECT_EQ(file->GetItem(0)->id, open.id);
  EXPECT_EQ(file->GetItem(0)->text, "Open");
  EXPECT_EQ(menu.GetItem(1)->id, record->items[1].id);
  // Comparing addresses shows that the builder answers with the record's own item, not a copy.
  EXPECT_EQ(menu.FindItem(open.id), &open);
  EXPECT_EQ(menu.FindItem(record->items[0].id), nullptr);  // a pop-up is no command
  EXPECT_FALSE(CMenuBuilder(nullptr).Build());
}

}  // namespace
