#pragma once
// The data profiles page (dialog 15, form 144): the set's data profiles in
// an owner-data list, and a form that creates one, optionally from a
// template profile. A user who is not an administrator sees an empty list
// and cannot create.

#include <vector>

#include "gui/controls/lists/data_list_ctrl.h"
#include "gui/kit/dlg_base.h"
#include "md/accounting_dto.h"
#include "ui/controls/ui_button.h"
#include "ui/controls/ui_combo_box.h"

class CDlgMgrProfile : public CDlgBase {
 public:
  explicit CDlgMgrProfile(ui::CUiWindow* parent);

  const char* GetDlgClassName() const override { return "CDlgMgrProfile"; }
  int GetDlgId() const override { return 15; }

  // Reads the profiles again; the list shows row i from element i.
  void RefreshList();
  const std::vector<DataProfile>& GetProfiles() const { return profiles_; }

 protected:
  void DoDataExchange(ui::CUiDdx& dx) override;
  bool OnInitDialog() override;
  bool OnCommand(int id, int code) override;
  bool OnNotify(int id, ui::UiNotify& notify) override;
  void OnOK() override {}
  void OnCancel() override {}

 private:
  void OnCreate();
  // Sorts the profiles by `column` (again: the other way), then redraws.
  void SortBy(int column);
  static void OnColumnClick(CDataListCtrl* list, int item, int column, void* notification);

  std::vector<DataProfile> profiles_;
  CDataListCtrl m_ListDataProfile;
  ui::CUiComboBox m_ComboTemplate;
  ui::CUiButton m_CheckTemplate;
  int sorted_column_ = -1;
  bool sorted_down_ = false;
};

// Catalogues form 144 and registers the class with the dialog factory.
void AddDlgMgrProfile();
