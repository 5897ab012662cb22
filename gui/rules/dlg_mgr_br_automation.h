#pragma once
// The page of automatic bill rules (dialog 3, form 176): the rules of the
// open bill book in list 1206, with new, edit, delete and the field
// selector on its context menu (menu 401). The page lives as long as the
// main window; it removes its listeners when it is destroyed.

#include <vector>

#include "gui/controls/lists/data_list_ctrl.h"
#include "gui/kit/dlg_base.h"
#include "md/accounting_dto.h"
#include "ui/controls/ui_menu.h"

// The editor of one rule (CDlgPopBRAutomation), opened by id.
constexpr int kDlgPopBRAutomation = 27;

// Menu 401 and its commands.
constexpr int kMenuRuleList = 401;
constexpr int kCmdRuleNew = 32775;
constexpr int kCmdRuleEdit = 32776;
constexpr int kCmdRuleDelete = 32771;
constexpr int kCmdRuleFieldSel = 32774;

const ui::UiMenuDef& RuleListMenu();

class CDlgMgrBRAutomation : public CDlgBase {
 public:
  CDlgMgrBRAutomation();
  ~CDlgMgrBRAutomation() override;

  const char* GetDlgClassName() const override { return "CDlgMgrBRAutomation"; }
  int GetDlgId() const override { return 3; }

  CDataListCtrl& List() { return m_ListBRAutomation; }

  // NM_RCLICK: menu 401 at the cursor; 修改 and 删除 greyed without a
  // selected row.
  void OnListRClick();
  // 新增: the editor for a new rule.
  void OnNewRule();
  // 修改 (and a double click): the editor for the rule of the first
  // selected row.
  void OnEditRule();
  // 删除: deletes the rule of the first selected row without asking; a
  // refusal shows its result text.
  void OnDeleteRule();
  // 字段选择器: shows the chosen columns on this list only, not stored.
  void OnFieldSelector();

 protected:
  void DoDataExchange(ui::CUiDdx& dx) override;
  bool OnInitDialog() override;
  // Enter and Escape do not close a page.
  void OnOK() override {}
  void OnCancel() override {}
  bool OnNotify(int id, ui::UiNotify& notify) override;
  bool OnCommand(int id, int code) override;

 private:
  // The rules the list shows, as the pool holds them; null before they exist.
  const std::vector<BRAutomation>* Rules();
  // The rule of the first selected row, found by its id (a refill moves
  // rules between rows); null when no row is selected.
  const BRAutomation* FirstSelectedRule();
  // Runs the editor for `rule` (null: a new one); a rule it stored marks
  // its row.
  void RunEditor(const BRAutomation* rule);

  CDataListCtrl m_ListBRAutomation;
};

// Catalogues form 176 and registers the class with the dialog factory.
void AddDlgMgrBRAutomation();
