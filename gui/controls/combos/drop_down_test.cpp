// The drop-downs of a dialog (a check combo box's tree, a combo box's list,
// the colour palette). Escape with one open closes that drop-down only: the
// dialog under it stays open with what was typed, and its control has the
// focus again; with nothing open, Escape reaches the dialog as before. A
// disabled control opens none.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <functional>

#include "gui/controls/combos/check_combo_box.h"
#include "gui/controls/palette/color_palette_button.h"
#include "ui/controls/ui_combo_box.h"
#include "ui/dialogs/ui_ddx.h"
#include "ui/dialogs/ui_dialog.h"
#include "ui/testing/ui_test_driver.h"
#include "ui/windows/ui_form.h"
#include "ui/windows/ui_internal.h"

namespace {

constexpr int kForm = 9411;
constexpr int kEdit = 1000, kTree = 1001, kCombo = 1002, kColor = 1003;

class CPickerPage : public ui::CUiDialog {
 public:
  CPickerPage() : ui::CUiDialog(kForm, nullptr) {
    ui::UiForm form{kForm, "pickers", 420, 160};
    const uint32_t shown = ui::WS_VISIBLE | ui::WS_TABSTOP;
    form.items = {{kEdit, ui::UiItemKind::kEdit, "", {8, 8, 208, 32}, shown},
                  {kTree, ui::UiItemKind::kButton, "", {8, 40, 168, 64}, shown},
                  {kCombo, ui::UiItemKind::kComboBox, "", {8, 72, 168, 96}, shown | ui::CBS_DROPDOWNLIST},
                  {kColor, ui::UiItemKind::kButton, "", {8, 104, 68, 128}, shown}};
    ui::UiFormCatalog::Add(form);
  }
  CCheckComboBox tree;
  CColorPaletteButton color;
  int cancels = 0;  // Escape reached the dialog

 protected:
  void DoDataExchange(ui::CUiDdx& dx) override {
    dx.Bind(kTree, tree);
    dx.Bind(kColor, color);
  }
  void OnCancel() override { ++cancels; }
};

class DropDownEscapeTest : public testing::Test {
 public:  // the cases' functions reach the fixture
  void SetUp() override {
    ASSERT_TRUE(page_.Create(nullptr));
    driver_.SetTarget(&page_);
    page_.tree.GetTreeCtrl()->InsertItem("餐饮");
    auto* combo = static_cast<ui::CUiComboBox*>(page_.GetDlgItem(kCombo));
    for (const char* text : {"现金", "银行卡"}) combo->AddString(text);
    ASSERT_TRUE(driver_.TypeText(kEdit, u8"午饭 12.50"));
  }
  void TearDown() override { page_.DestroyWindow(); }

  QComboBox* Combo() { return static_cast<QComboBox*>(page_.GetDlgItem(kCombo)->Impl()->widget.data()); }
  // Escape as the user presses it: to the widget with the keyboard focus.
  void EscapeToFocus() {
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus != nullptr ? focus : page_.Impl()->widget.data(), Qt::Key_Escape);
    driver_.Flush();
  }

  ui::CUiTestDriver driver_;
  CPickerPage page_;
};

// Fault guarded: with the rule editor's 科目 tree open, Escape closed the
// whole editor and what was typed was gone; a palette likewise.
TEST_F(DropDownEscapeTest, EscapeClosesTheOpenDropDownOnly) {
  const struct {
    const char* name;
    int control;
    std::function<void(DropDownEscapeTest&)> open;
    std::function<void(DropDownEscapeTest&)> escape;
    std::function<bool(DropDownEscapeTest&)> is_open;
  } kCases[] = {
      // The tree takes the focus as a window of its own.
      {"check combo tree, focus in the tree", kTree, [](auto& t) { t.driver_.Click(kTree); },
       [](auto& t) { t.EscapeToFocus(); }, [](auto& t) { return t.page_.tree.GetTreeCtrl()->IsWindowVisible(); }},
      // A desktop that does not activate the tree leaves the focus on the button.
      {"check combo tree, focus on the button", kTree, [](auto& t) { t.driver_.Click(kTree); },
       [](auto& t) { t.driver_.KeyClick(kTree, ui::VK_ESCAPE); },
       [](auto& t) { return t.page_.tree.GetTreeCtrl()->IsWindowVisible(); }},
      {"combo box list", kCombo,
       [](auto& t) {
         t.Combo()->setFocus();
         t.Combo()->showPopup();
       },
       [](auto& t) { t.EscapeToFocus(); }, [](auto& t) { return t.Combo()->view()->isVisible(); }},
      {"colour palette", kColor,
       [](auto& t) {
         t.driver_.Press(kColor, {10, 10});
       },
       [](auto& t) { t.EscapeToFocus(); }, [](auto& t) { return t.page_.color.IsPaletteOpen(); }},
  };
  const ui::COLORREF colour = static_cast<ui::COLORREF>(page_.color.GetColor());
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    c.open(*this);
    driver_.Flush();
    ASSERT_TRUE(c.is_open(*this));
    c.escape(*this);
    driver_.Flush();
    EXPECT_FALSE(c.is_open(*this));
    EXPECT_EQ(page_.cancels, 0);
    EXPECT_TRUE(page_.IsWindowVisible());
    EXPECT_EQ(driver_.Text(kEdit), "午饭 12.50");
    EXPECT_TRUE(page_.GetDlgItem(c.control)->HasFocus());
  }
  EXPECT_EQ(static_cast<ui::COLORREF>(page_.color.GetColor()), colour);
  EXPECT_EQ(CCheckComboBox::ActiveDropDown(), nullptr);

  EscapeToFocus();  // nothing open: the dialog's own Escape
  EXPECT_EQ(page_.cancels, 1);
}

// Fault guarded: a click on the disabled 父科目 picker (its check box
// unticked) dropped its tree all the same.
TEST_F(DropDownEscapeTest, ADisabledControlOpensNothing) {
  const struct {
    const char* name;
    int control;
    std::function<bool(DropDownEscapeTest&)> is_open;
  } kCases[] = {
      {"check combo tree", kTree, [](auto& t) { return t.page_.tree.GetTreeCtrl()->IsWindowVisible(); }},
      {"combo box list", kCombo, [](auto& t) { return t.Combo()->view()->isVisible(); }},
      {"colour palette", kColor, [](auto& t) { return t.page_.color.IsPaletteOpen(); }},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    ui::CUiWindow* control = page_.GetDlgItem(c.control);
    control->EnableWindow(false);
    QWidget* widget = control->Impl()->widget;
    QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(10, 10));
    driver_.Flush();
    EXPECT_FALSE(c.is_open(*this));
    control->EnableWindow(true);
  }
  EXPECT_EQ(CCheckComboBox::ActiveDropDown(), nullptr);
}

}  // namespace
