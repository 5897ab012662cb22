/*
 * Converts between window texts and numbers or times, gathers selected list rows, limits typing
 * and walks tree views. The tree searches and bulk operations share one scheme: WalkFrom picks the
 * first item and the subtree to stay in, then NextInSubtree steps depth first until it answers 0,
 * so no recursion or stack is needed. Apart from the atomic serial counter and a C locale object
 * made on first use, nothing is kept between calls.
 */
#include "gui/controls/helpers/ctrl_helper.h"

#include <locale.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <climits>
#include <clocale>
#include <cstdlib>
#include <cstring>

#include "base/time/time_parse.h"
#include "base/time/time_zone.h"
#include "ui/controls/ui_combo_box.h"
#include "ui/controls/ui_date_time.h"
#include "ui/controls/ui_edit.h"
#include "ui/lists/ui_list_view.h"

namespace {

std::atomic<int32_t> g_window_serial{65421458};

// The six blanks of the C locale, compared directly so that GBK bytes, negative where char is
// signed, are simply no match.
bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The C locale, made once, so numbers never follow the user's locale.
locale_t CLocale() {
  // A local static is initialised once even if threads race to it. It is shared by all callers, so
  // none may free it.
  static const locale_t c_locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return c_locale;
}

// The item after `item` in depth-first order within the subtree of `top`
// (0: the whole tree); 0 after the last.
ui::HTREEITEM NextInSubtree(const ui::CUiTreeView& tree, ui::HTREEITEM item, ui::HTREEITEM top) {
  if (ui::HTREEITEM child = tree.GetChildItem(item); child != 0) return child;
  // Without a child, climb until some ancestor has a next sibling. Testing `top` before looking
  // for a sibling keeps the walk out of top's own siblings. In a (b (c), d), e with top a, c has
  // no sibling but b has d, so d follows c; after d the climb reaches a and the walk ends.
  for (; item != 0 && item != top; item = tree.GetParentItem(item)) {
    if (ui::HTREEITEM next = tree.GetNextSiblingItem(item); next != 0) return next;
  }
  return 0;
}

// The first item of the walk from `start` and the subtree it stays in.
std::pair<ui::HTREEITEM, ui::HTREEITEM> WalkFrom(const ui::CUiTreeView& tree, ui::HTREEITEM start) {
  if (start == ui::TVI_ROOT) return {tree.GetRootItem(), 0};
  return {start, start};
}

}  // namespace

int32_t CCtrlHelper::NextSerial() { return ++g_window_serial; }

int CCtrlHelper::GetSelectedIndices(const ui::CUiListView& list, std::vector<int>* rows) {
  rows->clear();
  for (int row = list.GetNextItem(-1, ui::LVNI_SELECTED); row >= 0; row = list.GetNextItem(row, ui::LVNI_SELECTED)) {
    // Inserting at the sorted place makes the order independent of the order in which the list
    // reports its rows.
    rows->insert(std::upper_bound(rows->begin(), rows->end(), row), row);
  }
  return static_cast<int>(rows->size());
}

void CCtrlHelper::LimitTyping(ui::CUiWindow& dialog, int id, size_t bytes) {
  // A null pointer passes through dynamic_cast as null, so both tests then fail and nothing is
  // limited.
  ui::CUiWindow* control = dialog.GetDlgItem(id);
  if (auto* edit = dynamic_cast<ui::CUiEdit*>(control)) edit->SetLimitText(bytes);
  if (auto* combo = dynamic_cast<ui::CUiComboBox*>(control)) combo->LimitText(bytes);
}

const std::string& CCtrlHelper::GetWindowString(std::string* text, const ui::CUiWindow& window) {
  *text = window.GetWindowText();
  return *text;
}

int32_t CCtrlHelper::GetWindowInt(const ui::CUiWindow& window) {
  const std::string text = window.GetWindowText();
  size_t at = 0;
  while (at < text.size() && IsBlank(text[at])) ++at;
  int64_t value = 0;
  for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
    // Clamping after every digit keeps the 64-bit sum from overflowing, however long the text.
    // Once at INT32_MAX it stays there: times ten plus a digit is larger and is clamped again.
    value = std::min<int64_t>(value * 10 + (text[at] - '0'), INT32_MAX);
  }
  return static_cast<int32_t>(value);
}

