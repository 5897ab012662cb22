#pragma once
// The accounting navigation panel (dialog 19, form 141) of the navigation
// bar: the open bill book's combo over a tree of functions and records.
// A click on a keyed tree item, or a key posted with PostNavAction, opens
// its page as a tab of the group "nav_accounting" (or, for the transfer
// key, runs the transfer dialog).

#include <cstdint>

#include "gui/controls/combos/style_combo_box.h"
#include "gui/controls/lists/styled_tree_ctrl.h"
#include "gui/kit/dlg_base.h"
#include "ui/controls/ui_static.h"

class CDlgNavAccounting : public CDlgBase {
 public:
  // The newest panel becomes the one PostNavAction posts to.
  explicit CDlgNavAccounting(ui::CUiWindow* parent = nullptr);
  ~CDlgNavAccounting() override;
  const char* GetDlgClassName() const override { return "CDlgNavAccounting"; }
  int GetDlgId() const override { return 19; }

  // Opens the page of navigation key (kind, argument); a key without a page
  // or whose record is gone changes nothing.
  void OpenNavPage(int32_t kind, int32_t argument);

  CStyledTreeCtrl& tree() { return m_Tree; }
  CStyleComboBox& book_combo() { return m_ComboBillBook; }

 protected:
  void DoDataExchange(ui::CUiDdx& dx) override;
  bool OnInitDialog() override;
  void OnOK() override {}
  void OnCancel() override {}
  void OnTimer(uintptr_t id) override;
  bool OnNotify(int id, ui::UiNotify& notify) override;
  bool OnCommand(int id, int code) override;
  void OnDestroy() override;

 private:
  void OnTreeClick(const ui::UiNmTreeView& click);
  // A book chosen in the combo: "新增账本..." (the last item) runs the
  // new-book dialog; another book is opened after a confirmation.
  void OnBillBookChanged();
  // Puts the combo back on the open book.
  void SelectOpenBillBook();

  CStyleComboBox m_ComboBillBook;
  CStyledTreeCtrl m_Tree;
};

// Remembers (kind, argument), replacing a key posted before, and opens it
// from the panel's 0 ms timer once the message loop runs; a key not in the
// tree then (before a login, say) is dropped. Nothing without a panel.
void PostNavAction(int32_t kind, int32_t argument);

// Catalogues form 141 and registers the class with the dialog factory.
void AddDlgNavAccounting();
