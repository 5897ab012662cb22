/*
 * Keeps a menu as a tree: a CUiMenu owns its items, and a pop-up item owns a further CUiMenu.
 * LoadMenu builds the tree through the two AppendMenu forms, Lookup finds the item for a state
 * change, and TrackPopupMenu shows the result through the hook. Loading a menu again destroys its
 * pop-ups, and pointers got from GetSubMenu go stale with them.
 */
#include "ui/controls/ui_menu.h"

#include "ui/windows/ui_modal_hook.h"
#include "ui/windows/ui_window.h"

namespace ui {

void CUiMenu::LoadMenu(const UiMenuDef& def) {
  items_.clear();
  for (const UiMenuDef& d : def.items) {
    // Sub-items decide first, so a pop-up's own id is not kept.
    if (!d.items.empty()) {
      auto popup = std::make_unique<CUiMenu>();
      popup->LoadMenu(d);
      AppendMenu(MF_POPUP | d.flags, std::move(popup), d.text.c_str());
    } else if (d.id == 0 && d.text.empty()) {
      AppendMenu(MF_SEPARATOR);
    } else {
      AppendMenu(MF_STRING | d.flags, d.id, d.text.c_str());
    }
  }
}

bool CUiMenu::AppendMenu(uint32_t flags, int id, const char* text) {
  if (flags & MF_POPUP) return false;  // a pop-up comes with its menu
  UiMenuItem item;
  item.flags = flags;
  if (!(flags & MF_SEPARATOR)) {
    item.id = id;
    item.text = text ? text : "";
  }
  items_.push_back(std::move(item));
  return true;
}

bool CUiMenu::AppendMenu(uint32_t flags, std::unique_ptr<CUiMenu> popup, const char* text) {
  if (popup == nullptr) return false;
  UiMenuItem item;
  // The separator bit is dropped because the code that fills the toolkit's menu tests it before it
  // looks for a pop-up.
  item.flags = (flags & ~MF_SEPARATOR) | MF_POPUP;
  item.text = text ? text : "";
  item.popup = std::move(popup);
  items_.push_back(std::move(item));
  return true;
}

const UiMenuItem* CUiMenu::GetItem(int pos) const {
  return pos >= 0 && pos < GetMenuItemCount() ? &items_[static_cast<size_t>(pos)] : nullptr;
}

CUiMenu* CUiMenu::GetSubMenu(int pos) const {
  const UiMenuItem* item = GetItem(pos);
  return item ? item->popup.get() : nullptr;
}

// A position counts in this menu alone. A command id is searched depth first and the first match
// wins; separators and pop-up items do not match by id.
UiMenuItem* CUiMenu::Lookup(int item, uint32_t flags) {
  if (flags & MF_BYPOSITION)
    return item >= 0 && item < GetMenuItemCount() ? &items_[static_cast<size_t>(item)] : nullptr;
  for (UiMenuItem& i : items_) {
    if (i.popup == nullptr && !(i.flags & MF_SEPARATOR) && i.id == item) return &i;
    if (i.popup != nullptr) {
      if (UiMenuItem* found = i.popup->Lookup(item, flags)) return found;
    }
  }
  return nullptr;
}

int CUiMenu::EnableMenuItem(int item, uint32_t flags) {
  UiMenuItem* i = Lookup(item, flags);
  if (i == nullptr) return -1;
  constexpr uint32_t kBits = MF_GRAYED | MF_DISABLED;
  int before = static_cast<int>(i->flags & kBits);
  // Flags 0x9 (checked and grey) with new flags 0 become 0x8, and the answer is 0x1.
  i->flags = (i->flags & ~kBits) | (flags & kBits);
  return before;
}

int CUiMenu::CheckMenuItem(int item, uint32_t flags) {
  UiMenuItem* i = Lookup(item, flags);
  if (i == nullptr) return -1;
  int before = static_cast<int>(i->flags & MF_CHECKED);
  i->flags = (i->flags & ~MF_CHECKED) | (flags & MF_CHECKED);
  return before;
}

bool CUiMenu::TrackPopupMenu(uint32_t flags, int x, int y, CUiWindow* owner) const {
  if (owner == nullptr || !owner->IsWindow() || items_.empty()) return false;
  int command = UiModalHook().TrackMenu(owner, *this, UiPoint{x, y}, flags);
  // 0 is the hook's answer for no choice; nothing is posted then, but the call still returns true.
  if (command != 0) owner->Post(WM_COMMAND, MakeWParam(command, 0), 0);
  return true;
}

}  // namespace ui
