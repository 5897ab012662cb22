#include "gui/controls/combos/check_combo_box.h"

#include <algorithm>
#include <string>

#include "base/text/fixed_field.h"
#include "gui/controls/combos/check_combo_tree.h"
#include "gui/controls/helpers/ctrl_helper.h"
#include "ui/windows/ui_drop_down.h"
#include "ui/windows/ui_form.h"
#include "ui/windows/ui_keys.h"
#include "ui/windows/ui_sys.h"

namespace {

constexpr uint32_t kBsFlat = 0x8000;
constexpr size_t kMaxText = 254;
// Posted by OnKillFocus: the focus is settled by the time it arrives.
constexpr uint32_t kCheckFocus = ui::WM_USER + 1;

CCheckComboTree* g_shown_drop_down = nullptr;

}  // namespace

CCheckComboBox::CCheckComboBox() { CreateDropDown(); }

CCheckComboBox::~CCheckComboBox() {
  if (g_shown_drop_down == tree_.get()) g_shown_drop_down = nullptr;
  if (tree_ != nullptr) tree_->DestroyWindow();
}

ui::CUiTreeView* CCheckComboBox::GetTreeCtrl() { return tree_.get(); }

CCheckComboTree* CCheckComboBox::ActiveDropDown() { return g_shown_drop_down; }

bool CCheckComboBox::CreateDropDown() {
  if (tree_ != nullptr && tree_->IsWindow()) return true;
  if (tree_ == nullptr) tree_ = std::make_unique<CCheckComboTree>();
  const uint32_t style =
      ui::TVS_HASBUTTONS | ui::TVS_HASLINES | ui::TVS_DISABLEDRAGDROP | ui::TVS_SHOWSELALWAYS | ui::TVS_FULLROWSELECT;
  if (!tree_->CreateToolWindow(CCheckComboTree::kControlId, style)) return false;
  tree_->SetOwner(this);
  return true;
}

int32_t CCheckComboBox::GetDropDownWidth() {
  if (drop_width_ != -1) return drop_width_;
  if (!IsWindow()) return -1;
  drop_width_ = GetWindowRect().Width() + kExtraDropWidth;
  return drop_width_;
}

// Below the button as wide as GetDropDownWidth and kDropHeight high, kept
// within the screen's work area (moved left or above the button, or cut).
void CCheckComboBox::PlaceDropDown() {
  const ui::UiRect button = GetWindowRect();
  const ui::UiRect work = ui::UiSys::WorkAreaAt({button.left, button.bottom});
  tree_->MoveWindow(ui::UiPlaceDropDown(button, GetDropDownWidth(), kDropHeight, work), true);
}

void CCheckComboBox::ToggleDropDown() {
  if (!CreateDropDown()) return;
  PlaceDropDown();
  ShowDropDown(!tree_->IsWindowVisible());
}

void CCheckComboBox::ShowDropDown(bool show) {
  HideActiveDropDown();
  if (!show) {
    tree_->ShowWindow(ui::SW_HIDE);
    return;
  }
  const std::string text = base::CutGbk(GetWindowText(), kMaxText);
  lost_to_tree_ = back_from_tree_ = false;
  tree_->ShowWindow(ui::SW_SHOW);
  tree_->SetFocus();
  if (const ui::HTREEITEM item = CCtrlHelper::FindTreeItemByText(*tree_, text.c_str(), ui::TVI_ROOT); item != 0) {
    tree_->SelectItem(item);
    tree_->EnsureVisible(item);
  }
  g_shown_drop_down = tree_.get();
  ui::UiDropDownOpened(tree_.get(), this, &CCheckComboBox::HideActiveDropDown);
}

void CCheckComboBox::HideActiveDropDown() {
  if (g_shown_drop_down == nullptr) return;
  g_shown_drop_down->ShowWindow(ui::SW_HIDE);
  ui::UiDropDownClosed(g_shown_drop_down);
  g_shown_drop_down = nullptr;
}

void CCheckComboBox::SelectText(const char* text) {
  SetWindowText(text);
  if (notify_ != nullptr) notify_(this);
}

void CCheckComboBox::PreSubclassWindow(ui::UiFormItem& item) {
  item.style = (item.style & ~ui::BS_TYPEMASK) | ui::BS_OWNERDRAW | kBsFlat;
}

bool CCheckComboBox::OnReflectDrawItem(ui::UiDrawItem& item) {
  DrawItem(item);
  return true;
}

void CCheckComboBox::OnLButtonDown(uint32_t flags, ui::UiPoint p) {
  ui::CUiButton::OnLButtonDown(flags, p);
  ToggleDropDown();
}

void CCheckComboBox::OnLButtonDblClk(uint32_t flags, ui::UiPoint p) {
  ui::CUiButton::OnLButtonDblClk(flags, p);
  ToggleDropDown();
}

// F4 (Alt or not) and Alt+Up/Down toggle; Up, Down and Space do nothing
// (Space never clicks the button). Tab passes on to move the focus.
bool CCheckComboBox::OnPreTranslate(const ui::UiMsg& msg) {
  if (msg.message != ui::WM_KEYDOWN) return false;
  const int vk = static_cast<int>(msg.wparam);
  const bool alt = ui::UiIsKeyDown(ui::VK_MENU);
  if (vk == ui::VK_F4 || (alt && (vk == ui::VK_UP || vk == ui::VK_DOWN))) {
    ToggleDropDown();
    return true;
  }
  return vk == ui::VK_UP || vk == ui::VK_DOWN || vk == ui::VK_SPACE;
}

void CCheckComboBox::OnSetFocus() {
  ui::CUiButton::OnSetFocus();
  back_from_tree_ = lost_to_tree_ && g_shown_drop_down == tree_.get();
  lost_to_tree_ = false;
}

// Showing the drop-down gives its tree the focus; that loss must not hide
// it. The toolkit moves the focus between windows after this call, so the
// check waits until the focus has settled.
void CCheckComboBox::OnKillFocus() {
  ui::CUiButton::OnKillFocus();
  Post(kCheckFocus, 0, 0);
}

void CCheckComboBox::OnPosted(uint32_t msg, uintptr_t wparam, intptr_t lparam) {
  if (msg != kCheckFocus) return ui::CUiButton::OnPosted(msg, wparam, lparam);
  if (HasFocus() || g_shown_drop_down != tree_.get()) return;
  if (tree_->HasFocus()) {
    lost_to_tree_ = true;
    return;
  }
  if (back_from_tree_) {
    back_from_tree_ = false;
    return;
  }
  HideActiveDropDown();
}

void CCheckComboBox::OnDestroy() {
  ui::CUiButton::OnDestroy();
  HideActiveDropDown();
}
