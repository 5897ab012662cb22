#pragma once
// The function navigation page (dialog 55, form 517), the tab "功能导航":
// a render window over the whole page that draws the format of
// rs_fmt_func_navigate with the sync indicators of "FmtRsFunctionNav" and
// leads to the program's main pages.
//
// States: built -> live (OnInitDialog: the window listens to the item and
// is drawn at once) -> gone (OnDestroy or the destructor: the window's
// listeners are removed).

#include "gui/kit/dlg_base.h"
#include "render/windows/render_wnd_script.h"

class CGuiDataPool;

class CDlgFunctionNav : public CDlgBase {
 public:
  explicit CDlgFunctionNav(ui::CUiWindow* parent = nullptr);
  ~CDlgFunctionNav() override;
  const char* GetDlgClassName() const override { return "CDlgFunctionNav"; }
  int GetDlgId() const override { return 55; }

  CRenderWndScript& page() { return m_Page; }

 protected:
  void DoDataExchange(ui::CUiDdx& dx) override;
  bool OnInitDialog() override;
  bool OnCommand(int id, int code) override;
  void OnDestroy() override;
  // A page: Enter and Esc never close it.
  void OnOK() override {}
  void OnCancel() override {}

 private:
  void StopListening();

  CRenderWndScript m_Page;
  CGuiDataPool* pool_ = nullptr;
};

// Catalogues form 517 and registers the class with the dialog factory.
void AddDlgFunctionNav();
