/*
 * Builds a menu holding its own copy of the name.
 */
#include "gui/unused/menu_ext.h"

#include <cstring>

#include "base/text/fixed_field.h"

CMenuExt::CMenuExt(const char* name, CMenuExtFactory* owner) : owner_(owner) { base::CopyToField(name_, name); }
