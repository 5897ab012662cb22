#pragma once
// The menu extensions: menu definitions (VEC_Menu of the package gui_src)
// read from a file through the host's XML engine, and the menus built from
// them.
//
// States: empty -> loaded (LoadFile; a failed load leaves no definitions)
// -> built (BuildMenus; each call builds every definition again, after the
// menus already built). The factory owns the menus it built.

#include <memory>
#include <vector>

#include "gui/unused/menu_ext.h"
#include "md/gui_src.h"

class CHalcorRoot;

class CMenuExtFactory {
 public:
  // Registers the package gui_src with the root's metadata manager when it
  // is missing. `root` (not owned) must outlive the factory; null leaves it
  // unable to load or save.
  explicit CMenuExtFactory(CHalcorRoot* root);
  CMenuExtFactory(const CMenuExtFactory&) = delete;
  CMenuExtFactory& operator=(const CMenuExtFactory&) = delete;

  // Replaces the definitions by the VEC_Menu document at `path`, sorted by
  // name (byte-wise). False, and no definitions, when the file is missing,
  // does not parse or holds another record.
  bool LoadFile(const char* path);
  // A menu per definition, in order: a separator for each item with
  // MS_SEPARATOR, else a command with its menu_id and caption, checked,
  // greyed and disabled by MS_CHECK, MS_GRAY and MS_DISABLE. True.
  bool BuildMenus();
  // The first built menu named `name` (exactly), or null.
  CMenuExt* FindMenu(const char* name) const;
  int GetMenuCount() const { return static_cast<int>(menus_.size()); }
  // The built menu at `index` in build order, or null.
  CMenuExt* GetMenu(int index) const;
  const std::vector<MenuDefine>& GetDefinitions() const { return definitions_; }

  // Saves a sample definition file (one empty definition with two empty
  // items) in the attribute (`form` 1) or element form; with `open`, opens
  // it for the user. False when it could not be saved.
  bool WriteSample(const char* path, int form, bool open);

 private:
  CHalcorRoot* root_;
  std::vector<MenuDefine> definitions_;
  std::vector<std::unique_ptr<CMenuExt>> menus_;
};
