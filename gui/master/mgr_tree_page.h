#pragma once
// What the category and project pages share beyond master_page_parts.h:
// showing the name, the parent, the sibling arrows and the colour, selecting
// the clicked tree item, giving a left item its colour back and opening the
// selected record's bill page.

#include <cstdint>

#include "gui/controls/buttons/gdip_button.h"
#include "gui/controls/combos/check_combo_box.h"
#include "gui/controls/palette/color_palette_button.h"
#include "ui/controls/ui_button.h"
#include "ui/controls/ui_edit.h"
#include "ui/lists/ui_tree_view.h"
#include "ui/windows/ui_window.h"

namespace master_page {

// Sibling positions: 0 is the first sibling, 0xFFFF the last.
constexpr uint16_t kFirstSibling = 0;
constexpr uint16_t kLastSibling = 0xFFFF;

// Up usable unless the record is new (id 0) or the first sibling, down
// unless new or the last; an unusable arrow is disabled (and so drawn grey).
void ShowArrows(CGdipButton& up, CGdipButton& down, int32_t id, uint16_t position);

// White for a new record or one without a colour (-1), else its colour.
void ShowColor(CColorPaletteButton& button, int32_t id, int32_t color);

// The typed name `text`, the caret at its end; a box showing it already is
// left alone, so typing is not disturbed.
void ShowEditName(ui::CUiEdit& edit, const char* text);

// The parent check ticked and the picker usable with `parent_name` when the
// record has a parent (`parent_id` > 0); the check usable while the picker
// offers any parent.
void ShowParent(ui::CUiButton& check, CCheckComboBox& picker, int32_t parent_id, const char* parent_name);

// NM_CLICK and NM_RCLICK: selects the item under the mouse when it is not
// the selected one already.
void SelectClickedItem(ui::CUiTreeView& tree, const ui::UiNotify& notify);

// The item the selection left loses its highlight and shows its record's
// `color` again; a record without a colour (-1) keeps the tree's text colour.
void RestoreLeftItem(ui::CUiTreeView& tree, ui::HTREEITEM item, int32_t color);

// The item of `tree` whose data is record id `id`; 0 when none.
ui::HTREEITEM ItemOfRecord(const ui::CUiTreeView& tree, int32_t id);

// NM_DBLCLK: asks for the bill page of navigation kind `kind` of the
// selected item's record, when an item is selected.
void OpenSelectedBillPage(const ui::CUiTreeView& tree, int32_t kind);

}  // namespace master_page
