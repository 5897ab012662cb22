#include "gui/kit/dlg_base.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "ui/controls/ui_date_time.h"
#include "ui/controls/ui_edit.h"
#include "ui/controls/ui_scroll_bar.h"
#include "ui/controls/ui_static.h"
#include "ui/testing/ui_form_lint.h"
#include "ui/testing/ui_test_driver.h"
#include "ui/windows/ui_sys.h"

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

constexpr int kScrollForm = 9102;
constexpr int kFixedButton = 2001, kTimeField = 2002, kList = 2003;
constexpr int kBarAcross = 59904;

// A page whose first row holds an unnamed group box and a button of fixed
// place, whose second a time field that shrinks with the page, over a list
// that takes the rest.
void AddScrollForm() {
  ui::UiForm form{kScrollForm, "scroll", 300, 200, ui::UiFormKind::kPopup};
  form.items = {
      {-1, UiItemKind::kButton, "group", {4, 2, 214, 60}, ui::WS_VISIBLE | ui::BS_GROUPBOX},
      {kFixedButton, UiItemKind::kButton, "b", {150, 20, 210, 44}, ui::WS_VISIBLE},
      {kTimeField, UiItemKind::kDateTime, "", {10, 66, 160, 90}, ui::WS_VISIBLE},
      {kList, UiItemKind::kListView, "", {8, 100, 292, 192}, ui::WS_VISIBLE},
  };
  ui::UiFormCatalog::Add(form);
}

LayoutRow g_scroll_rows[] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 100}};
LayoutControl g_scroll_controls[] = {{0, kFixedButton, 0, 0}, {1, kTimeField, 0, 100}, {2, kList, 0, 100}};

class CScrollPage : public CDlgBase {
 public:
  CScrollPage() : CDlgBase(kScrollForm, nullptr) {}
  const char* GetDlgClassName() const override { return "CScrollPage"; }
  int GetDlgId() const override { return 98; }

 protected:
  bool OnInitDialog() override {
    InitLayout(g_scroll_rows, 3, g_scroll_controls, 3);
    static_cast<ui::CUiDateTime*>(GetDlgItem(kTimeField))->SetFormat("yyy-MM-dd HH:mm");
    return true;
  }
};

// A page narrower than its form once cut off the controls of fixed place at
// its right, with no way to reach them, and shrank its time field until
// the date no longer showed whole. The page is laid out no smaller than its
// children need and scrolls under the view its scroll bars leave.
TEST_F(DlgBaseTest, ControlsThatDoNotFitAreReachedByScrollingThePage) {
  AddScrollForm();
  CScrollPage page;
  ASSERT_TRUE(page.Create(nullptr));
  driver_.SetTarget(&page);
  auto* time = static_cast<ui::CUiDateTime*>(driver_.Find(kTimeField));
  const int whole = time->GetWholeWidth();
  ASSERT_GT(whole, 70);
  ASSERT_LT(whole, 150);
  ui::CUiWindow* group = page.GetItemWindow(0);
  ASSERT_NE(group, nullptr);

  // The time field stops shrinking at its whole date: the content is that
  // much wider than the time field's share of the form.
  Resize(page, 160, 200);
  auto* bar = dynamic_cast<ui::CUiScrollBar*>(driver_.Find(kBarAcross));
  ASSERT_NE(bar, nullptr);
  EXPECT_TRUE(bar->IsWindowVisible());
  EXPECT_EQ(driver_.Rect(kBarAcross), (UiRect{0, 200 - ui::UiSys::GetSystemMetrics(ui::SM_CYHSCROLL), 160, 200}));
  EXPECT_EQ(driver_.Rect(kTimeField).Width(), whole);
  EXPECT_EQ(driver_.Rect(kFixedButton).right, 210);

  bar->OnUserAction(ui::SB_BOTTOM, 0);
  driver_.Flush();
  const int scrolled = page.GetScrollPos().x;
  EXPECT_EQ(scrolled, 150 + whole - 160);
  EXPECT_EQ(driver_.Rect(kFixedButton), (UiRect{150 - scrolled, 20, 210 - scrolled, 44}));
  EXPECT_EQ(driver_.Rect(kList).right, 292 + (whole - 150) - scrolled);
  const UiRect group_at = group->GetWindowRect();
  EXPECT_EQ(page.ScreenToClient({group_at.left, group_at.top}).x, 4 - scrolled) << "unnamed children scroll too";

  // Room enough again: no bar, nothing scrolled, every child at its place.
  Resize(page, 300, 200);
  EXPECT_FALSE(bar->IsWindowVisible());
  EXPECT_EQ(page.GetScrollPos(), (ui::UiPoint{}));
  for (const UiFormItem& item : ui::UiFormCatalog::Find(kScrollForm)->items) {
    if (item.id != -1) {
      EXPECT_EQ(driver_.Rect(item.id), item.rect) << item.id;
    }
  }
  page.DestroyWindow();
}

