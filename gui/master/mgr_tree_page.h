#pragma once
// What the category and project pages share: reading the form's texts,
// showing the sibling arrows and the colour, selecting the clicked tree
// item, asking for a record's bill page and the delete confirmation.

#include <cstdint>
#include <cstdio>
#include <string>

#include "gui/controls/color_palette_button.h"
#include "gui/controls/gdip_button.h"
#include "ui/ui_tree_view.h"
#include "ui/ui_window.h"

namespace master_page {

// Sibling positions: 0 is the first sibling, 0xFFFF the last.
constexpr uint16_t kFirstSibling = 0;
constexpr uint16_t kLastSibling = 0xFFFF;

// The text of item `id`, at most `buffer` - 1 bytes, never half a character.
std::string ReadText(const ui::CUiWindow& page, int id, size_t buffer);

template <size_t N>
void PutText(char (&field)[N], const std::string& text) {
  std::snprintf(field, N, "%s", text.c_str());
}

// Up usable unless the record is new (id 0) or the first sibling, down
// unless new or the last; an unusable arrow is disabled (and so drawn grey).
void ShowArrows(CGdipButton& up, CGdipButton& down, int32_t id, uint16_t position);

// White for a new record or one without a colour (-1), else its colour.
void ShowColor(CColorPaletteButton& button, int32_t id, int32_t color);

// NM_CLICK and NM_RCLICK: selects the item under the mouse when it is not
// the selected one already.
void SelectClickedItem(ui::CUiTreeView& tree, const ui::UiNotify& notify);

// Asks the navigation for the bill page of navigation kind `kind` (7 a
// category, 9 a project) of record `id`.
void PostEntityPage(int32_t kind, int32_t id);

// "你是否确定要删除选定的 1 条记录?": true on OK.
bool ConfirmDeleteOne(ui::CUiWindow* owner);

}  // namespace master_page