double CCtrlHelper::GetWindowDouble(const ui::CUiWindow& window) {
  const std::string text = window.GetWindowText();
  // Unlike GetWindowInt this takes a sign, a fraction and an exponent: "-5" is -5.0 here and 0
  // there.
  return strtod_l(text.c_str(), nullptr, CLocale());
}

int32_t CCtrlHelper::GetWindowTime(const ui::CUiWindow& window) {
  return base::ParseDateTime(window.GetWindowText().c_str());
}

bool CCtrlHelper::SetDateTimeLocal(ui::CUiDateTime& picker, int32_t local) {
  // Widened to 64 bits first, so a value near the end of the 32-bit range can take the bias
  // without overflowing.
  return picker.SetTime(static_cast<int64_t>(local) + base::TimeZoneBiasSeconds());
}

bool CCtrlHelper::SetDateTimeFromText(ui::CUiDateTime& picker, const char* text) {
  return SetDateTimeLocal(picker, base::ParseDateTime(text));
}

void CCtrlHelper::SetWindowTextIfChanged(ui::CUiWindow& window, const char* text) {
  // `text` must not be null, as the comparison reads it as a C string.
  if (window.GetWindowText() != text) window.SetWindowText(text);
}

void CCtrlHelper::SetWindowInt(ui::CUiWindow& window, int32_t value) {
  window.SetWindowText(std::to_string(value).c_str());
}

void CCtrlHelper::SetWindowDouble(ui::CUiWindow& window, double value, int decimals) {
  // to_chars in fixed notation rounds exactly as printf's "%.*f" does in the
  // C locale; the largest double takes 309 digits before the point.
  char text[400];
  // to_chars writes no terminator, so one byte is held back for it. At most a sign, 309 digits,
  // the point and 15 decimals are written, 326 bytes, so finite values fit.
  const auto result =
      std::to_chars(text, text + sizeof text - 1, value, std::chars_format::fixed, std::clamp(decimals, 0, 15));
  *result.ptr = '\0';
  window.SetWindowText(text);
}

void CCtrlHelper::CollectTreeItems(const ui::CUiTreeView& tree, ui::HTREEITEM item, std::vector<ui::HTREEITEM>* items) {
  const auto [first, top] = WalkFrom(tree, item);
  for (ui::HTREEITEM at = first; at != 0; at = NextInSubtree(tree, at, top)) items->push_back(at);
}

void CCtrlHelper::ExpandTree(ui::CUiTreeView& tree, ui::HTREEITEM item, bool expand, bool recursive) {
  const uint32_t code = expand ? ui::TVE_EXPAND : ui::TVE_COLLAPSE;
  if (item == ui::TVI_ROOT && !recursive) return;
  if (!recursive) {
    tree.Expand(item, code);
    return;
  }
  const auto [first, top] = WalkFrom(tree, item);
  // The walk follows the item links and not what is shown, so collapsing a parent first does not
  // hide its children from it.
  for (ui::HTREEITEM at = first; at != 0; at = NextInSubtree(tree, at, top)) tree.Expand(at, code);
}

ui::HTREEITEM CCtrlHelper::FindTreeItemByText(const ui::CUiTreeView& tree, const char* text, ui::HTREEITEM start) {
  const auto [first, top] = WalkFrom(tree, start);
  for (ui::HTREEITEM at = first; at != 0; at = NextInSubtree(tree, at, top)) {
    if (tree.GetItemText(at) == text) return at;
  }
  return 0;
}

bool CCtrlHelper::IsTreeItemVisible(const ui::CUiTreeView& tree, ui::HTREEITEM item) {
  for (ui::HTREEITEM at = tree.GetFirstVisibleItem(); at != 0; at = tree.GetNextVisibleItem(at)) {
    if (at == item) return true;
  }
  return false;
}
