/*
 * Joins items and cells by id and turns mouse input into callbacks. A move is converted to content
 * coordinates, matched to a cell through the rows sorted by top, and makes that cell's item the
 * hot one; a button release then acts on the hot item. The hot item is a pointer into the item
 * vector, so adding an item has to find it again.
 */
#include "gui/unused/item_panel.h"

#include <algorithm>

#include "gui/kit/gui_resources.h"
#include "gui/unused/hover_fill.h"
#include "ui/drawing/ui_dc.h"

namespace {

constexpr uint32_t kWmKeyUp = 0x0101;
constexpr ui::COLORREF kWhite = ui::RGB(255, 255, 255);

// Right and bottom are exclusive, so cells spanning 0 to 20 and 20 to 40 share no point: y = 20
// belongs to the second.
bool Contains(const ItemPanelCell& c, int x, int y) { return x >= c.left && x < c.right && y >= c.top && y < c.bottom; }

}  // namespace

bool ItemPanelItemLess(const ItemPanelItem& a, const ItemPanelItem& b) {
  if (a.key1 != b.key1) return a.key1 < b.key1;
  return a.key2 < b.key2;
}

CItemPanel::CItemPanel(CGuiResources* resources, int item_height) : resources_(resources), item_height_(item_height) {}

void CItemPanel::AddItem(const ItemPanelItem& item) {
  // The id must be read before the insert, which can reallocate the vector or shift its elements
  // and so invalidate the pointer.
  const int32_t hot_id = hot_ ? hot_->id : 0;
  items_.insert(std::upper_bound(items_.begin(), items_.end(), item, ItemPanelItemLess), item);
  if (hot_) hot_ = FindItem(hot_id);  // the insert may have moved it
}

void CItemPanel::SetCell(const ItemPanelCell& cell) {
  // Cells stay in ascending id order, which the binary search in FindCell depends on.
  auto at = std::lower_bound(cells_.begin(), cells_.end(), cell.id,
                             [](const ItemPanelCell& c, int32_t id) { return c.id < id; });
  if (at != cells_.end() && at->id == cell.id)
    *at = cell;
  else
    cells_.insert(at, cell);
  RebuildRows();
}

// Rows hold indices into the cells, so an inserted cell or a changed top makes them stale and they
// are rebuilt in full. The stable sort keeps cells with equal tops in id order.
void CItemPanel::RebuildRows() {
  rows_.resize(cells_.size());
  for (size_t i = 0; i < rows_.size(); ++i) rows_[i] = i;
  std::stable_sort(rows_.begin(), rows_.end(), [this](size_t a, size_t b) { return cells_[a].top < cells_[b].top; });
}

ItemPanelItem* CItemPanel::FindItem(int32_t id) {
  auto it = std::find_if(items_.begin(), items_.end(), [id](const ItemPanelItem& i) { return i.id == id; });
  return it == items_.end() ? nullptr : &*it;
}

ItemPanelCell* CItemPanel::FindCell(int32_t id) {
  auto at = std::lower_bound(cells_.begin(), cells_.end(), id,
                             [](const ItemPanelCell& c, int32_t key) { return c.id < key; });
  return at != cells_.end() && at->id == id ? &*at : nullptr;
}

void CItemPanel::Notify(ItemPanelItem* item, int event) {
  if (item && item->callback) item->callback(this, item, event);
}

bool CItemPanel::ToggleItem(int32_t id) {
  ItemPanelItem* item = FindItem(id);
  if (!item) return false;
  // The state changes before the callback runs, so the callback already sees the new value.
  item->state = item->state ? 0 : 1;
  Notify(item, item->state ? IPN_ON : IPN_OFF);
  return true;
}

void CItemPanel::DrawItem(ui::CUiDC& /*dc*/, ItemPanelItem& /*item*/) {}

void CItemPanel::OnPaint(ui::CUiDC& dc) {
  const ui::UiRect client = GetClientRect();
  if (resources_ && resources_->brushes)
    dc.FillRect(client, resources_->brushes->GetBrush(kWhite));
  else
    dc.FillSolidRect(client, kWhite);
  for (ItemPanelItem& item : items_) {
    const ItemPanelCell* cell = FindCell(item.id);
    if (cell && cell->right > cell->left && cell->bottom > cell->top) DrawItem(dc, item);
  }
}

// Finds the last row that starts at or above y. With tops 0 and 20, y = 25 gives the second and y
// = -1 gives null. Only the tops are compared; the caller still has to check the other edges.
const ItemPanelCell* CItemPanel::RowAt(int y) const {
  auto after =
      std::upper_bound(rows_.begin(), rows_.end(), y, [this](int key, size_t row) { return key < cells_[row].top; });
  return after == rows_.begin() ? nullptr : &cells_[*(after - 1)];
}

void CItemPanel::Leave() {
  if (!hot_) return;
  ItemPanelItem* old = hot_;
  // Cleared before the callback, so GetHotItem answers null while IPN_LEAVE is handled.
  hot_ = nullptr;
  Notify(old, IPN_LEAVE);
  if (std::unique_ptr<ui::CUiDC> dc = GetDC()) DrawItem(*dc, *old);
}

void CItemPanel::OnMouseMove(uint32_t /*flags*/, ui::UiPoint p) {
  if (rows_.empty()) return;
  const int x = p.x + GetScrollX();
  const int y = p.y + GetScrollY();
  const ItemPanelCell* cell = RowAt(y);
  if (!cell || !Contains(*cell, x, y)) {
    Leave();
    return;
  }
  ItemPanelItem* item = FindItem(cell->id);
  // Moving within the hot item ends here; otherwise each move would send events and pick a new
  // colour.
  if (item == hot_) return;
  Leave();
  hot_ = item;
  Notify(item, IPN_ENTER);
  last_fill_ = NextHoverColor();
  // The cell goes back to window coordinates for the fill: with a vertical scroll of 40, a top of
  // 60 is filled at 20.
  FillHover(
      *this,
      {cell->left - GetScrollX(), cell->top - GetScrollY(), cell->right - GetScrollX(), cell->bottom - GetScrollY()},
      last_fill_);
}

void CItemPanel::OnLButtonUp(uint32_t /*flags*/, ui::UiPoint /*p*/) {
  if (!hot_) return;
  // The id is kept because the click callback may add items, which moves them in memory.
  const int32_t id = hot_->id;
  Notify(hot_, IPN_CLICK);
  if (const ItemPanelCell* cell = FindCell(id)) ToggleItem(cell->toggle_id);
}

bool CItemPanel::OnPreTranslate(const ui::UiMsg& msg) {
  return msg.message == ui::WM_KEYDOWN || msg.message == kWmKeyUp;
}
