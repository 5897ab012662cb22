#pragma once
// The accounts page (dialog 10, form 134): a form for one account (owner,
// type, name, initial amount, colour, comment) above the list of the set's
// accounts, following the pool item "View_MgrAccountingAccount" (see
// record_page.h). 有误? 重算资金! recomputes the balances.

#include <cstdint>
#include <string>

#include "gui/controls/combos/style_combo_box.h"
#include "gui/master/record_page.h"

class CDlgMgrAccountingAccount : public CRecordPage<AccountPageKind> {
 public:
  explicit CDlgMgrAccountingAccount(ui::CUiWindow* parent);
  // Leaves the pool's items of the combo boxes.
  ~CDlgMgrAccountingAccount() override;

  const char* GetDlgClassName() const override { return "CDlgMgrAccountingAccount"; }
  int GetDlgId() const override { return 10; }

  // The page's timer that enables 有误? 重算资金! again.
  static constexpr uintptr_t kFixTimer = 1;

 protected:
  void DoDataExchange(ui::CUiDdx& dx) override;
  bool OnInitDialog() override;
  bool OnCommand(int id, int code) override;
  void OnTimer(uintptr_t id) override;
  void SubscribeFields(CGuiDataPool& pool) override;
  void ShowFields(const View_MgrAccountingAccount& view) override;
  void ReadFields(View_MgrAccountingAccount* view) override;
  // The initial amount is an amount, or a box says what is wrong with it.
  bool FieldsAccepted() override;

 private:
  void OnFixBalance();
  void OnTypePicked();

  CStyleComboBox m_ComboPerson;
  CStyleComboBox m_ComboType;

  std::string chosen_type_;  // the type selected before "新增类别..."
};

// Catalogues form 134 and registers the class with the dialog factory.
void AddDlgMgrAccountingAccount();
