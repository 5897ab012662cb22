/*
 * Keeps a view's tab strips and pages in step with the panel groups in the data pool. A pool
 * change runs ShowPanelGroups, which makes missing windows, hands them to the host to own, shows
 * the hot ones and finally has the host free those no group refers to. The groups hold plain
 * pointers, so that last step must see the finished set. A tab selection travels the other way:
 * OnPanelTabChanged stores the hot tab in the pool, and the closing batch brings the listener
 * round again.
 */
#include "gui/zel_gui_dis_func/pages/panel_groups.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "base/text/fixed_field.h"
#include "biz_fa_src/pool/gui_data_pool.h"
#include "biz_fa_src/user/object/zel_user.h"
#include "gui/controls/buttons/skin_tab_ctrl.h"
#include "gui/controls/helpers/ctrl_helper.h"
#include "gui/kit/dlg_base.h"
#include "gui/kit/tree_item_attr_table.h"
#include "md/accounting_gui.h"

namespace {

constexpr char kPanelGroupItem[] = "VEC_PanelGroup";
constexpr ui::COLORREF kStripBackground = ui::RGB(195, 218, 249);

CSkinTabCtrl* MakeStrip(ui::CUiWindow* view, const ui::UiRect& rect) {
  auto* strip = new CSkinTabCtrl();
  strip->SetSelChangeCallback(&OnPanelTabChanged);
  strip->CreateAsItem(view, CCtrlHelper::NextSerial(), rect, 0);
  strip->ModifyStyleEx(ui::WS_EX_CLIENTEDGE | ui::WS_EX_WINDOWEDGE, ui::WS_EX_TRANSPARENT);
  // Stays hidden until the caller knows whether its group is hot.
  strip->ShowWindow(ui::SW_HIDE);
  strip->SetFont("宋体", 13);
  // Attributes are kept per strip pointer, and a new strip may reuse the address of a freed one,
  // so old entries are cleared before the colour is set.
  CTreeItemAttrTable::Instance().RemoveAll(strip);
  CTreeItemAttrTable::Instance().SetBkColor(strip, 0, kStripBackground);
  return strip;
}

// Makes the tab's page the first time, writes its caption while the group
// is hot, and shows it when it is the hot group's hot tab.
void ShowTab(IPanelView* host, PanelGroup& group, int index, bool hot, int width, int height) {
  PanelTab& tab = group.vec_tab[static_cast<size_t>(index)];
  CSkinTabCtrl* strip = group.tab_ctrl;
  if (tab.page == nullptr) {
    // The factory may return null; the tab then keeps a null page and is tried again on each later
    // pass.
    tab.page = MakePanelPage(tab, strip);
    if (tab.page != nullptr) host->KeepPanelWindow(tab.page);
  }
  if (hot) {
    // Tabs are visited in ascending order, so a missing item is always the next one: with two
    // items, index 2 is inserted while index 1 is only renamed.
    if (strip->GetItemCount() <= index) {
      strip->InsertItem(index, tab.caption);
    } else {
      strip->SetItemText(index, tab.caption);
    }
  }
  CDlgBase* page = tab.page;
  if (page == nullptr) return;
  if (hot && std::strcmp(tab.name, group.hot_tab) == 0) {
    // The rect holds edges, not sizes: in a view 400 high the page runs from 30 to 400 and is 370
    // high.
    page->MoveWindow(ui::UiRect{0, kPanelTabHeight, width, height}, true);
    if (!page->IsWindowVisible()) page->ShowWindow(ui::SW_SHOW);
    strip->SetCurSel(index);
    page->Invalidate();
  } else if (page->IsWindowVisible()) {
    page->ShowWindow(ui::SW_HIDE);
  }
}

// The pages of tabs that closed or were made anew go; the strips and the
// pages the tabs hold stay.
void DropUnusedPages(IPanelView* host, const VEC_PanelGroup& groups) {
  std::vector<ui::CUiWindow*> in_use;
  for (const PanelGroup& group : groups.vec_pane_group) {
    // The host keeps strips and pages in one list, so a strip left out here would be freed while
    // its group still points to it.
    in_use.push_back(group.tab_ctrl);
    for (const PanelTab& tab : group.vec_tab) {
      if (tab.page != nullptr) in_use.push_back(tab.page);
    }
  }
  host->DropPanelWindowsExcept(in_use);
}

}  // namespace

