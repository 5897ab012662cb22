#pragma once
// Test-only: a small page holding one CDataListCtrl (item 1041, 300 x 200,
// row height 23) that records what reaches the page from the list.

#include <string>
#include <vector>

#include "gui/controls/lists/data_list_ctrl.h"
#include "ui/dialogs/ui_dialog.h"

namespace gui_test {

constexpr int kListPageForm = 9301;
constexpr int kListId = 1041;

// Counts the list's refit timer runs.
class CCountingList : public CDataListCtrl {
 public:
  using CDataListCtrl::CDataListCtrl;
  int refits = 0;

 protected:
  void OnTimer(uintptr_t id) override {
    if (id == 0) ++refits;
    CDataListCtrl::OnTimer(id);
  }
};

class CListTestPage : public ui::CUiDialog {
 public:
  CListTestPage() : ui::CUiDialog(kListPageForm, nullptr), list("CListTestPage::m_List", 23, 1) {
    ui::UiForm form{kListPageForm, "list", 420, 300};
    form.items = {{kListId, ui::UiItemKind::kListView, "", {8, 8, 308, 208}, ui::WS_VISIBLE | ui::WS_TABSTOP}};
    ui::UiFormCatalog::Add(form);
  }

  CCountingList list;
  std::vector<int> codes;  // notifications the page got from the list
  int drawn_items = 0;

 protected:
  void DoDataExchange(ui::CUiDdx& dx) override { dx.Bind(kListId, list); }
  bool OnNotify(int, ui::UiNotify& notify) override {
    codes.push_back(notify.code);
    return false;
  }
  void OnDrawItem(int, ui::UiDrawItem&) override { ++drawn_items; }
};

// Column definitions with `captions`, index = position, and `rates`.
inline std::vector<ListColumn_Ex> MakeColumns(const std::vector<std::string>& captions,
                                              const std::vector<int>& rates = {}) {
  std::vector<ListColumn_Ex> columns(captions.size());
  for (size_t i = 0; i < captions.size(); ++i) {
    ListColumn& c = columns[i].lc;
    c.index = static_cast<int32_t>(i);
    captions[i].copy(c.caption, sizeof c.caption - 1);
    c.width = 80;
    c.width_rate = i < rates.size() ? rates[i] : 1;
  }
  return columns;
}

}  // namespace gui_test
