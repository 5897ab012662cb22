// The destructor of the menu list, defined beside its package so that the
// generated destroy of VEC_Menu always reaches it.

#include "md/gui_src.h"

// Destroys every menu with its entries and their texts (the members' own
// destructors do the work).
VEC_Menu::~VEC_Menu() = default;
