// The client's start-up: the process-wide objects and registrations, the
// GUI manager, the dialog factory's blank pages, the stop without the
// module host, and a start over the shipped program folder.

#include <gtest/gtest.h>

#include <filesystem>

#include "biz_fa_src/runtime/zel_system_hooks.h"
#include "biz_fa_src/system/zel_system.h"
#include "biz_fa_src/testing/zel_system_fixture.h"
#include "biz_fa_src/updater/zel_updater_hooks.h"
#include "gui/data/list_callback_registry.h"
#include "gui/kit/dialog_factory.h"
#include "gui/kit/gui_manager.h"
#include "gui/kit/gui_resources.h"
#include "gui/kit/tree_item_key_map.h"
#include "gui/master/dlg_single_entity.h"
#include "gui/nav/dlg_face.h"
#include "gui/shell/client_globals.h"
#include "gui/shell/client_hooks.h"
#include "gui/update/update_prompt.h"
#include "host/api/halcor_root.h"
#include "host/api/metadata_manager.h"
#include "ui/testing/ui_test_driver.h"

namespace {

namespace fs = std::filesystem;

TEST(ClientStart, InitMakesEveryObjectAndSetsEveryHook) {
  ASSERT_TRUE(ClientGlobals::Init());
  ASSERT_NE(g_system, nullptr);
  ASSERT_NE(g_pGuiDataPool, nullptr);
  ASSERT_NE(g_pGuiDataDispatcher, nullptr);
  for (CTreeItemKeyMap* map : {g_NavAccountingTreeKeys, g_NavManageTreeKeys}) {
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->GetCount(), 0);
  }
  ASSERT_NE(TreeRefillFlags, nullptr);
  EXPECT_EQ(TreeRefillFlags[0], 0);
  EXPECT_EQ(TreeRefillFlags[1], 0);
  EXPECT_EQ(g_GuiResourcesPtr->brushes, &CBrushCache::Instance());
  EXPECT_EQ(g_GuiResourcesPtr->fonts, &CFontCache::Instance());
  EXPECT_EQ(g_GuiResourcesPtr->pens, &CPenCache::Instance());
  EXPECT_EQ(g_GuiResourcesPtr->images, &CImageCache::Instance());
  EXPECT_EQ(g_GuiResourcesPtr->attrs, &CTreeItemAttrTable::Instance());

  const ZelSystemHooks& hooks = GetZelSystemHooks();
  EXPECT_NE(hooks.windows, nullptr);
  ASSERT_NE(hooks.drawing, nullptr);
  EXPECT_NE(hooks.make_updater, nullptr);
  EXPECT_NE(hooks.make_user, nullptr);
  EXPECT_NE(hooks.end_process, nullptr);
  EXPECT_TRUE(hooks.drawing->Startup());  // the tests' application exists
  EXPECT_NE(GetZelUpdaterHooks().close_main_window, nullptr);
  EXPECT_EQ(GetZelUpdaterHooks().ask_new_version, &AskNewVersion);
  CMetaDataManager* manager = g_sysContext->root->GetMetaDataManager();
  EXPECT_NE(manager->FindPackage("biz_fa_frame"), nullptr);
  EXPECT_NE(manager->FindPackage("debug_rpt"), nullptr);
  EXPECT_EQ(g_system->get_gui_mgr(), GetGuiManager());
  for (int dlg_id : {8, 28, 29, 31, 32, 59, 60, 61, 63}) EXPECT_TRUE(IsDialogRegistered(dlg_id)) << dlg_id;
  EXPECT_NE(gui_data::FindListPopTip("on_br_list_pop_tip"), nullptr);
}

// A second start in one process (as a test program makes) gives the
// navigation trees empty key maps and frees the first ones: the sanitized
// build fails this program at exit if they are dropped unfreed.
TEST(ClientStart, ASecondStartMakesTheNavigationKeysAfreshAndFreesTheFirst) {
  ASSERT_TRUE(ClientGlobals::Init());
  ASSERT_TRUE(g_NavAccountingTreeKeys->Insert(1, 2, 3));
  ASSERT_TRUE(g_NavManageTreeKeys->Insert(4, 5, 6));
  TreeRefillFlags[1] = 1;
  ASSERT_TRUE(ClientGlobals::Init());
  EXPECT_EQ(g_NavAccountingTreeKeys->GetCount(), 0);
  EXPECT_EQ(g_NavManageTreeKeys->GetCount(), 0);
  EXPECT_EQ(TreeRefillFlags[1], 0);
}

