#pragma once
// A menu built from a menu definition of the package gui_src, named after
// the definition and knowing the factory that built it.

#include "ui/controls/ui_menu.h"

class CMenuExtFactory;

class CMenuExt : public ui::CUiMenu {
 public:
  // `name` is cut to 63 bytes; `owner` is not owned.
  CMenuExt(const char* name, CMenuExtFactory* owner);

  const char* GetName() const { return name_; }
  CMenuExtFactory* GetOwner() const { return owner_; }

 private:
  char name_[64] = {};
  CMenuExtFactory* owner_;
};
