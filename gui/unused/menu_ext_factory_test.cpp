// The menu extensions: definitions read through the XML engine, sorted by
// name, and the menus built from them.

#include "gui/unused/menu_ext_factory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "metadata/testing/package_xml.h"
#include "tools/testing/test_support.h"
#include "ui/testing/ui_test_driver.h"

namespace {

using zel_test::TempDir;
using zel_test::WriteTextFile;

// Makes an item in memory; snprintf cuts a long caption to the field and keeps its terminator.
MenuItem Item(const char* caption, int id, int ms_type) {
  MenuItem item;
  std::snprintf(item.caption, sizeof(item.caption), "%s", caption);
  item.menu_id = id;
  item.ms_type = ms_type;
  return item;
}

// Takes the items by value so that a braced list can be moved straight into the definition.
MenuDefine Define(const char* name, std::vector<MenuItem> items) {
  MenuDefine menu;
  std::snprintf(menu.name, sizeof(menu.name), "%s", name);
  menu.vec_item = std::move(items);
  return menu;
}

// Writes definition files with an engine of its own, apart from the ones the factory takes for
// each load, so every test goes through a real file in a temporary folder.
class MenuExtFactoryTest : public testing::Test {
 protected:
  MenuExtFactoryTest() : engine_(zel_test::NewEngine()) {}

  // Saves `menus` as a definition file and answers its path.
  std::string Save(const VEC_Menu& menus, const std::string& name = "menus.xml") {
    // The name is a parameter so that one test can keep several files side by side.
    const std::string path = dir_ / name;
    EXPECT_TRUE(engine_->SaveFile(path.c_str(), MdClassOf<VEC_Menu>(), &menus, kVexoXmlAttributeForm));
    return path;
  }

  CMenuExtFactory factory_{zel_test::TestRoot()};
  zel_test::EnginePtr engine_;
  TempDir dir_;
};

TEST_F(MenuExtFactoryTest, DefinitionsAreBuiltInNameOrder) {
  VEC_Menu menus;
  // The file lists "b" before "a", so finding "a" at index 0 shows that the load sorted them.
  menus.vec_menu = {Define("b", {Item("B1", 11, 0)}), Define("a", {Item("A1", 21, 0)})};
  ASSERT_TRUE(factory_.LoadFile(Save(menus).c_str()));
  ASSERT_TRUE(factory_.BuildMenus());
  ASSERT_EQ(factory_.GetMenuCount(), 2);
  EXPECT_STREQ(factory_.GetMenu(0)->GetName(), "a");
  EXPECT_STREQ(factory_.GetMenu(1)->GetName(), "b");
  EXPECT_EQ(factory_.FindMenu("b"), factory_.GetMenu(1));
  // Names are compared byte by byte, so a capital "B" does not find "b".
  EXPECT_EQ(factory_.FindMenu("B"), nullptr);
  EXPECT_EQ(factory_.GetMenu(1)->GetOwner(), &factory_);
  // The id 11 came in with the first definition of the file, which shows that items move together
  // with their menu.
  EXPECT_EQ(factory_.GetMenu(1)->GetItem(0)->id, 11);
}

TEST_F(MenuExtFactoryTest, ItemStatesBecomeMenuFlags) {
  VEC_Menu menus;
  // The first item also carries MS_CHECK, an id and a caption, all of which a separator must drop.
  // The last has only MS_IMAGE, which sets none of the flags checked here.
  menus.vec_menu = {Define("m", {Item("sep", 1, MS_SEPARATOR | MS_CHECK), Item("checked", 2, MS_CHECK | MS_GRAY),
                                 Item("off", 3, MS_DISABLE), Item("plain", 4, MS_IMAGE)})};
  ASSERT_TRUE(factory_.LoadFile(Save(menus).c_str()));
  factory_.BuildMenus();
  const CMenuExt* menu = factory_.FindMenu("m");
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(menu->GetMenuItemCount(), 4);
  // Expected id, text and flags in item order; the separator is expected with id 0 and empty text
  // although its definition had 1 and "sep".
  const struct {
    int id;
    const char* text;
    uint32_t flags;
  } kItems[] = {
      {0, "", ui::MF_SEPARATOR},
      {2, "checked", ui::MF_CHECKED | ui::MF_GRAYED},
      {3, "off", ui::MF_DISABLED},
      {4, "plain", 0},
  };
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const ui::UiMenuItem* item = menu->GetItem(i);
    EXPECT_EQ(item->id, kItems[i].id);
    EXPECT_EQ(item->text, kItems[i].text);
    // Masks the flags down to the four under test, so other bits in an item do not matter.
    EXPECT_EQ(item->flags & (ui::MF_SEPARATOR | ui::MF_CHECKED | ui::MF_GRAYED | ui::MF_DISABLED), kItems[i].flags);
  }
}

TEST_F(MenuExtFactoryTest, AFailedLoadKeepsNoDefinitions) {
  VEC_Menu menus;
  menus.vec_menu = {Define("a", {})};
  const std::string good = Save(menus);
  ListColumn column;
  const std::string other = dir_ / "other.xml";
  // A well-formed file whose record is a ListColumn: it parses, and the load must refuse it for
  // its class.
  ASSERT_TRUE(engine_->SaveFile(other.c_str(), MdClassOf<ListColumn>(), &column, kVexoXmlAttributeForm));
  // Ends inside a tag, so the parse itself fails.
  ASSERT_TRUE(WriteTextFile(dir_ / "broken.xml", "<VEC_Menu><vec_menu"));
  for (const std::string& path : {dir_ / "missing.xml", dir_ / "broken.xml", other}) {
    SCOPED_TRACE(path);
    // Loads a good file before each bad one; otherwise the list would be empty anyway and the last
    // check would prove nothing.
    ASSERT_TRUE(factory_.LoadFile(good.c_str()));
    EXPECT_FALSE(factory_.LoadFile(path.c_str()));
    EXPECT_TRUE(factory_.GetDefinitions().empty());
  }
}

TEST_F(MenuExtFactoryTest, TheSampleReadsBackAndOpensForTheUser) {
  ui::CUiTestDriver driver;
  // Saves in attribute form and asks for the file to be opened, which the driver records instead
  // of the test having to watch the desktop.
  ASSERT_TRUE(factory_.WriteSample((dir_ / "sample.xml").c_str(), kVexoXmlAttributeForm, true));
  ASSERT_TRUE(factory_.LoadFile((dir_ / "sample.xml").c_str()));
  ASSERT_EQ(factory_.GetDefinitions().size(), 1u);
  EXPECT_EQ(factory_.GetDefinitions()[0].vec_item.size(), 2u);
  EXPECT_EQ(driver.ShellOpens(), std::vector<std::string>{dir_ / "sample.xml"});
  // The folder does not exist, so the save fails, and the count below stays at 1 because a failed
  // save returns before opening anything.
  EXPECT_FALSE(factory_.WriteSample((dir_ / "no/such/folder.xml").c_str(), kVexoXmlAttributeForm, true));
  EXPECT_EQ(driver.ShellOpens().size(), 1u);
}

}  // namespace
