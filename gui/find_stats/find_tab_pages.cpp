/*
 * Ties a tab page's list to the data pool and its OK and Cancel to the find.
 */
#include "gui/find_stats/find_tab_pages.h"

#include "biz_fa_src/pool/gui_data_pool.h"
#include "biz_fa_src/user/object/zel_user.h"
#include "gui/zel_gui_dis_func/lists/list_display.h"
#include "md/gui_src.h"

void SubscribeFindTabList(CDataListCtrl& list) {
  CGuiDataPool* pool = CZELUser::GetDataPool();
  if (pool == nullptr) return;
  // ListOwner(&list) is also the key UnsubscribeAll removes by, so both calls need the same list
  // object.
  pool->Subscribe(ListOwner(&list), &ApplyListCtrlInit, MdClassOf<ListCtrlInit>(), list.GetStateKey(), 1, 0);
}

void UnsubscribeFindTabList(CDataListCtrl& list) {
  if (CGuiDataPool* pool = CZELUser::GetDataPool()) pool->UnsubscribeAll(ListOwner(&list));
}

void PassCommandToFind(ui::CUiWindow& page, int command) {
  ui::CUiWindow* area = page.GetParent();
  ui::CUiWindow* find = area != nullptr ? area->GetParent() : nullptr;
  // Posted, so the page's handler returns before the find acts.
  if (find != nullptr) find->Post(ui::WM_COMMAND, ui::MakeWParam(command, ui::BN_CLICKED), 0);
}
