// The start page and the function navigation page on a fresh set with the
// shipped scripts: what each page shows and offers, how the page factory
// makes the function page, and their forms.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "gui/kit/dialog_factory.h"
#include "gui/nav/dlg_face.h"
#include "gui/nav/dlg_function_nav.h"
#include "gui/zel_gui_dis_func/pages/panel_groups.h"
#include "gui/zel_gui_dis_func/testing/render_pages_fixture.h"
#include "md/accounting_gui.h"
#include "ui/testing/ui_form_lint.h"

namespace {

class NavPagesTest : public render_pages_test::RenderPagesTest {
 protected:
  void SetUp() override {
    RenderPagesTest::SetUp();
    AddDlgFace();
    AddDlgFunctionNav();
    ASSERT_TRUE(parent_.Create(nullptr, 0, "", ui::UiRect{0, 0, 800, 600}));
  }
};

TEST_F(NavPagesTest, TheStartPageShowsTheShippedFaceWithItsTwoWaysIn) {
  std::unique_ptr<CDlgBase> page(CreateDialogById(56, &parent_));
  auto* face = dynamic_cast<CDlgFace*>(page.get());
  ASSERT_NE(face, nullptr);
  EXPECT_EQ(render_pages_test::Actions(face->face()), (std::set<std::string>{"rs_act_login", "rs_act_register"}));
  // The page follows its size.
  page->MoveWindow(ui::UiRect{0, 0, 700, 500});
  EXPECT_EQ(face->face().GetClientRect(), (ui::UiRect{0, 0, 700, 500}));

  // A command of the face's control loads the script file again.
  WriteFile("./rs/face.rs",
            "layer = \"f\" : table = \"f\" : { row [0] = {40}; cell [0][0] = {200},"
            " { print(\"again\", onclick = \"rs_act_again\"); }; };");
  page->Post(ui::WM_COMMAND, 1269, 0);
  driver_.Flush();
  EXPECT_EQ(render_pages_test::Actions(face->face()), std::set<std::string>{"rs_act_again"});
  page->DestroyWindow();
}

TEST_F(NavPagesTest, ThePageFactoryMakesTheFunctionPageWhichListensUntilItGoes) {
  PanelTab tab;
  tab.dlg_type = 55;
  std::unique_ptr<CDlgBase> page(MakePanelPage(tab, &parent_));
  auto* nav = dynamic_cast<CDlgFunctionNav*>(page.get());
  ASSERT_NE(nav, nullptr);
  EXPECT_EQ(render_pages_test::Actions(nav->page()).size(), 13u);
  EXPECT_TRUE(pool().HasData(MdClassOf<FmtRsFunctionNav>(), "FmtRsFunctionNav"));
  page->DestroyWindow();
  EXPECT_FALSE(pool().HasData(MdClassOf<FmtRsFunctionNav>(), "FmtRsFunctionNav"));

  // A page freed without DestroyWindow leaves no listener behind either.
  page.reset(MakePanelPage(tab, &parent_));
  EXPECT_TRUE(pool().HasData(MdClassOf<FmtRsFunctionNav>(), "FmtRsFunctionNav"));
  page.reset();
  EXPECT_FALSE(pool().HasData(MdClassOf<FmtRsFunctionNav>(), "FmtRsFunctionNav"));
}

TEST_F(NavPagesTest, BothFormsPassTheLint) {
  for (int form : {517, 518}) {
    SCOPED_TRACE(form);
    EXPECT_EQ(ui::UiFormLint::Check(form), std::vector<std::string>{});
    EXPECT_EQ(ui::UiFormLint::Check(form, 370, 390), std::vector<std::string>{});
  }
}

}  // namespace
