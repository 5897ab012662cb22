#pragma once
// The refill shared by every combo box display function: the items rebuilt
// from a list of texts, the user's selection kept by its record (a renamed
// record stays selected under its new name; a deleted one leaves none) or,
// where the items carry no record, by its whole text.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/text/fixed_field.h"
#include "biz_fa_src/pool/gui_data_pool_key.h"
#include "ui/controls/ui_combo_box.h"

namespace dis_func {

// The fixed items a combo box shows around its records. `last` stands for a
// command of the dialog (add a bill book ...): it is drawn blue, on white
// when `last_on_white`, and every other attribute entry of the combo box is
// dropped.
struct ComboFixedItems {
  const char* first = nullptr;
  const char* last = nullptr;
  bool last_on_white = false;
};

// The item to select for `wanted`: the first item equal to it byte for
// byte, else -1. Never one that merely begins with it, nor one that differs
// in the case of its letters: a name no item carries (its record deleted
// since) picks nothing rather than another record ("张三" never becomes
// "张三丰"). An empty text selects nothing: taking the first item for it
// would pick a record the user never chose.
int FindComboItem(const ui::CUiComboBox& combo, std::string_view wanted);

// Rebuilds `combo`: the fixed first item, `texts` in order, the fixed last
// item. `ids`, when given, holds the record id of each of `texts` (kept as
// the item's data; the fixed items keep 0). Selects item 0 when the picker
// takes its default (first_notification.h; none when the box is empty).
// Otherwise a pick that named a record (an item whose data is an id) stays
// on that record's item, and on none when the record is no longer listed:
// a form then reads no record and its save names the empty field, where
// taking another item would store the bill under a record nobody chose.
// A pick without a record (a fixed item, a box whose items carry no ids)
// is kept by FindComboItem on its text (at most 255 bytes, whole
// characters). Tells nobody: a refill sends no CBN_SELCHANGE.
void RefillCombo(ui::CUiComboBox* combo, const GuiDataListener* listener, const std::vector<std::string>& texts,
                 const ComboFixedItems& fixed = {}, const std::vector<int32_t>* ids = nullptr);

// The names of `records`, in order.
template <class Record, size_t N>
std::vector<std::string> NamesOf(const std::vector<Record>& records, char (Record::*name)[N]) {
  std::vector<std::string> names;
  names.reserve(records.size());
  for (const Record& record : records) names.push_back(base::FieldText(record.*name));
  return names;
}

}  // namespace dis_func
