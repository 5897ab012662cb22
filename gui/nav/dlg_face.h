#pragma once
// The start page (dialog 56, form 518) that the client view shows until the
// first page group exists: the render script "./rs/face.rs" over the whole
// page, whose hot elements lead to the login and the registration.

#include "gui/kit/dlg_base.h"
#include "render/windows/render_wnd_script.h"

class CDlgFace : public CDlgBase {
 public:
  explicit CDlgFace(ui::CUiWindow* parent = nullptr);
  ~CDlgFace() override;
  const char* GetDlgClassName() const override { return "CDlgFace"; }
  int GetDlgId() const override { return 56; }

  CRenderWndScript& face() { return m_Face; }

 protected:
  void DoDataExchange(ui::CUiDdx& dx) override;
  bool OnInitDialog() override;
  bool OnCommand(int id, int code) override;
  // A page: Enter and Esc never close it.
  void OnOK() override {}
  void OnCancel() override {}

 private:
  // Compiles "./rs/face.rs" again and lays it out.
  void LoadFace();

  CRenderWndScript m_Face;
};

// Catalogues form 518 and registers the class with the dialog factory.
void AddDlgFace();
