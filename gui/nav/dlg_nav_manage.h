#pragma once
// The management navigation panel (dialog 20, form 501): a tree of users
// and bill books for a logged-in user. A click on a keyed item opens its
// page as a tab of the group "nav_manage". Nothing in the client shows it.

#include <cstdint>

#include "gui/controls/lists/styled_tree_ctrl.h"
#include "gui/kit/dlg_base.h"

class CDlgNavManage : public CDlgBase {
 public:
  explicit CDlgNavManage(ui::CUiWindow* parent = nullptr);
  ~CDlgNavManage() override;
  const char* GetDlgClassName() const override { return "CDlgNavManage"; }
  int GetDlgId() const override { return 20; }

  // Opens the page of navigation key (kind, argument): the users' (-81)
  // and books' (-80) management pages and one user's page (3, user id). Any
  // other key, a bill book's (8) included, or a user who is gone opens
  // nothing.
  void OpenNavPage(int32_t kind, int32_t argument);

  CStyledTreeCtrl& tree() { return m_Tree; }

 protected:
  void DoDataExchange(ui::CUiDdx& dx) override;
  bool OnInitDialog() override;
  void OnSize(int cx, int cy) override;
  void OnOK() override {}
  void OnCancel() override {}
  bool OnNotify(int id, ui::UiNotify& notify) override;
  void OnDestroy() override;

 private:
  void OnTreeClick(const ui::UiNmTreeView& click);

  CStyledTreeCtrl m_Tree;
};

// Catalogues form 501 and registers the class with the dialog factory.
void AddDlgNavManage();
