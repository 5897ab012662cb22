#pragma once
// The prompt for the number of bill records a list shows (dialog 28, form
// 503): an editable combo with the usual counts and a button that takes
// what was typed. It checks no range; the caller does.

#include <cstdint>

#include "gui/kit/dlg_base.h"
#include "ui/controls/ui_combo_box.h"

class CDlgPopBRCnt : public CDlgBase {
 public:
  // `count` receives the number when the user presses 选择; it is left
  // alone on Cancel. It must outlive the dialog.
  CDlgPopBRCnt(int32_t* count, ui::CUiWindow* parent);

  const char* GetDlgClassName() const override { return "CDlgPopBRCnt"; }
  int GetDlgId() const override { return 28; }

 protected:
  void DoDataExchange(ui::CUiDdx& dx) override;
  bool OnInitDialog() override;
  void OnOK() override;

 private:
  int32_t* count_;
  ui::CUiComboBox m_ComboCount;
};

// Reads `text` as atoi does (leading blanks, a sign, then digits up to the
// first other character; no digits give 0), except that a number past the
// int32_t range gives INT32_MAX or INT32_MIN instead of wrapping, so the
// caller's range check refuses it.
int32_t ParseCountText(const char* text);

// Catalogues form 503 and registers the class with the dialog factory.
void AddDlgPopBRCnt();
