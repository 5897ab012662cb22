#pragma once
// The pop-up that would add a diary entry (dialog 24, form 157): time,
// subject, weather, mood and text. Nothing stores an entry yet; OK (完成)
// and Cancel close it.

#include "gui/kit/dlg_base.h"
#include "ui/controls/ui_combo_box.h"
#include "ui/controls/ui_edit.h"
#include "ui/controls/ui_static.h"

class CDlgPopAddDiary : public CDlgBase {
 public:
  explicit CDlgPopAddDiary(ui::CUiWindow* parent);

  const char* GetDlgClassName() const override { return "CDlgPopAddDiary"; }
  int GetDlgId() const override { return 24; }

 protected:
  void DoDataExchange(ui::CUiDdx& dx) override;

 private:
  ui::CUiStatic m_LabelTime;
  ui::CUiEdit m_EditWeather;
  ui::CUiEdit m_EditSubject;
  ui::CUiEdit m_EditContent;
  ui::CUiComboBox m_ComboMood;
};

// Catalogues form 157 and registers the class with the dialog factory.
void AddDlgPopAddDiary();
