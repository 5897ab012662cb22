#pragma once
// Test-only: the list page of the gui tests with its list's rows and
// layout kept in a data pool, as a page that shows a virtual list has them:
// the list listens to its items (as IGuiListOwner, the face the data
// dispatcher reads) and the tests write the items in batches. The row
// listener here only sets the row count.

#include <string>
#include <vector>

#include "biz_fa_src/pool/gui_data_pool.h"
#include "gui/testing/list_test_page.h"
#include "md/gui_src.h"
#include "metadata/gui_src_list_defs.h"

namespace dis_func_test {

// Notifications the listeners below got.
inline int g_row_refills = 0;
inline int g_layout_applies = 0;

inline CDataListCtrl* ListOf(GuiDataListener* listener) {
  return static_cast<CDataListCtrl*>(static_cast<IGuiListOwner*>(listener->owner));
}

// Sets the list's row count from the item's record vector `Rows`.
template <class Vec, auto Rows>
void SetRowCount(GuiDataListener* listener, const MdClassDef*, void* data) {
  ++g_row_refills;
  ListOf(listener)->SetItemCount(static_cast<int>((static_cast<Vec*>(data)->*Rows).size()));
}

// Shows the layout's visible columns (what the page's layout listener does
// with them).
inline void CountLayoutApply(GuiDataListener* listener, const MdClassDef*, void* data) {
  ++g_layout_applies;
  ListOf(listener)->ApplyColumnNames(static_cast<ListCtrlInit*>(data)->vec_visible_col);
}

class CPoolListPage {
 public:
  explicit CPoolListPage(CGuiDataPool* pool) : pool_(pool) {
    g_row_refills = 0;
    g_layout_applies = 0;
  }
  ~CPoolListPage() {
    pool_->UnsubscribeAll(Owner());
    page.DestroyWindow();
  }
  CPoolListPage(const CPoolListPage&) = delete;
  CPoolListPage& operator=(const CPoolListPage&) = delete;

  void* Owner() { return static_cast<IGuiListOwner*>(&page.list); }
  CDataListCtrl& list() { return page.list; }
  const char* Key() { return page.list.GetStateKey(); }

  // Makes the page and shows the columns of `layout` in its visible order,
  // with its display and column-click callbacks; the layout becomes the
  // list's ListCtrlInit item.
  void Show(const ListCtrlInit& layout) {
    page.Create(nullptr);
    page.list.SetColumns(layout.vec_col.data(), static_cast<int>(layout.vec_col.size()));
    page.list.SetDispInfoCallback(layout.func_disp_info);
    page.list.SetColumnClickCallback(layout.func_colum_click);
    page.list.ApplyColumnNames(layout.vec_visible_col);
    pool_->Subscribe(Owner(), &CountLayoutApply, MdClassOf<ListCtrlInit>(), Key(), 0, 0);
    const int32_t batch = pool_->BeginUpdate();
    *static_cast<ListCtrlInit*>(pool_->ModifyData(batch, MdClassOf<ListCtrlInit>(), Key(), nullptr)) = layout;
    pool_->EndUpdate(batch);
    g_layout_applies = 0;
  }

  // The default layout of list type `type` named after the list, with
  // `disp` and `click` as its callbacks.
  ListCtrlInit DefaultLayout(int type, ListDispInfoFn disp, ListColumnClickFn click = nullptr) {
    ListCtrlInit layout;
    metadata::DefaultListCtrlInit(type, Key(), &layout);
    layout.func_disp_info = disp;
    layout.func_colum_click = click;
    return layout;
  }

  // Makes the list listen to (Vec, its key) and writes `rows` into the
  // item's vector `Rows` in one batch.
  template <class Vec, auto Rows, class Row>
  Vec* Publish(const std::vector<Row>& rows) {
    pool_->Subscribe(Owner(), &SetRowCount<Vec, Rows>, MdClassOf<Vec>(), Key(), 0, 0);
    const int32_t batch = pool_->BeginUpdate();
    auto* item = static_cast<Vec*>(pool_->ModifyData(batch, MdClassOf<Vec>(), Key(), nullptr));
    item->*Rows = rows;
    pool_->EndUpdate(batch);
    return item;
  }

  // Makes the list listen to (Vec, its key) with the fetch flag: the
  // pool's provider fills the item.
  template <class Vec, auto Rows>
  Vec* Fetch() {
    pool_->Subscribe(Owner(), &SetRowCount<Vec, Rows>, MdClassOf<Vec>(), Key(), 1, 0);
    return static_cast<Vec*>(pool_->GetData(MdClassOf<Vec>(), Key()));
  }

  // The cells of header position `pos`, top down, as the list shows them.
  std::vector<std::string> Column(int pos) {
    std::vector<std::string> texts;
    for (int row = 0; row < page.list.GetItemCount(); ++row) texts.push_back(page.list.GetItemText(row, pos));
    return texts;
  }

  gui_test::CListTestPage page;

 private:
  CGuiDataPool* pool_;
};

}  // namespace dis_func_test
