/*
 * Adds navigation nodes and composes the window title. A node is inserted first, and its key and
 * attributes are then stored under the new item; when insertion fails, neither is written. For the
 * title, the format is checked in full before any text is put in, and both the formatted title and
 * the plain caption are cut to the same length.
 */
#include "gui/zel_gui_dis_func/trees/nav_tree_node.h"

#include "base/text/fixed_field.h"
#include "gui/kit/tree_item_attr_table.h"

namespace dis_func {

namespace {

constexpr size_t kMaxTitle = 127;

// The number of "%s" in `fmt`, or -1 when it holds any other conversion.
int StringConversions(const std::string& fmt) {
  int count = 0;
  for (size_t i = 0; i < fmt.size(); ++i) {
    if (fmt[i] != '%') continue;
    const char next = i + 1 < fmt.size() ? fmt[i + 1] : '\0';
    if (next == 's') {
      ++count;
    } else if (next != '%') {
      return -1;
    }
    // Skips the character after "%", so "%%s" counts as a literal percent sign and an "s", not as
    // a conversion.
    ++i;
  }
  return count;
}

}  // namespace

ui::HTREEITEM AddNavNode(CStyledTreeCtrl* tree, CTreeItemKeyMap* keys, ui::HTREEITEM parent, const char* text,
                         int32_t kind, int32_t id, NavNodeLook look) {
  const ui::HTREEITEM item = tree->InsertItem(text, parent);
  if (item == 0) return 0;
  if (kind != 0) keys->Insert(item, kind, id);
  CTreeItemAttrTable& attrs = CTreeItemAttrTable::Instance();
  if (look.has_color) attrs.SetTextColor(tree, static_cast<int32_t>(item), look.color);
  if (look.hand) attrs.SetCursor(tree, static_cast<int32_t>(item), ui::IDC_HAND);
  return item;
}

std::string NavWindowTitle(const std::string& caption, const std::string& caption_fmt, const char* user,
                           const char* book) {
  if (StringConversions(caption_fmt) != 2) return base::CutGbk(caption, kMaxTitle);
  std::string title;
  const char* args[2] = {user, book};
  int next_arg = 0;
  for (size_t i = 0; i < caption_fmt.size(); ++i) {
    if (caption_fmt[i] != '%') {
      title += caption_fmt[i];
      continue;
    }
    // The check above guarantees a character after each "%" and exactly two "%s", so neither `i +
    // 1` nor `next_arg` runs past its end.
    title += caption_fmt[i + 1] == 's' ? args[next_arg++] : "%";
    ++i;
  }
  return base::CutGbk(title, kMaxTitle);
}

}  // namespace dis_func