constexpr int kLabelForm = 9103;
constexpr int kNameLabel = 2011;

LayoutRow g_label_rows[] = {{0, 0, 0}, {1, 0, 100}};
LayoutControl g_label_controls[] = {{0, kNameLabel, 0, 100}, {1, kList, 0, 100}};

// A page whose label (a record's name) shrinks with it, over a list.
class CLabelPage : public CDlgBase {
 public:
  CLabelPage() : CDlgBase(kLabelForm, nullptr) {
    ui::UiForm form{kLabelForm, "label", 300, 200, ui::UiFormKind::kPopup};
    form.items = {{kNameLabel, UiItemKind::kStatic, "", {8, 8, 292, 24}, ui::WS_VISIBLE},
                  {kList, UiItemKind::kListView, "", {8, 32, 292, 192}, ui::WS_VISIBLE}};
    ui::UiFormCatalog::Add(form);
  }
  const char* GetDlgClassName() const override { return "CLabelPage"; }
  int GetDlgId() const override { return 97; }

 protected:
  bool OnInitDialog() override { return InitLayout(g_label_rows, 2, g_label_controls, 2); }
};

// A label that shrank with its page once cut a name to "..." or less. The
// page is laid out no wider than the label's text needs, once the page has
// laid itself out again for a new text; a hidden label needs no room.
TEST_F(DlgBaseTest, AShrinkingLabelKeepsItsWholeText) {
  CLabelPage page;
  ASSERT_TRUE(page.Create(nullptr));
  driver_.SetTarget(&page);
  auto* label = static_cast<ui::CUiStatic*>(driver_.Find(kNameLabel));
  EXPECT_EQ(label->GetWholeWidth(), 0);
  label->SetWindowText("工商银行信用卡还款账户甲乙");
  page.RelayoutControls();
  const int whole = label->GetWholeWidth();
  ASSERT_GT(whole, 100);
  Resize(page, 100, 200);
  EXPECT_EQ(driver_.Rect(kNameLabel).Width(), whole);
  EXPECT_TRUE(driver_.Find(kBarAcross) != nullptr && driver_.Find(kBarAcross)->IsWindowVisible());
  EXPECT_EQ(ui::UiFormLint::CheckLive(page, 100, 200), std::vector<std::string>{});

  label->ShowWindow(ui::SW_HIDE);
  EXPECT_EQ(label->GetWholeWidth(), 0);
  page.RelayoutControls();
  EXPECT_FALSE(driver_.Find(kBarAcross)->IsWindowVisible());
  page.DestroyWindow();
}

// The page asks its labels for their whole widths at every resize, and a
// label measures its text once, when it changed: a text set after the last
// layout still holds the page at its width at the next resize, a shorter
// one lets it narrow again.
TEST_F(DlgBaseTest, ALabelsNewTextHoldsThePageAtTheNextResize) {
  CLabelPage page;
  ASSERT_TRUE(page.Create(nullptr));
  driver_.SetTarget(&page);
  auto* label = static_cast<ui::CUiStatic*>(driver_.Find(kNameLabel));
  for (const char* name : {"短名", "工商银行信用卡还款账户甲乙", "工商银行信用卡还款账户甲乙丙丁戊", "短名"}) {
    SCOPED_TRACE(name);
    label->SetWindowText(name);
    Resize(page, 100, 200);
    // At 120 x 200 (the check resizes the page) the label shows its whole
    // text, scrolling where it is wider than the page.
    EXPECT_EQ(ui::UiFormLint::CheckLive(page, 120, 200), std::vector<std::string>{});
    EXPECT_EQ(driver_.Rect(kNameLabel).Width(), std::max(120 - 16, label->GetWholeWidth()));
  }
  EXPECT_EQ(driver_.Rect(kNameLabel).Width(), 120 - 16);
  page.DestroyWindow();
}

}  // namespace
