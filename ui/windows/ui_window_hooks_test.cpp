// What the layer offers the layers above about a window's life, drawing and
// keys: the destroy hook, the control kinds asked for colours, owner-drawn
// items offered to their own control first, and the keyboard state.

#include "ui/windows/ui_window_hooks.h"

#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <memory>
#include <vector>

#include "ui/controls/ui_button.h"
#include "ui/dialogs/ui_dialog.h"
#include "ui/drawing/ui_dc.h"
#include "ui/testing/ui_test_driver.h"
#include "ui/windows/ui_keys.h"

namespace ui {
namespace {

// Lets windows write what reaches them into plain lists, then checks those lists or the painted
// pixels. The gone hook is a bare function pointer that carries no state, so RecordGone writes to
// a global. The two painting tests share AddKindsForm and KindsDialog: the form goes into the
// catalog under kKindsForm, the dialog is built with that id, and its overrides log the questions
// and drawing requests that reach it. The key test sends clicks through the driver and compares
// two parallel lists, the keys and the modifiers held at each.
std::vector<const CUiWindow*> g_gone;
void RecordGone(const CUiWindow* window) { g_gone.push_back(window); }

TEST(UiWindowHooks, DestructorReportsTheObjectOnceWindowDestructionDoesNot) {
  g_gone.clear();
  UiAddWindowGoneHook(&RecordGone);
  UiAddWindowGoneHook(&RecordGone);  // once only
  auto window = std::make_unique<CUiWindow>();
  ASSERT_TRUE(window->Create(nullptr, 1, "", {0, 0, 40, 20}, 0));
  window->DestroyWindow();
  EXPECT_TRUE(g_gone.empty());
  const CUiWindow* address = window.get();
  window.reset();
  // One entry proves both points: the destructor ran the hook, and the second add did not make it
  // run twice.
  EXPECT_EQ(g_gone, std::vector<const CUiWindow*>{address});
  UiRemoveWindowGoneHook(&RecordGone);
  // The temporary is destroyed at the end of this statement, so the count checked next would be 2
  // if the hook were still added.
  CUiWindow().Create(nullptr, 2, "", {0, 0, 40, 20}, 0);
  EXPECT_EQ(g_gone.size(), 1u);
}

constexpr int kKindsForm = 9230;
constexpr COLORREF kPaper = RGB(10, 200, 30);

// A button that draws its own owner-drawn face.
class SelfDrawnButton : public CUiButton {
 protected:
  // Answering true keeps the item from the parent's OnDrawItem.
  bool OnReflectDrawItem(UiDrawItem& item) override {
    item.dc->FillSolidRect(item.rect, RGB(0, 0, 255));
    return true;
  }
};

class KindsDialog : public CUiDialog {
 public:
  KindsDialog() : CUiDialog(kKindsForm, nullptr) {}
  std::vector<std::pair<int, int>> asked;  // (id, kind)
  std::vector<int> drawn_by_parent;
  std::vector<uint32_t> modifiers_at_key;
  std::vector<int> keys;
  SelfDrawnButton self_drawn;