TEST(ClientStart, TheStatisticsPopupIsMadeOnceHiddenWithoutParent) {
  zel_test::ZelSystemTestEnv env;
  CRefPtr<CZELSystem> system(new CZELSystem(env.root()));
  EXPECT_EQ(system->get_gui_mgr(), nullptr);
  system->set_gui_mgr(GetGuiManager());
  ASSERT_EQ(system->get_gui_mgr(), GetGuiManager());
  CDlgBase* popup = system->get_gui_mgr()->GetStatPopupDlg();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(system->get_gui_mgr()->GetStatPopupDlg(), popup);
  EXPECT_EQ(popup->GetDlgId(), 32);
  EXPECT_EQ(popup->GetFormId(), 167);
  EXPECT_TRUE(popup->IsWindow());
  EXPECT_FALSE(popup->IsWindowVisible());
  EXPECT_EQ(popup->GetParent(), nullptr);
}

// The ids' classes are taken out for the test (another test of this program
// may have registered the client's classes) and put back after it.
TEST(ClientStart, AnUnregisteredIdGivesABlankPageOfThatId) {
  ui::CUiWindow parent;
  ASSERT_TRUE(parent.Create(nullptr, 0, "", ui::UiRect{0, 0, 300, 200}, 0));
  const struct {
    int dlg_id, form_id;
    const char* class_name;
  } kCases[] = {{37, 147, "CDlgSingleProject"}, {39, 509, "CDlgSingleBRAutomation"}, {56, 518, "CDlgFace"}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.dlg_id);
    RegisterDialogFactory(c.dlg_id, nullptr);
    ASSERT_FALSE(IsDialogRegistered(c.dlg_id));
    std::unique_ptr<CDlgBase> page(CreateDialogById(c.dlg_id, &parent));
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->IsWindow());
    EXPECT_EQ(page->GetDlgId(), c.dlg_id);
    EXPECT_EQ(page->GetFormId(), c.form_id);
    EXPECT_STREQ(page->GetDlgClassName(), c.class_name);
    EXPECT_EQ(page->GetParent(), &parent);
  }
  AddDlgSingleEntityPages();
  AddDlgFace();
}

TEST(ClientStart, ARegisteredClassIsMadeByTheFactory) {
  static int made = 0;
  RegisterDialogFactory(28, [] {
    ++made;
    return NewDialogById(31);  // any dialog object stands in for the class
  });
  std::unique_ptr<CDlgBase> dialog(NewDialogById(28));
  EXPECT_EQ(made, 1);
  EXPECT_EQ(dialog->GetDlgId(), 31);
}

TEST(ClientStart, AStartOverTheShippedProgramFolderReachesTheDemoWindow) {
  zel_test::ZelSystemTestEnv env;
  fs::copy(fs::path(ZEL_SOURCE_DIR) / "runtime/files", env.dir().path(), fs::copy_options::recursive);
  ui::CUiTestDriver driver;
  RegisterClientHooks(nullptr);
  ZelSystemHooks hooks = GetZelSystemHooks();
  hooks.make_updater = nullptr;  // no update round against the shipped address
  hooks.end_process = [](int) {};
  SetZelSystemHooks(hooks);
  CRefPtr<CZELSystem> system(new CZELSystem(env.root()));
  ASSERT_TRUE(system->Start());
  EXPECT_EQ(system->GetFailedStep(), nullptr);
  EXPECT_EQ(system->GetRunner()->GetState(), 32);
  EXPECT_GE(system->get_zel_init_root()->app_pos.width, 600);
  EXPECT_FALSE(system->get_zel_version()->caption.empty());
  bool shown = false;
  driver.ExpectDialog(523, [&shown](ui::CUiDialog& demo) {
    shown = true;
    demo.EndDialog(ui::IDCANCEL);
  });
  (void)system->show_main_gui();  // the demo prompt is what this test watches
  EXPECT_TRUE(shown);
  SetZelUpdaterHooks(ZelUpdaterHooks());
}

}  // namespace
