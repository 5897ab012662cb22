#include "gui/kit/dlg_base.h"

#include <algorithm>

#include "gui/kit/tree_item_attr_table.h"
#include "ui/ui_dc.h"
#include "ui/ui_window_hooks.h"
#include "ui/ui_window_moves.h"

namespace {

// Every CDlgBase alive, so a destroyed child leaves no dangling record.
std::vector<CDlgBase*>& LiveDialogs() {
  static auto* dialogs = new std::vector<CDlgBase*>();
  return *dialogs;
}

}  // namespace

CDlgBase::CDlgBase(int form_id, ui::CUiWindow* parent) : ui::CUiDialog(form_id, parent) {
  ui::UiAddWindowGoneHook(&CDlgBase::ForgetWindow);
  LiveDialogs().push_back(this);
}

CDlgBase::~CDlgBase() { std::erase(LiveDialogs(), this); }

void CDlgBase::ForgetWindow(const ui::CUiWindow* window) {
  for (CDlgBase* dialog : LiveDialogs())
    std::replace(dialog->children_.begin(), dialog->children_.end(), const_cast<ui::CUiWindow*>(window),
                 static_cast<ui::CUiWindow*>(nullptr));
}

bool CDlgBase::InitLayout(LayoutRow* rows, int row_count, LayoutControl* controls, int control_count) {
  ui::CUiDialog::OnInitDialog();
  SortLayoutTables(rows, row_count, controls, control_count);
  RecordControlRects(rows, row_count, controls, control_count);
  return true;
}

void CDlgBase::RecordControlRects(LayoutRow* rows, int row_count, LayoutControl* controls, int control_count) {
  rows_ = rows;
  row_count_ = row_count;
  controls_ = controls;
  control_count_ = control_count;
  initial_ = GetClientRect();
  rects_.clear();
  children_.clear();
  rates_.clear();
  const ui::UiForm* form = ui::UiFormCatalog::Find(GetFormId());
  if (form == nullptr) return;
  for (const ui::UiFormItem& item : form->items) {
    ui::CUiWindow* child = item.id == -1 ? nullptr : GetDlgItem(item.id);
    if (child == nullptr || !child->IsWindow()) continue;
    const ui::UiRect screen = child->GetWindowRect();
    const ui::UiPoint top_left = ScreenToClient({screen.left, screen.top});
    const ControlRect rect{item.id, top_left.x, top_left.y, top_left.x + screen.Width(), top_left.y + screen.Height()};
    auto at = std::upper_bound(rects_.begin(), rects_.end(), item.id,
                               [](int32_t id, const ControlRect& r) { return id < r.id; });
    children_.insert(children_.begin() + (at - rects_.begin()), child);
    rates_.insert(rates_.begin() + (at - rects_.begin()),
                  FindAnchorRates(item.id, rows, row_count, controls, control_count));
    rects_.insert(at, rect);
  }
}

void CDlgBase::OnSize(int cx, int cy) {
  ui::CUiDialog::OnSize(cx, cy);
  if (IsWindow() && controls_ != nullptr) ui::MoveChildrenAfterResize(*this, [this] { RelayoutControls(); });
}

bool CDlgBase::RelayoutControls() {
  if (controls_ == nullptr || rects_.empty()) return false;
  const ui::UiRect now = GetClientRect();
  const int dw = now.Width() - initial_.Width();
  const int dh = now.Height() - initial_.Height();
  for (size_t i = 0; i < rects_.size(); ++i) {
    const ui::UiRect placed = PlaceByRates(rects_[i], rates_[i], dw, dh);
    // The toolkit repaints a child whose place or size changed by itself.
    if (children_[i] != nullptr) children_[i]->MoveWindow(placed, false);
  }
  return true;
}

bool CDlgBase::OnCtlColor(ui::CUiDC& dc, ui::CUiWindow& control, int kind, ui::COLORREF* background) {
  // Fetched once: the table lives as long as the process.
  static CTreeItemAttrTable& table = CTreeItemAttrTable::Instance();
  if (const TreeItemAttr* entry = table.Find(&control, 0)) {
    if (entry->flags & ATTR_TEXT_COLOR) dc.SetTextColor(entry->text_color);
    if (entry->flags & ATTR_BK_COLOR) {
      *background = entry->bk_color;
      return true;
    }
  }
  if (kind == ui::CTLCOLOR_DLG || kind == ui::CTLCOLOR_STATIC) {
    dc.SetBkColor(kDlgBackground);
    *background = kDlgBackground;
    return true;
  }
  return false;
}
