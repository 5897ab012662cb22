#pragma once
// A scrollable panel of items laid out in rectangles (cells), with hover
// highlighting, a callback per item and an on/off state per item.
//
// Items stay in the order of ItemPanelItemLess; cells are kept by item id
// and indexed by their top for the hover hit test. The hover fill stays on
// the window until it is painted again: leaving an item only runs its
// (empty) drawing step.

#include <cstdint>
#include <vector>

#include "gui/unused/scroll_panel.h"

struct CGuiResources;
class CItemPanel;
struct ItemPanelItem;

enum : int { IPN_ENTER = 64, IPN_LEAVE = 65, IPN_CLICK = 66, IPN_OFF = 67, IPN_ON = 68 };

using ItemPanelFn = void (*)(CItemPanel* panel, ItemPanelItem* item, int event);

struct ItemPanelItem {
  int32_t id = 0;
  int32_t key1 = 0;  // first sort key
  int32_t key2 = 0;  // second sort key
  intptr_t data = 0;
  uint8_t state = 0;  // 0 off, 1 on
  ItemPanelFn callback = nullptr;
  intptr_t extra = 0;
};

// Orders items by the first sort key, then by the second.
bool ItemPanelItemLess(const ItemPanelItem& a, const ItemPanelItem& b);

struct ItemPanelCell {
  int32_t id = 0;                                    // the item's id
  int32_t toggle_id = 0;                             // the item whose state a click on this cell flips
  int32_t left = 0, top = 0, right = 0, bottom = 0;  // content coordinates
};

class CItemPanel : public CScrollPanel {
 public:
  // `resources` (may be null: plain white) is not owned; `item_height` is
  // kept for whoever lays out the cells.
  CItemPanel(CGuiResources* resources, int item_height);

  int GetItemHeight() const { return item_height_; }
  // Adds an item at its sorted place (after items with equal keys).
  void AddItem(const ItemPanelItem& item);
  // Adds the cell of an item, or replaces the item's cell.
  void SetCell(const ItemPanelCell& cell);

  ItemPanelItem* FindItem(int32_t id);
  ItemPanelCell* FindCell(int32_t id);
  // Flips the item's state and tells its callback IPN_ON or IPN_OFF; false
  // (and no change) for an unknown id.
  bool ToggleItem(int32_t id);
  ItemPanelItem* GetHotItem() const { return hot_; }
  // The colour of the last hover fill.
  ui::COLORREF GetLastHoverColor() const { return last_fill_; }

  // The drawing step of one item; draws nothing here.
  virtual void DrawItem(ui::CUiDC& dc, ItemPanelItem& item);

 protected:
  void OnPaint(ui::CUiDC& dc) override;
  void OnMouseMove(uint32_t flags, ui::UiPoint p) override;
  void OnLButtonUp(uint32_t flags, ui::UiPoint p) override;
  bool OnPreTranslate(const ui::UiMsg& msg) override;

 private:
  const ItemPanelCell* RowAt(int y) const;
  void Leave();
  void Notify(ItemPanelItem* item, int event);
  void RebuildRows();

  CGuiResources* resources_;
  int item_height_;
  std::vector<ItemPanelItem> items_;
  std::vector<ItemPanelCell> cells_;
  std::vector<size_t> rows_;  // indices of cells_, ascending by top
  ItemPanelItem* hot_ = nullptr;
  ui::COLORREF last_fill_ = 0;
};