void ShowPanelGroups(GuiDataListener* listener, const MdClassDef*, void* data) {
  if (listener == nullptr || listener->owner == nullptr || data == nullptr) return;
  // The owner comes back from an untyped pointer without adjustment, so it must have been stored
  // as an IPanelView*, not as the view's own class.
  IPanelView* host = static_cast<IPanelView*>(listener->owner);
  ui::CUiWindow* view = host->PanelParent();
  auto* groups = static_cast<VEC_PanelGroup*>(data);
  const ui::UiRect bounds = view->GetWindowRect();
  const int width = bounds.Width(), height = bounds.Height();
  for (PanelGroup& group : groups->vec_pane_group) {
    const bool hot = std::strcmp(group.name, groups->hot_pane) == 0;
    if (group.tab_ctrl == nullptr) {
      group.tab_ctrl = MakeStrip(view, ui::UiRect{0, 0, width, height});
      host->KeepPanelWindow(group.tab_ctrl);
    }
    CSkinTabCtrl* strip = group.tab_ctrl;
    strip->ShowWindow(hot ? ui::SW_SHOW : ui::SW_HIDE);
    if (hot) {
      strip->MoveWindow(ui::UiRect{0, 0, width, height}, true);
      strip->Invalidate();
    }
    for (size_t i = 0; i < group.vec_tab.size(); ++i) ShowTab(host, group, static_cast<int>(i), hot, width, height);
    // Tabs closed since (their records gone) leave the strip.
    while (strip->GetItemCount() > static_cast<int>(group.vec_tab.size())) strip->DeleteItem(strip->GetItemCount() - 1);
  }
  DropUnusedPages(host, *groups);
  // With no groups the face page is left as it is.
  if (!groups->vec_pane_group.empty()) host->ShowFacePage(false);
}

void DropWindowsExcept(std::vector<std::unique_ptr<ui::CUiWindow>>* kept, const std::vector<ui::CUiWindow*>& in_use) {
  // Going backwards, an erase shifts only entries already visited. The test precedes the
  // decrement, so an empty list never enters the body.
  for (size_t i = kept->size(); i-- > 0;) {
    if (std::find(in_use.begin(), in_use.end(), (*kept)[i].get()) == in_use.end())
      kept->erase(kept->begin() + static_cast<std::ptrdiff_t>(i));
  }
}

void OnPanelTabChanged(CSkinTabCtrl* tab) {
  CGuiDataPool* pool = CZELUser::GetDataPool();
  if (pool == nullptr || tab == nullptr) return;
  const int32_t batch = pool->BeginUpdate();
  auto* groups =
      static_cast<VEC_PanelGroup*>(pool->ModifyData(batch, MdClassOf<VEC_PanelGroup>(), kPanelGroupItem, nullptr));
  if (groups != nullptr) {
    for (PanelGroup& group : groups->vec_pane_group) {
      if (std::strcmp(group.name, groups->hot_pane) != 0) continue;
      const int selected = tab->GetCurSel();
      // The index is applied to the hot group, whose strip is the one shown. A negative selection
      // is ruled out before the cast, which would make it huge.
      if (selected >= 0 && static_cast<size_t>(selected) < group.vec_tab.size())
        base::CopyToField(group.hot_tab, group.vec_tab[static_cast<size_t>(selected)].name);
      break;
    }
  }
  // Runs even when no groups came back, so that the batch opened above is closed on that path too.
  pool->EndUpdate(batch);
}
