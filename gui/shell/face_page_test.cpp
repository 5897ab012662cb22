// The client view's start page: the page made from id 56 is the face page,
// shown until the first page group exists.

#include <gtest/gtest.h>

#include <filesystem>

#include "biz_fa_src/pool/gui_data_pool.h"
#include "biz_fa_src/testing/zel_system_fixture.h"
#include "gui/kit/gui_resources.h"
#include "gui/nav/dlg_face.h"
#include "gui/shell/child_view.h"
#include "md/accounting_gui.h"
#include "ui/testing/ui_test_driver.h"

namespace {

// Builds the view by hand, without a main frame, and checks the page before and after one group
// enters the pool.
TEST(FacePage, TheViewsStartPageIsTheFacePageUntilTheFirstGroup) {
  zel_test::ZelSystemTestEnv env;
  // Copied ahead of InitGuiResources, so the shipped files already lie in rs under the current
  // directory when the resources are set up.
  std::filesystem::copy(std::filesystem::path(ZEL_SOURCE_DIR) / "runtime/files/rs", "rs",
                        std::filesystem::copy_options::recursive);
  ui::CUiTestDriver driver;
  InitGuiResources();
  AddDlgFace();
  CGuiDataPool pool(env.root(), nullptr);
  ui::CUiWindow parent;
  ASSERT_TRUE(parent.Create(nullptr, 0, "", ui::UiRect{0, 0, 800, 600}));
  // Declared after the pool and the parent, so it is destroyed before both of them.
  CChildView view(&pool);
  ASSERT_TRUE(view.CreateView(&parent));
  view.MoveWindow(ui::UiRect{0, 0, 800, 600});

  auto* face = dynamic_cast<CDlgFace*>(view.GetFacePage());
  ASSERT_NE(face, nullptr);
  EXPECT_TRUE(view.IsFacePageShown());
  EXPECT_EQ(face->GetClientRect(), (ui::UiRect{0, 0, 800, 600}));
  EXPECT_FALSE(face->face().GetRenderEngine().printed_elements().empty()) << "the shipped face is drawn";

  // A single empty group is enough to retire the page; the Flush below lets pending work finish
  // before the checks.
  const int32_t batch = pool.BeginUpdate();
  auto* groups =
      static_cast<VEC_PanelGroup*>(pool.ModifyData(batch, MdClassOf<VEC_PanelGroup>(), "VEC_PanelGroup", nullptr));
  groups->vec_pane_group.emplace_back();
  pool.EndUpdate(batch);
  driver.Flush();
  EXPECT_FALSE(view.IsFacePageShown());
  EXPECT_FALSE(face->IsWindowVisible());
  view.DestroyWindow();
}

}  // namespace
