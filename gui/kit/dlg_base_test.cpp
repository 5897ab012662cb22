#include "gui/kit/dlg_base.h"

#include <gtest/gtest.h>

#include <memory>

#include "ui/testing/ui_form_lint.h"
#include "ui/testing/ui_test_driver.h"
#include "ui/ui_edit.h"

namespace {

using ui::UiFormItem;
using ui::UiItemKind;
using ui::UiRect;

constexpr int kPageForm = 9101;

// A page of six anchored controls and two unnamed labels.
void AddPageForm() {
  ui::UiForm form{kPageForm, "page", 300, 200, ui::UiFormKind::kPopup};
  form.items = {
      {-1, UiItemKind::kStatic, "a", {8, 8, 48, 24}},       {1001, UiItemKind::kEdit, "", {52, 8, 200, 32}},
      {1002, UiItemKind::kButton, "b", {212, 8, 292, 32}},  {-1, UiItemKind::kStatic, "c", {8, 40, 48, 56}},
      {1003, UiItemKind::kEdit, "", {52, 40, 148, 64}},     {1004, UiItemKind::kEdit, "", {152, 40, 292, 64}},
      {1005, UiItemKind::kListView, "", {8, 72, 292, 160}}, {1006, UiItemKind::kButton, "d", {212, 168, 292, 192}},
  };
  ui::UiFormCatalog::Add(form);
}

LayoutRow g_rows[] = {{3, 100, 0}, {1, 0, 0}, {2, 0, 100}};
LayoutControl g_controls[] = {{1, 1001, 0, 100}, {1, 1002, 100, 0}, {1, 1003, 0, 50},
                              {1, 1004, 50, 50}, {2, 1005, 0, 100}, {3, 1006, 100, 0}};

class CTestPage : public CDlgBase {
 public:
  explicit CTestPage(bool lay_out) : CDlgBase(kPageForm, nullptr), lay_out_(lay_out) {}
  const char* GetDlgClassName() const override { return "CTestPage"; }
  int GetDlgId() const override { return 99; }

 protected:
  bool OnInitDialog() override {
    if (lay_out_) return InitLayout(g_rows, 3, g_controls, 6);
    return CDlgBase::OnInitDialog();
  }

 private:
  bool lay_out_;
};

class DlgBaseTest : public testing::Test {
 protected:
  void SetUp() override { AddPageForm(); }
  void Resize(CDlgBase& page, int width, int height) {
    UiRect at = page.GetWindowRect();
    page.MoveWindow({at.left, at.top, at.left + width, at.top + height});
    driver_.Flush();
  }
  ui::CUiTestDriver driver_;
};

TEST_F(DlgBaseTest, ResizeMovesByAnchorsAndBackGivesTheTemplate) {
  CTestPage page(true);
  ASSERT_TRUE(page.Create(nullptr));
  driver_.SetTarget(&page);
  ASSERT_EQ(page.GetControlRects().size(), 6u);

  Resize(page, 401, 260);
  EXPECT_EQ(driver_.Rect(1001), (UiRect{52, 8, 301, 32}));
  EXPECT_EQ(driver_.Rect(1002), (UiRect{313, 8, 393, 32}));
  EXPECT_EQ(driver_.Rect(1003), (UiRect{52, 40, 198, 64}));
  EXPECT_EQ(driver_.Rect(1004), (UiRect{202, 40, 392, 64}));
  EXPECT_EQ(driver_.Rect(1005), (UiRect{8, 72, 393, 220}));
  EXPECT_EQ(driver_.Rect(1006), (UiRect{313, 228, 393, 252}));

  Resize(page, 300, 200);
  for (const UiFormItem& item : ui::UiFormCatalog::Find(kPageForm)->items) {
    if (item.id == -1) continue;
    EXPECT_EQ(driver_.Rect(item.id), item.rect) << item.id;
  }
  page.DestroyWindow();
}

TEST_F(DlgBaseTest, UnnamedLabelsStayPut) {
  CTestPage page(true);
  ASSERT_TRUE(page.Create(nullptr));
  QImage before = ui::CUiTestDriver::Grab(page).copy(0, 0, 50, 60);
  Resize(page, 500, 400);
  EXPECT_EQ(ui::CUiTestDriver::Grab(page).copy(0, 0, 50, 60), before);
  page.DestroyWindow();
}

TEST_F(DlgBaseTest, NoLayoutBeforeInitLayout) {
  CTestPage page(false);
  ASSERT_TRUE(page.Create(nullptr));
  driver_.SetTarget(&page);
  EXPECT_FALSE(page.RelayoutControls());
  Resize(page, 500, 400);
  EXPECT_EQ(driver_.Rect(1006), (UiRect{212, 168, 292, 192}));
  page.DestroyWindow();
}

// A page whose edit 1003 is an object it may delete while it lives.
class CPageWithOwnEdit : public CTestPage {
 public:
  CPageWithOwnEdit() : CTestPage(true), edit(std::make_unique<ui::CUiEdit>()) {}
  std::unique_ptr<ui::CUiEdit> edit;

 protected:
  void DoDataExchange(ui::CUiDdx& dx) override { dx.Bind(1003, *edit); }
};

TEST_F(DlgBaseTest, ADeletedChildIsLeftOutOfTheLayout) {
  CPageWithOwnEdit page;
  ASSERT_TRUE(page.Create(nullptr));
  driver_.SetTarget(&page);
  page.edit.reset();
  Resize(page, 401, 260);  // under the sanitizer a stale child would be a use after free
  EXPECT_EQ(driver_.Rect(1004), (UiRect{202, 40, 392, 64}));
  page.DestroyWindow();
}

TEST_F(DlgBaseTest, LaidOutPageKeepsInsideAtSmallerSizes) {
  CTestPage page(true);
  ASSERT_TRUE(page.Create(nullptr));
  EXPECT_EQ(ui::UiFormLint::CheckLive(page, 280, 190), std::vector<std::string>{});
  // A plain dialog of the same form leaves the client area when it shrinks.
  CTestPage plain(false);
  ASSERT_TRUE(plain.Create(nullptr));
  EXPECT_FALSE(ui::UiFormLint::CheckLive(plain, 280, 190).empty());
  page.DestroyWindow();
  plain.DestroyWindow();
}

}  // namespace
