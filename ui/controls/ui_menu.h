#pragma once
// A menu: commands, separators and pop-ups, built in code from a UiMenuDef
// (the menus have no resource scripts) or item by item. TrackPopupMenu shows
// it through the modal hook's TrackMenu; the chosen command is posted to the
// owner as WM_COMMAND, so it arrives after the menu has closed.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/windows/ui_defs.h"

namespace ui {

class CUiWindow;

// clang-format off
enum : uint32_t {
  MF_STRING = 0x0, MF_ENABLED = 0x0, MF_UNCHECKED = 0x0, MF_BYCOMMAND = 0x0, MF_GRAYED = 0x1, MF_DISABLED = 0x2,
  MF_CHECKED = 0x8, MF_POPUP = 0x10, MF_BYPOSITION = 0x400, MF_SEPARATOR = 0x800,
};
enum : uint32_t { TPM_LEFTBUTTON = 0x0, TPM_LEFTALIGN = 0x0, TPM_RIGHTBUTTON = 0x2 };
// clang-format on

// One item of a menu definition: a command (`id`, `text`), a separator (no
// text, no items) or a pop-up (`items` not empty). `flags` may hold
// MF_GRAYED, MF_DISABLED and MF_CHECKED.
struct UiMenuDef {
  int id = 0;
  std::string text;  // GBK
  uint32_t flags = 0;
  std::vector<UiMenuDef> items;
};

class CUiMenu;

// An item as the menu holds it.
struct UiMenuItem {
  int id = 0;  // 0 for separators and pop-ups
  std::string text;
  uint32_t flags = 0;              // MF_* state and kind bits
  std::unique_ptr<CUiMenu> popup;  // the pop-up's menu, owned
};

class CUiMenu {
 public:
  CUiMenu() = default;
  CUiMenu(const CUiMenu&) = delete;
  CUiMenu& operator=(const CUiMenu&) = delete;

  // Replaces the items by `def`'s items (its own id and text are the menu's
  // name only); pop-ups are built inside.
  void LoadMenu(const UiMenuDef& def);
  // Appends a command (MF_STRING) or, with MF_SEPARATOR, a separator.
  bool AppendMenu(uint32_t flags, int id = 0, const char* text = nullptr);
  // Appends pop-up `popup` (taken over) under `text`.
  bool AppendMenu(uint32_t flags, std::unique_ptr<CUiMenu> popup, const char* text);
  int GetMenuItemCount() const { return static_cast<int>(items_.size()); }
  // The item at `pos`, or null.
  const UiMenuItem* GetItem(int pos) const;
  // The pop-up at `pos`, or null when that item is none.
  CUiMenu* GetSubMenu(int pos) const;
  // Sets MF_GRAYED and MF_DISABLED of the item `item` names (a command id,
  // searched in pop-ups too, or with MF_BYPOSITION a position); answers its
  // previous MF_GRAYED | MF_DISABLED bits, -1 when there is no such item.
  int EnableMenuItem(int item, uint32_t flags);
  // Sets or clears the check mark (MF_CHECKED) the same way; answers the
  // previous MF_CHECKED bit, -1 when there is no such item.
  int CheckMenuItem(int item, uint32_t flags);
  // Shows the menu at `x`, `y` (screen coordinates) for `owner` and posts
  // the chosen command to it as WM_COMMAND; false when nothing was shown.
  bool TrackPopupMenu(uint32_t flags, int x, int y, CUiWindow* owner) const;

 private:
  UiMenuItem* Lookup(int item, uint32_t flags);

  std::vector<UiMenuItem> items_;
};

}  // namespace ui
