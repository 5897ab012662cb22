#pragma once
// The refill shared by the check-combo tree display functions: the tree of
// the combo box's drop-down rebuilt from ordered records, the button text
// (the user's pick) kept when something of that name is still offered, or
// turned into the new name of the record it named when that record was
// renamed. The button text is set as plain window text, so the combo box's
// notify callback is not told. Each record's item keeps its id as its data.

#include <string>
#include <unordered_map>
#include <vector>

#include "biz_fa_src/pool/gui_data_pool_key.h"
#include "gui/controls/combos/check_combo_box.h"
#include "gui/zel_gui_dis_func/trees/tree_record.h"

namespace dis_func {

class CCheckTreeRefill {
 public:
  // Reads the button text (at most 255 bytes, whole characters) and the
  // record of the item that shows it, then empties the tree.
  explicit CCheckTreeRefill(CCheckComboBox* combo);

  // Inserts a fixed item as the last child of `parent`; the button text
  // also survives when it equals the item's text.
  ui::HTREEITEM AddFixed(const char* text, ui::HTREEITEM parent);

  // Walks `ordered` (hierarchy order): every record whose name equals the
  // button text keeps that text, and the record the text named gives its
  // name now; a record with a level is inserted (its
  // name cut to 127 bytes) as the last child of its parent's item, or of
  // `default_parent(record)` when its parent is not in the tree. A default
  // parent of 0 leaves the record out (wherever its parent is), and so does
  // `skip_none_child` for a record flagged FLAG_NONE_CHILD.
  template <class DefaultParent>
  void AddRecords(const std::vector<TreeRecord>& ordered, DefaultParent default_parent, bool skip_none_child) {
    for (const TreeRecord& record : ordered) {
      if (saved_id_ != 0 && record.id == saved_id_) {
        Follow(record);
      } else if (record.name == saved_) {
        matched_ = true;
      }
      if (!Takes(record, skip_none_child)) continue;
      const ui::HTREEITEM fallback = default_parent(record);
      if (fallback != 0) AddRecord(record, fallback);
    }
  }

  // Expands every item and sets the button text: the saved one when it
  // matched, else empty; with `first_default`, when the picker takes its
  // default (first_notification.h), the text of the first root item when
  // there is one.
  void Finish(const GuiDataListener* listener, bool first_default);

 private:
  static bool Takes(const TreeRecord& record, bool skip_none_child);
  // The button text becomes the name of `renamed`, the record it named.
  void Follow(const TreeRecord& renamed);
  void AddRecord(const TreeRecord& record, ui::HTREEITEM default_parent);

  CCheckComboBox* combo_;
  ui::CUiTreeView* tree_;
  std::string saved_;
  int32_t saved_id_ = 0;  // the record the button text named, 0 for none or a fixed item
  bool matched_ = false;
  bool had_items_ = false;
  std::unordered_map<int32_t, ui::HTREEITEM> items_;  // by record id
};

}  // namespace dis_func
