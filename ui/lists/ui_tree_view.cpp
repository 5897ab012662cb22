// Items, walks and selection of the tree.

#include "ui/lists/ui_tree_view.h"

#include <algorithm>

#include "ui/windows/ui_notify_access.h"

namespace ui {

CUiTreeView::CUiTreeView() = default;
CUiTreeView::~CUiTreeView() = default;

// Pointers into the map survive later insertions and rehashing, but not the erasure of their own
// item.
const CUiTreeView::Node* CUiTreeView::Find(HTREEITEM item) const {
  auto it = nodes_.find(item);
  return it == nodes_.end() ? nullptr : &it->second;
}

CUiTreeView::Node* CUiTreeView::Find(HTREEITEM item) {
  auto it = nodes_.find(item);
  return it == nodes_.end() ? nullptr : &it->second;
}

void CUiTreeView::ModifyTreeStyle(uint32_t remove, uint32_t add) {
  // `add` is applied last, so a bit named in both arguments ends up set.
  style_ = (style_ & ~remove) | add;
  Changed();
}

HTREEITEM CUiTreeView::InsertItem(const char* text, HTREEITEM parent, HTREEITEM) {
  if (parent == TVI_ROOT) parent = 0;
  Node* up = parent != 0 ? Find(parent) : nullptr;
  if (parent != 0 && up == nullptr) return 0;
  // Taken only once the parent is known to exist, so a refused insertion uses up no handle.
  HTREEITEM item = next_handle_++;
  Node node;
  node.parent = parent;
  node.text = text ? text : "";
  // Root items and children share the code below: these references name the ends of whichever
  // sibling list takes the item. The first item of an empty list becomes both ends.
  HTREEITEM& last = up != nullptr ? up->last_child : last_root_;
  HTREEITEM& first = up != nullptr ? up->first_child : first_root_;
  node.prev = last;
  if (last != 0) Find(last)->next = item;
  last = item;
  if (first == 0) first = item;
  nodes_.emplace(item, std::move(node));
  AddRow(item, up);
  Changed();
  return item;
}

// Joins the neighbours and corrects the ends of the list, but leaves the node in the map with its
// own links. Of siblings 4, 5 and 6, unlinking 5 ties 4 to 6 and leaves both ends alone.
void CUiTreeView::Unlink(HTREEITEM item) {
  Node& node = *Find(item);
  Node* up = node.parent != 0 ? Find(node.parent) : nullptr;
  HTREEITEM& first = up != nullptr ? up->first_child : first_root_;
  HTREEITEM& last = up != nullptr ? up->last_child : last_root_;
  if (node.prev != 0) Find(node.prev)->next = node.next;
  if (node.next != 0) Find(node.next)->prev = node.prev;
  if (first == item) first = node.next;
  if (last == item) last = node.prev;
}

// Removes the subtree from the map, children first, without mending sibling links, so DeleteItem
// must unlink the top item beforehand. `next` is read before the recursion destroys the child.
void CUiTreeView::Erase(HTREEITEM item) {
  for (HTREEITEM child = Find(item)->first_child; child != 0;) {
    HTREEITEM next = Find(child)->next;
    Erase(child);
    child = next;
  }
  nodes_.erase(item);
}

bool CUiTreeView::DeleteItem(HTREEITEM item) {
  if (item == TVI_ROOT) {
    // The links and the top row are reset before the selection change is sent, so a handler
    // already finds an empty tree. The handle counter is not reset, so old handles stay unknown.
    bool had_selection = selected_ != 0;
    nodes_.clear();
    RowsChanged();
    first_root_ = last_root_ = 0;
    top_ = 0;
    if (had_selection) ChangeSelection(0, TVC_UNKNOWN);
    Changed();
    return true;
  }
  const Node* node = Find(item);
  if (node == nullptr) return false;
  bool holds_selection = false;
  // Climbs from the selected item to see whether it is the deleted item or lies below it; this
  // needs the parent links, so it must come before Erase.
  for (HTREEITEM s = selected_; s != 0 && !holds_selection; s = Find(s)->parent) holds_selection = s == item;
  // The selection moves to the next sibling, else the parent, else the
  // previous sibling.
  HTREEITEM heir = node->next != 0 ? node->next : node->parent != 0 ? node->parent : node->prev;
  // `node` dangles once Erase has run, so the heir is chosen above. A sibling or parent lies
  // outside the deleted subtree and therefore survives.
  Unlink(item);
  Erase(item);
  RowsChanged();
  // selected_ still names the deleted item, which TVN_SELCHANGED reports as the old one.
  if (holds_selection) ChangeSelection(heir, TVC_UNKNOWN);
  SetTop(top_);
  Changed();
  return true;
}

bool CUiTreeView::SetItemText(HTREEITEM item, const char* text) {
  Node* node = Find(item);
  if (node == nullptr) return false;
  node->text = text ? text : "";
  Changed();
  return true;
}

std::string CUiTreeView::GetItemText(HTREEITEM item) const {
  const Node* node = Find(item);
  return node != nullptr ? node->text : std::string();
}

bool CUiTreeView::SetItemData(HTREEITEM item, intptr_t data) {
  Node* node = Find(item);
  if (node == nullptr) return false;
  node->data = data;
  return true;
}

intptr_t CUiTreeView::GetItemData(HTREEITEM item) const {
  const Node* node = Find(item);
  return node != nullptr ? node->data : 0;
}

bool CUiTreeView::ItemHasChildren(HTREEITEM item) const {
  const Node* node = Find(item);
  return node != nullptr && node->first_child != 0;
}

bool CUiTreeView::Expand(HTREEITEM item, uint32_t code) {
  Node* node = Find(item);
  if (node == nullptr) return false;
  // Codes are compared whole, not as bits, since TVE_TOGGLE contains the bits of both others. Any
  // code but expand, or toggle on a collapsed item, collapses.
  bool open = code == TVE_EXPAND || (code == TVE_TOGGLE && !(node->state & TVIS_EXPANDED));
  SetExpanded(*node, open);
  SetTop(top_);
  Changed();
  return true;
}

uint32_t CUiTreeView::GetItemState(HTREEITEM item, uint32_t mask) const {
  const Node* node = Find(item);
  if (node == nullptr) return 0;
  // The selected bit is not stored in the node but derived from selected_, so no two items can
  // report it at once.
  return (node->state | (item == selected_ ? uint32_t{TVIS_SELECTED} : 0u)) & mask;
}

bool CUiTreeView::SetItemState(HTREEITEM item, uint32_t state, uint32_t mask) {
  Node* node = Find(item);
  if (node == nullptr) return false;
  if (mask & TVIS_SELECTED) ChangeSelection((state & TVIS_SELECTED) ? item : 0, TVC_UNKNOWN);
  if (mask & TVIS_EXPANDED) SetExpanded(*node, (state & TVIS_EXPANDED) != 0);
  // Only these two bits are plain storage; selection and expansion go through their own functions
  // because a notification and the row index depend on them. State 0x28 with mask 0x18 and new
  // bits 0x10 becomes 0x30.
  uint32_t own = mask & (TVIS_DROPHILITED | TVIS_BOLD);
  node->state = (node->state & ~own) | (state & own);
  Changed();
  return true;
}

bool CUiTreeView::SelectItem(HTREEITEM item) {
  if (item != 0 && Find(item) == nullptr) return false;
  ChangeSelection(item, TVC_UNKNOWN);
  // EnsureVisible looks the item up again, so one deleted by a TVN_SELCHANGED handler is not
  // scrolled to.
  if (item != 0) EnsureVisible(item);
  return true;
}

// Selecting the current item again sends nothing. selected_ is updated before the notification, so
// a handler that asks for the selection gets the new item, and no member is touched after the
// send.
bool CUiTreeView::ChangeSelection(HTREEITEM item, uint32_t action) {
  if (item == selected_) return false;
  UiNmTreeView nm;
  nm.from = this;
  nm.id_from = GetDlgCtrlID();
  nm.code = TVN_SELCHANGED;
  nm.action = action;
  nm.item_old = selected_;
  nm.item_new = item;
  selected_ = item;
  Changed();
  UiNotifyAccess::Send(*this, nm);
  return true;
}

bool CUiTreeView::EnsureVisible(HTREEITEM item) {
  const Node* node = Find(item);
  if (node == nullptr) return false;
  // The ancestors must be open before RowOf is asked, as a hidden item has row -1.
  for (HTREEITEM up = node->parent; up != 0; up = Find(up)->parent) SetExpanded(*Find(up), true);
  int row = RowOf(item);
  // At least one row, or a view lower than a row would scroll past the item. With 5 rows from the
  // top at 0, row 12 moves the top to 8.
  int page = std::max(1, GetVisibleCount());
  if (row < top_) SetTop(row);
  if (row >= top_ + page) SetTop(row - page + 1);
  Changed();
  return true;
}

HTREEITEM CUiTreeView::GetChildItem(HTREEITEM item) const {
  if (item == TVI_ROOT || item == 0) return first_root_;
  const Node* node = Find(item);
  return node != nullptr ? node->first_child : 0;
}

HTREEITEM CUiTreeView::GetNextSiblingItem(HTREEITEM item) const {
  const Node* node = Find(item);
  return node != nullptr ? node->next : 0;
}

HTREEITEM CUiTreeView::GetPrevSiblingItem(HTREEITEM item) const {
  const Node* node = Find(item);
  return node != nullptr ? node->prev : 0;
}

HTREEITEM CUiTreeView::GetParentItem(HTREEITEM item) const {
  const Node* node = Find(item);
  return node != nullptr ? node->parent : 0;
}

HTREEITEM CUiTreeView::GetFirstVisibleItem() const { return ItemAtRow(top_); }

// Rounds down to whole rows: a height of 100 with rows of 18 gives 5.
int CUiTreeView::GetVisibleCount() const { return std::max(0, GetClientRect().Height() / item_height_); }

// With TVS_LINESATROOT a root item has level 1 and its child 2; without it they have 0 and 1.
int CUiTreeView::Level(HTREEITEM item) const {
  int level = (style_ & TVS_LINESATROOT) ? 1 : 0;
  for (HTREEITEM up = GetParentItem(item); up != 0; up = GetParentItem(up)) ++level;
  return level;
}

bool CUiTreeView::GetItemRect(HTREEITEM item, UiRect* rect, bool text_only) const {
  int row = RowOf(item);
  if (row < 0 || rect == nullptr) return false;
  // Negative for rows scrolled off the top: row 2 with the top at 5 and rows of 18 gives -54. Such
  // an item still gets a rectangle.
  int top = (row - top_) * item_height_;
  if (!text_only) {
    *rect = UiRect{0, top, GetClientRect().Width(), top + item_height_};
    return true;
  }
  // Level 2 starts the text at 2 * 19 + 2 = 40. GetItemTextOrigin uses the same sum and the two
  // must stay equal.
  int left = Level(item) * kIndent + 2;
  *rect = UiRect{left, top, left + TextWidth(Find(item)->text) + 4, top + item_height_};
  return true;
}

bool CUiTreeView::GetItemTextOrigin(HTREEITEM item, UiPoint* origin) const {
  int row = RowOf(item);
  if (row < 0 || origin == nullptr) return false;
  *origin = UiPoint{Level(item) * kIndent + 2, (row - top_) * item_height_};
  return true;
}

// A point outside the client area names no item and may carry two flags, such as above and to the
// left. Inside, the row gives the item and x gives the part of it that was hit.
HTREEITEM CUiTreeView::HitTest(UiPoint p, uint32_t* flags) const {
  uint32_t f = 0;
  HTREEITEM item = 0;
  UiRect client = GetClientRect();
  if (p.y < 0) f |= TVHT_ABOVE;
  if (p.y >= client.bottom) f |= TVHT_BELOW;
  if (p.x < 0) f |= TVHT_TOLEFT;
  if (p.x >= client.right) f |= TVHT_TORIGHT;
  if (f == 0) {
    item = ItemAtRow(top_ + p.y / item_height_);
    if (item == 0) {
      f = TVHT_NOWHERE;
    } else {
      UiRect label;
      GetItemRect(item, &label, true);
      int level = Level(item);
      // The button sits in the last indent slot before the label: at level 2 that is x from 19 to
      // 37. An item at level 0 has no slot, so it never answers with a button.
      bool button_slot = level > 0 && p.x >= (level - 1) * kIndent && p.x < level * kIndent;
      if (p.x >= label.right) {
        f = TVHT_ONITEMRIGHT;
      } else if (p.x >= label.left) {
        f = TVHT_ONITEMLABEL;
      } else if (button_slot && (style_ & TVS_HASBUTTONS) && ItemHasChildren(item)) {
        f = TVHT_ONITEMBUTTON;
      } else {
        f = TVHT_ONITEMINDENT;
      }
    }
  }
  if (flags != nullptr) *flags = f;
  return item;
}

COLORREF CUiTreeView::SetBkColor(COLORREF color) {
  COLORREF old = background_;
  background_ = color;
  Changed();
  return old;
}

void CUiTreeView::SendMouse(int code, UiPoint p, HTREEITEM item) {
  UiNmTreeView nm;
  nm.from = this;
  nm.id_from = GetDlgCtrlID();
  nm.code = code;
  nm.item_new = item;
  nm.point = p;
  UiNotifyAccess::Send(*this, nm);
}

void CUiTreeView::OnLButtonDown(uint32_t, UiPoint p) {
  SetFocus();
  uint32_t flags = 0;
  HTREEITEM item = HitTest(p, &flags);
  SendMouse(NM_CLICK, p, item);
  if (!IsWindow() || Find(item) == nullptr) return;  // the handler destroyed the tree or the item
  // A click on the button only opens or closes the item and leaves the selection alone.
  if (flags & TVHT_ONITEMBUTTON) {
    Expand(item, TVE_TOGGLE);
    return;
  }
  // The label always selects; the space on either side of it does so only with TVS_FULLROWSELECT.
  bool on_row = (flags & (TVHT_ONITEMLABEL | TVHT_ONITEMICON)) ||
                ((style_ & TVS_FULLROWSELECT) && (flags & (TVHT_ONITEMINDENT | TVHT_ONITEMRIGHT)));
  if (on_row) ChangeSelection(item, TVC_BYMOUSE);
}

// Only reports the double click; neither selection nor expansion changes here.
void CUiTreeView::OnLButtonDblClk(uint32_t, UiPoint p) {
  uint32_t flags = 0;
  HTREEITEM item = HitTest(p, &flags);
  SendMouse(NM_DBLCLK, p, item);
}

void CUiTreeView::OnRButtonDown(uint32_t, UiPoint p) { SendMouse(NM_RCLICK, p, HitTest(p)); }

}  // namespace ui
