#pragma once
// What the category and project pages share beyond master_page_parts.h:
// showing the sibling arrows and the colour, selecting the clicked tree
// item.

#include <cstdint>

#include "gui/controls/color_palette_button.h"
#include "gui/controls/gdip_button.h"
#include "ui/ui_tree_view.h"
#include "ui/ui_window.h"

namespace master_page {

// Sibling positions: 0 is the first sibling, 0xFFFF the last.
constexpr uint16_t kFirstSibling = 0;
constexpr uint16_t kLastSibling = 0xFFFF;

// Up usable unless the record is new (id 0) or the first sibling, down
// unless new or the last; an unusable arrow is disabled (and so drawn grey).
void ShowArrows(CGdipButton& up, CGdipButton& down, int32_t id, uint16_t position);

// White for a new record or one without a colour (-1), else its colour.
void ShowColor(CColorPaletteButton& button, int32_t id, int32_t color);

// NM_CLICK and NM_RCLICK: selects the item under the mouse when it is not
// the selected one already.
void SelectClickedItem(ui::CUiTreeView& tree, const ui::UiNotify& notify);

}  // namespace master_page
