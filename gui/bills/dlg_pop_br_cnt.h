#pragma once
// The prompt for the number of bill records a list shows (dialog 28, form
// 503): an editable combo with the usual counts and a button that takes
// what was typed when it is a whole number from 0 to 10000, as its label
// says; anything else is refused with a box and the prompt stays open.

#include <cstdint>
#include <optional>
#include <string_view>

#include "gui/kit/dlg_base.h"
#include "ui/controls/ui_combo_box.h"

class CDlgPopBRCnt : public CDlgBase {
 public:
  // The most the prompt takes, as its label says.
  static constexpr int32_t kMaxCount = 10000;

  // `count` receives the number when the user presses 选择 on one the
  // prompt takes; it is left alone on Cancel. It must outlive the dialog.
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

// `text` read as a count the prompt takes: digits only (blanks around them
// ignored) making a number from 0 to CDlgPopBRCnt::kMaxCount; none for
// anything else.
std::optional<int32_t> ReadCountText(std::string_view text);

// Catalogues form 503 and registers the class with the dialog factory.
void AddDlgPopBRCnt();