 protected:
  // Item 5 gets the self-drawing class; item 6 has the same style but no member bound, so it falls
  // to the parent.
  void DoDataExchange(CUiDdx& dx) override { dx.Bind(5, self_drawn); }
  bool OnCtlColor(CUiDC&, CUiWindow& control, int kind, COLORREF* background) override {
    // Logged before the answer, so controls that get no colour appear too.
    asked.emplace_back(control.GetDlgCtrlID(), kind);
    if (control.GetDlgCtrlID() == 2) {
      *background = kPaper;
      return true;
    }
    return false;
  }
  void OnDrawItem(int id, UiDrawItem& item) override {
    drawn_by_parent.push_back(id);
    item.dc->FillSolidRect(item.rect, RGB(0, 128, 0));
  }
};

void AddKindsForm() {
  UiForm form{kKindsForm, "kinds", 200, 120};
  form.items = {
      {1, UiItemKind::kStatic, "a", {8, 8, 48, 24}},
      {2, UiItemKind::kEdit, "", {56, 8, 192, 32}, WS_VISIBLE | WS_TABSTOP},
      {3, UiItemKind::kComboBox, "", {8, 40, 96, 64}, WS_VISIBLE | WS_TABSTOP},
      {4, UiItemKind::kListView, "", {104, 40, 192, 80}, WS_VISIBLE | WS_TABSTOP},
      {5, UiItemKind::kButton, "", {8, 72, 48, 92}, WS_VISIBLE | BS_OWNERDRAW},
      {6, UiItemKind::kButton, "", {56, 72, 96, 92}, WS_VISIBLE | BS_OWNERDRAW},
  };
  UiFormCatalog::Add(form);
}

// COLORREF keeps red in the low byte and QRgb keeps blue there: RGB(10, 200, 30) is 0x001EC80A and
// becomes 0xFF0AC81E.
QRgb Rgb(COLORREF c) { return qRgb(GetRValue(c), GetGValue(c), GetBValue(c)); }

TEST(UiWindowHooks, EditsCombosAndListsAreAskedForColours) {
  AddKindsForm();
  CUiTestDriver driver;
  KindsDialog dialog;
  ASSERT_TRUE(dialog.Create(nullptr));
  QImage image = CUiTestDriver::Grab(dialog);
  auto asked = [&](int id, int kind) {
    return std::find(dialog.asked.begin(), dialog.asked.end(), std::make_pair(id, kind)) != dialog.asked.end();
  };
  EXPECT_TRUE(asked(1, CTLCOLOR_STATIC));
  EXPECT_TRUE(asked(2, CTLCOLOR_EDIT));
  EXPECT_TRUE(asked(3, CTLCOLOR_EDIT));
  EXPECT_TRUE(asked(4, CTLCOLOR_LISTBOX));
  EXPECT_EQ(image.pixel(150, 20), Rgb(kPaper));  // inside the editable edit
  dialog.DestroyWindow();
}

TEST(UiWindowHooks, OwnerDrawnItemGoesToItsOwnControlFirst) {
  AddKindsForm();
  CUiTestDriver driver;
  KindsDialog dialog;
  ASSERT_TRUE(dialog.Create(nullptr));
  QImage image = CUiTestDriver::Grab(dialog);
  // The two points are the centres of the items: {8, 72, 48, 92} gives (28, 82), and {56, 72, 96,
  // 92} gives (76, 82).
  EXPECT_EQ(image.pixel(28, 82), Rgb(RGB(0, 0, 255)));  // drew itself
  EXPECT_EQ(image.pixel(76, 82), Rgb(RGB(0, 128, 0)));  // declined: the parent drew
  // The pixel alone would not show a parent that drew first and was painted over.
  EXPECT_EQ(std::count(dialog.drawn_by_parent.begin(), dialog.drawn_by_parent.end(), 5), 0);
  dialog.DestroyWindow();
}

// A window that records the keys it gets and the modifiers held then.
class KeyWindow : public CUiWindow {
 public:
  std::vector<int> keys;
  std::vector<uint32_t> held;

 protected:
  void OnKeyDown(int vk) override {
    keys.push_back(vk);
    // Read while the key is being handled, so a modifier's own key-down already counts as held.
    held.push_back((UiIsKeyDown(VK_CONTROL) ? MK_CONTROL : 0u) | (UiIsKeyDown(VK_SHIFT) ? MK_SHIFT : 0u) |
                   (UiIsKeyDown(VK_MENU) ? MK_ALT : 0u));
  }
};

TEST(UiWindowHooks, FunctionKeysAndModifierStates) {
  CUiTestDriver driver;
  CUiWindow top;
  ASSERT_TRUE(top.Create(nullptr, 0, "", {0, 0, 100, 60}));
  KeyWindow keys;
  ASSERT_TRUE(keys.Create(&top, 7, "", {0, 0, 100, 60}));
  driver.SetTarget(&top);
  ASSERT_TRUE(driver.KeyClick(7, VK_F1));
  ASSERT_TRUE(driver.KeyClick(7, VK_F12, MK_ALT));
  ASSERT_TRUE(driver.KeyClick(7, 'A', MK_CONTROL | MK_SHIFT));
  // The modifier keys arrive too, as Win32 sends them, each held by then.
  EXPECT_EQ(keys.keys, (std::vector<int>{VK_F1, VK_MENU, VK_F12, VK_SHIFT, VK_CONTROL, 'A'}));
  EXPECT_EQ(keys.held,
            (std::vector<uint32_t>{0, MK_ALT, MK_ALT, MK_SHIFT, MK_SHIFT | MK_CONTROL, MK_SHIFT | MK_CONTROL}));
  EXPECT_FALSE(UiIsKeyDown('A'));
}

}  // namespace
}  // namespace ui
