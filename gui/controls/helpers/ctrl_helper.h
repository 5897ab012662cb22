#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/lists/ui_tree_view.h"

namespace ui {
class CUiDateTime;
class CUiListView;
class CUiWindow;
}  // namespace ui

// Small helpers over control values shared by the dialogs: reading and
// writing window texts as numbers and times, walking trees, and numbering
// windows made at run time. Stateless; user-interface thread (NextSerial
// from any thread).
class CCtrlHelper {
 public:
  // The next process-wide window serial: the control ids of windows made at
  // run time (the navigation bar, the panels' tab strips). The first call in a
  // process answers 65421459; every call answers one more than the last.
  static int32_t NextSerial();

  // Empties `rows` and fills it with the selected rows of `list`, ascending;
  // answers their number.
  static int GetSelectedIndices(const ui::CUiListView& list, std::vector<int>* rows);

  // What the user types into child `id` of `dialog` (an edit or an
  // editable combo box) takes at most `bytes` GBK bytes, so a text that
  // goes into a fixed field is never cut later; nothing for another kind.
  static void LimitTyping(ui::CUiWindow& dialog, int id, size_t bytes);

  // Stores the window's text (GBK) in *text and answers it.
  static const std::string& GetWindowString(std::string* text, const ui::CUiWindow& window);
  // The text read as a decimal integer: leading blanks skipped, digits up to
  // the first non-digit (a sign counts as one), 0 when there is none; a
  // value past the 32-bit range answers its nearest end.
  static int32_t GetWindowInt(const ui::CUiWindow& window);
  // The text read as a number in the C locale; 0 when it holds none.
  static double GetWindowDouble(const ui::CUiWindow& window);
  // The text read by base::ParseDateTime (0 when it is no date).
  static int32_t GetWindowTime(const ui::CUiWindow& window);

  // Sets the picker to the moment that the time value `local` stands for
  // (value plus the zone's standard bias), so it shows the value's local
  // clock; false when the picker refuses it.
  static bool SetDateTimeLocal(ui::CUiDateTime& picker, int32_t local);
  // SetDateTimeLocal of what base::ParseDateTime reads from `text`.
  static bool SetDateTimeFromText(ui::CUiDateTime& picker, const char* text);

  // Sets the text only when its bytes differ from the current text, so an
  // equal text notifies nobody (no EN_CHANGE).
  static void SetWindowTextIfChanged(ui::CUiWindow& window, const char* text);
  static void SetWindowInt(ui::CUiWindow& window, int32_t value);
  // "%.Nf" of `value` in the C locale, N = `decimals` held to 0..15; the
  // whole number is kept, however long.
  static void SetWindowDouble(ui::CUiWindow& window, double value, int decimals);

  // Appends `item` and all its descendants to *items, depth first (an
  // item before its children). TVI_ROOT appends every item of the tree.
  static void CollectTreeItems(const ui::CUiTreeView& tree, ui::HTREEITEM item, std::vector<ui::HTREEITEM>* items);
  // Expands (or collapses) `item`, and with `recursive` its descendants.
  // TVI_ROOT with `recursive` does so for every item; TVI_ROOT without
  // `recursive` changes nothing.
  static void ExpandTree(ui::CUiTreeView& tree, ui::HTREEITEM item, bool expand, bool recursive);
  // The first item, depth first from `start` (TVI_ROOT: the whole tree),
  // whose text equals `text` byte for byte; 0 when none.
  static ui::HTREEITEM FindTreeItemByText(const ui::CUiTreeView& tree, const char* text, ui::HTREEITEM start);
  // Whether `item` is met walking the next-visible items from the first
  // visible one (below the top row and under no collapsed ancestor).
  static bool IsTreeItemVisible(const ui::CUiTreeView& tree, ui::HTREEITEM item);
};
