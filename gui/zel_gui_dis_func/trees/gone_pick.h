#pragma once
// A pick whose record has left its picker's list (the record deleted, or a
// project of a bill book no longer open). A picker refilled without it
// shows an empty pick, or another record whose name begins with its name;
// where a page reads no pick as "所有" that widens what it counts. Such a
// picker keeps the pick instead, as an item of its own whose text says what
// became of the record and whose data is what the page reads for it.

#include <cstdint>
#include <string>
#include <vector>

#include "biz_fa_src/pool/gui_data_pool_key.h"
#include "gui/controls/combos/check_combo_box.h"
#include "ui/controls/ui_combo_box.h"

namespace dis_func {

// A picker's pick: the id of the record it names (the item's data: 0 for a
// fixed item such as "所有", and for no pick) and the text shown.
struct Pick {
  int32_t id = 0;
  std::string text;
};
// The button text and the data of the first tree item of that text.
Pick PickOf(CCheckComboBox& combo);
// The selected item's text and data.
Pick PickOf(const ui::CUiComboBox& combo);

// Makes `text` the pick, as a last root item (a last item) carrying `id`.
// Tells nobody: no notify callback, no CBN_SELCHANGE.
void ShowGonePick(CCheckComboBox* combo, int32_t id, const std::string& text);
void ShowGonePick(ui::CUiComboBox* combo, int32_t id, const std::string& text);

// A display function: `fill` (a display function of check_tree_display.h
// or combo_display.h whose owner is a Combo) refills the owner from `data`;
// when the pick before named a record (an id other than 0) that the item's
// `records` no longer holds, the pick `gone(before)` gives is shown
// (ShowGonePick). A null data pointer changes nothing.
template <class Combo, class Item, class Record>
void RefillKeepingGonePick(GuiDataListener* listener, const MdClassDef* type, void* data, GuiDisplayFn fill,
                           std::vector<Record> Item::*records, Pick (*gone)(const Pick& before)) {
  if (listener == nullptr || listener->owner == nullptr || data == nullptr) return;
  auto* combo = static_cast<Combo*>(listener->owner);
  const Pick before = PickOf(*combo);
  fill(listener, type, data);
  if (before.id == 0) return;
  for (const Record& record : static_cast<Item*>(data)->*records) {
    if (static_cast<int32_t>(record.id) == before.id) return;
  }
  const Pick shown = gone(before);
  ShowGonePick(combo, shown.id, shown.text);
}

}  // namespace dis_func
