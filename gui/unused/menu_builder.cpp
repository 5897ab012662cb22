/*
 * Walks a menu record recursively and appends its items to this menu or to sub-menus made on the
 * way. Commands are also remembered, so that a command id can be traced back to its definition.
 */
#include "gui/unused/menu_builder.h"

#include <memory>

bool CMenuBuilder::Build() {
  if (!record_) return false;
  for (const MenuDefItem& item : record_->items)
    if (!AppendItem(item, this)) return false;
  return true;
}

bool CMenuBuilder::AppendItem(const MenuDefItem& item, ui::CUiMenu* menu) {
  if (!menu) return false;
  // Tested before the children, so any children of a separator are ignored.
  if (item.type == kMenuDefSeparator) return menu->AppendMenu(ui::MF_SEPARATOR);
  if (!item.children.empty()) {
    if (!menu->AppendMenu(ui::MF_POPUP, std::make_unique<ui::CUiMenu>(), item.name.c_str())) return false;
    // The pop-up just appended is the last entry, hence count - 1.
    ui::CUiMenu* sub = menu->GetSubMenu(menu->GetMenuItemCount() - 1);
    if (!sub) return false;
    for (const MenuDefItem& child : item.children)
      if (!AppendItem(child, sub)) return false;
    return true;
  }
  commands_.push_back(&item);
  return menu->AppendMenu(ui::MF_STRING, item.id, item.name.c_str());
}

const MenuDefItem* CMenuBuilder::FindItem(int id) const {
  for (const MenuDefItem* item : commands_)
    if (item->id == id) return item;
  return nullptr;
}
