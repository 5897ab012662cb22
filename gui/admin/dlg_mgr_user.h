#pragma once
// The users page (dialog 17, form 133): the set's users in a list, a form
// to add, change or delete one, and the role tree and data-profile list
// that set the form's role and data profile. Changes go to the
// administration object; a user who is not an administrator sees empty
// lists and no changing button enabled. A stored password is never shown:
// the password edits start empty, and 修改 with none typed keeps it.

#include <vector>

#include "gui/controls/lists/data_list_ctrl.h"
#include "gui/controls/lists/styled_tree_ctrl.h"
#include "gui/zel_gui_dis_func/pages/edit_buttons_page.h"
#include "md/accounting_dto.h"
#include "ui/controls/ui_combo_box.h"

class CGuiDataPool;

class CDlgMgrUser : public CEditButtonsPage {
 public:
  explicit CDlgMgrUser(ui::CUiWindow* parent);
  ~CDlgMgrUser() override;

  const char* GetDlgClassName() const override { return "CDlgMgrUser"; }
  int GetDlgId() const override { return 17; }

  // The form into `user` (its other fields left as they are): name, login
  // name, the typed password, the role and data-profile texts, the comment.
  void ReadForm(UserInfo* user);

  const UserInfo& GetCurrentUser() const { return user_; }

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
  // Makes the user of list row `row` current and shows it in the form.
  void PickUser(int row);
  // The current user record in the form (the password edits emptied).
  void ShowUser();
  // The users, the role tree and the data profiles again.
  void RefreshLists();
  void RefreshUsers();
  void RefreshProfiles();

  UserInfo user_;
  std::vector<DataProfile> profiles_;
  CDataListCtrl m_ListUser;
  CDataListCtrl m_ListDataProfile;
  CStyledTreeCtrl m_TreeRole;
  ui::CUiComboBox m_ComboGender;
  CGuiDataPool* pool_ = nullptr;  // the pool the views subscribed to
};

// Catalogues form 133 and registers the class with the dialog factory.
void AddDlgMgrUser();
