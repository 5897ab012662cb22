#pragma once
// The upgrade prompt (dialog 63, form 524): the running and the ready
// version, the change log of the newer versions and a link to the change
// log on the server. 执行更新 (and Enter) ends with OK, the user agreeing to
// update now; 下次再说 (and Esc) with Cancel.

#include "biz_fa_src/updater/zel_updater_hooks.h"
#include "gui/controls/buttons/hyper_link.h"
#include "gui/kit/dlg_base.h"

class CDlgPopUpdateMsg : public CDlgBase {
 public:
  // `message` is copied.
  CDlgPopUpdateMsg(const UpdateMessage& message, ui::CUiWindow* parent);

  const char* GetDlgClassName() const override { return "CDlgPopUpdateMsg"; }
  int GetDlgId() const override { return 63; }

 protected:
  void DoDataExchange(ui::CUiDdx& dx) override;
  bool OnInitDialog() override;
  bool OnCommand(int id, int code) override;

 private:
  UpdateMessage message_;
  CHyperLink m_LinkChangeLog;
};

// Catalogues form 524 and registers the class (with an empty message).
void AddDlgPopUpdateMsg();
