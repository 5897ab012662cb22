#pragma once
// The editor of one automatic rule (dialog 27, form 506, "自动记账设置"):
// the rule's form above three tab pages (schedules, excluded spans,
// occurrence points). Its edit state is the pool item
// "View_PopBRAutomation"; every change is written there in one batch and
// shown again from there (OnViewChanged). Nothing reaches a table until
// 新增, 修改 or 立刻执行！ is pressed. It opens at its form's size, wider
// where the book's name needs it, and is never made smaller than that.

#include <array>

#include "base/text/amount_text.h"
#include "gui/controls/combos/check_combo_box.h"
#include "gui/controls/palette/color_palette_button.h"
#include "gui/kit/dlg_base.h"
#include "gui/rules/bra_editor_launch.h"
#include "gui/rules/bra_pages.h"
#include "gui/rules/dlg_tab_bra_exclude_time.h"
#include "gui/rules/dlg_tab_bra_point.h"
#include "gui/rules/dlg_tab_bra_work_time.h"
#include "gui/zel_gui_dis_func/lists/view_change_sink.h"
#include "ui/controls/ui_button.h"
#include "ui/controls/ui_combo_box.h"
#include "ui/controls/ui_tab_ctrl.h"

class CDlgPopBRAutomation : public CDlgBase, public IRuleEditor, public IBraEditor, public IViewChangeSink {
 public:
  // Edits a copy of `rule`, or a new rule when it is null.
  CDlgPopBRAutomation(const BRAutomation* rule, ui::CUiWindow* parent);
  ~CDlgPopBRAutomation() override;

  const char* GetDlgClassName() const override { return "CDlgPopBRAutomation"; }
  int GetDlgId() const override { return 27; }

  int RunForRule(const BRAutomation* rule) override;
  View_PopBRAutomation CollectView() override;
  void WriteView(const View_PopBRAutomation& view) override;
  const View_PopBRAutomation* CurrentView() override;
  void OnViewChanged(const void* data) override;

  CDlgTabBraWorkTime& WorkPage() { return work_page_; }
  CDlgTabBraExcludeTime& ExcludePage() { return exclude_page_; }
  CDlgTabBraPoint& PointPage() { return point_page_; }

 protected:
  void DoDataExchange(ui::CUiDdx& dx) override;
  bool OnInitDialog() override;
  void OnOK() override { Close(ui::IDOK); }
  void OnCancel() override { Close(ui::IDCANCEL); }
  bool OnCommand(int id, int code) override;
  bool OnNotify(int id, ui::UiNotify& notify) override;

 private:
  void PlacePages();
  void ShowRule(const BRAutomation& rule);
  // Makes the category picker show the income (64) or expense (65) tree.
  void SwitchBillType(int32_t bt_type);
  void OnTabChanged();
  // 新增 (add) or 修改: stores the collected rule and closes on success.
  void StoreRule(bool add);
  void ExecuteNow();
  // The amount field read as an amount (a leading minus taken: the kind
  // gives the sign).
  base::AmountText TypedAmount();
  // Whether collected `rule` may be sent: the name field holds a name, it
  // names a project and a category (a new rule starts without them), and the
  // amount field holds an amount other than 0. Otherwise a box says what to
  // change.
  bool CheckForm(const BRAutomation& rule);
  void Unsubscribe();
  void Close(int code);

  BRAutomation rule_{};
  CDlgTabBraWorkTime work_page_;
  CDlgTabBraExcludeTime exclude_page_;
  CDlgTabBraPoint point_page_;
  std::array<CDlgBase*, 3> pages_{};
  std::array<IBraTabPage*, 3> page_contracts_{};
  bool subscribed_ = false;
  bool amount_shown_ = false;  // the amount field was filled from the state once

  ui::CUiComboBox m_ComboPerson;
  ui::CUiComboBox m_ComboAccount;
  CCheckComboBox m_ComboProject;
  CCheckComboBox m_ComboBillType;
  ui::CUiButton m_RadioIncome;
  ui::CUiButton m_RadioExpense;
  CColorPaletteButton m_BtnColor;
  ui::CUiTabCtrl m_Tab;
};

// Catalogues form 506 and registers the class with the dialog factory.
void AddDlgPopBRAutomation();
