#include "gui/unused/menu_ext.h"

#include <cstring>

CMenuExt::CMenuExt(const char* name, CMenuExtFactory* owner) : owner_(owner) {
  std::strncpy(name_, name ? name : "", sizeof(name_) - 1);
}
