#pragma once
// Inside the navigation display functions: adding a keyed node with its
// attributes, and the window title of a login.

#include <cstdint>
#include <string>

#include "gui/controls/lists/styled_tree_ctrl.h"
#include "gui/kit/tree_item_key_map.h"

namespace dis_func {

// How a node is drawn: its text colour (none: no attribute entry) and
// whether the hand cursor shows over it.
struct NavNodeLook {
  bool has_color = false;
  ui::COLORREF color = 0;
  bool hand = false;
};

constexpr NavNodeLook kPlainNode{};
constexpr NavNodeLook kSectionNode{true, ui::RGB(0, 0, 0), false};
constexpr NavNodeLook kLinkNode{true, ui::RGB(0, 0, 255), true};

// Inserts `text` as the last child of `parent`, bound to (kind, id) unless
// `kind` is 0, with `look`'s attributes; the new item.
ui::HTREEITEM AddNavNode(CStyledTreeCtrl* tree, CTreeItemKeyMap* keys, ui::HTREEITEM parent, const char* text,
                         int32_t kind, int32_t id, NavNodeLook look);

// The main window's title: `caption_fmt` with the user and the book when
// it converts exactly two "%s" ("%%" allowed), else `caption`; at most 127
// bytes, cut on a whole GBK character.
std::string NavWindowTitle(const std::string& caption, const std::string& caption_fmt, const char* user,
                           const char* book);

}  // namespace dis_func
