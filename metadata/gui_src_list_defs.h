#pragma once
// The program's default definition of each kind of list control, and the
// merge of a definition the user stored with those defaults. The callback
// pointers are the window layer's: the defaults carry only their names, and
// the merge keeps whatever callbacks the defaults hold.

#include "md/gui_src.h"

namespace metadata {

// Extended list style of every list: full-row selection and grid lines.
constexpr int32_t kListExStyleDefault = 33;
// Added to the window style of lists that select one row at a time.
constexpr int32_t kListStyleSingleSelection = 4;
// Added to the extended style of lists with check boxes.
constexpr int32_t kListExStyleCheckBoxes = 4;

// Makes *out the default definition of a list of kind `list_kind` (0 to 25)
// named `name` (cut to 63 bytes): its styles, flags, callback names and
// columns, and every column's caption visible in order. A kind without
// columns of its own (0, 20 and any other number) gets none. The callback
// pointers are left null.
void DefaultListCtrlInit(int list_kind, const char* name, ListCtrlInit* out);

// Merges the definition `stored` in the user's configuration with
// `defaults`: *out takes the stored name, styles, flags, columns and visible
// captions, then the defaults' three callbacks and callback names. The stored
// columns stay when there are exactly as many as the defaults and each
// stored column's name is the name of a default column; otherwise the default
// columns replace them (the visible captions stay). True when the columns
// were replaced, so the merged definition must be stored again.
bool MergeStoredListCtrlInit(const ListCtrlInit& defaults, const ListCtrlInit& stored, ListCtrlInit* out);

}  // namespace metadata
