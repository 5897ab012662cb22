#pragma once
// Builds a menu from a menu record of the older definitions: separators,
// commands with the items' ids and names, and a pop-up with a sub-menu of
// its own for each item that has children.

#include <vector>

#include "gui/unused/menu_def_loader.h"
#include "ui/controls/ui_menu.h"

class CMenuBuilder : public ui::CUiMenu {
 public:
  // `record` (not owned) must outlive the builder.
  explicit CMenuBuilder(const MenuDefRecord* record) : record_(record) {}

  // Appends every item of the record in order; false at the first failure.
  bool Build();
  // Appends `item` (with its children) to `menu`.
  bool AppendItem(const MenuDefItem& item, ui::CUiMenu* menu);
  // The command item with `id`, or null.
  const MenuDefItem* FindItem(int id) const;

 private:
  const MenuDefRecord* record_;
  std::vector<const MenuDefItem*> commands_;
};
