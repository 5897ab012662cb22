#pragma once
// The dialog of the navigation bar (dialog 53, form 515): a placeholder
// static over the whole dialog that carries the accounting navigation
// panel, kept on the static's client area at every resize.

#include <memory>

#include "gui/kit/dlg_base.h"
#include "gui/nav/dlg_nav_accounting.h"
#include "ui/controls/ui_static.h"

class CDlgBarNav : public CDlgBase {
 public:
  explicit CDlgBarNav(ui::CUiWindow* parent = nullptr);
  ~CDlgBarNav() override;
  const char* GetDlgClassName() const override { return "CDlgBarNav"; }
  int GetDlgId() const override { return 53; }

  CDlgNavAccounting* accounting() { return accounting_.get(); }

 protected:
  void DoDataExchange(ui::CUiDdx& dx) override;
  bool OnInitDialog() override;
  void OnSize(int cx, int cy) override;
  void OnOK() override {}
  void OnCancel() override {}

 private:
  void PlaceAccounting();

  ui::CUiStatic m_Holder;
  std::unique_ptr<CDlgNavAccounting> accounting_;
};

// Catalogues form 515 and registers the class with the dialog factory.
void AddDlgBarNav();
