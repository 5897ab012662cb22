#pragma once
// The roles page (dialog 18, form 143): the set's roles as a tree under
// their parents, and a form to add, change or delete one. Changes go to the
// administration object; a user who is not an administrator sees an empty
// tree and no changing button enabled.

#include "gui/controls/combos/style_combo_box.h"
#include "gui/controls/lists/styled_tree_ctrl.h"
#include "gui/zel_gui_dis_func/pages/edit_buttons_page.h"
#include "md/accounting_dto.h"

class CGuiDataPool;

class CDlgMgrRole : public CEditButtonsPage {
 public:
  explicit CDlgMgrRole(ui::CUiWindow* parent);
  ~CDlgMgrRole() override;

  const char* GetDlgClassName() const override { return "CDlgMgrRole"; }
  int GetDlgId() const override { return 18; }

  // The form into `role`: the current role's id, name, comment and the
  // parent chosen in 1024.
  void ReadForm(RoleInfo* role);
  // Makes role `role_id` current and shows it; a role that no longer
  // exists leaves the form as it is.
  void ShowRole(int32_t role_id);
  // Turns the buttons on and off: 增加 while the logged-in user administers
  // the set; 修改 and 删除 besides only for the role shown, as far as its
  // entity flags allow.
  void UpdateButtons();

  const RoleInfo& GetCurrentRole() const { return role_; }

 protected:
  void DoDataExchange(ui::CUiDdx& dx) override;
  bool OnInitDialog() override;
  bool OnNotify(int id, ui::UiNotify& notify) override;
  void OnOK() override {}
  void OnCancel() override {}

 private:
  void OnAdd() override;
  void OnModify() override;
  void OnDelete() override;
  // The tree and the parent list again from the administration object.
  void RefreshRoles();
  // After a change: the roles again, the buttons for the current role.
  void ShowChange();

  RoleInfo role_;
  CStyleComboBox m_ComboParent;
  CStyledTreeCtrl m_TreeRole;
  CGuiDataPool* pool_ = nullptr;  // the pool the tree subscribed to
};

// Catalogues form 143 and registers the class with the dialog factory.
void AddDlgMgrRole();
