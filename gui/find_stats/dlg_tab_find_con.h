#pragma once
// What the find's two condition tabs share: a field button (字段▼, no
// handler), a field edit, a comparison combo, a value edit, 添加到列表 (no
// action) and the list of the conditions, one row per condition, added
// where the list has none and never removed. The include tab shows the
// conditions found records must meet, the exclude tab those that exclude
// a record.

#include <vector>

#include "gui/controls/lists/data_list_ctrl.h"
#include "gui/kit/dlg_base.h"

struct FindCondition;
struct View_ComplexFind;

// The form of one condition tab.
struct FindConTabForm {
  int form_id;
  int combo_id;  // the comparison combo
  int list_id;   // the conditions
  const char* state_key;
  std::vector<FindCondition> View_ComplexFind::*conditions;  // the rows shown
};

class CDlgTabFindCon : public CDlgBase {
 public:
  explicit CDlgTabFindCon(const FindConTabForm& form);
  ~CDlgTabFindCon() override;

  // Shows the tab's conditions of `view` (columns 对象, 字段, 比较函数 as
  // a decimal number, 值); an empty vector leaves the list as it is.
  void SetView(const View_ComplexFind& view);

 protected:
  void DoDataExchange(ui::CUiDdx& dx) override;
  bool OnInitDialog() override;
  void OnDestroy() override;
  // Enter and Esc act on the find, not on the page.
  void OnOK() override;
  void OnCancel() override;

 private:
  void ShowCondition(int row, const FindCondition& condition);

  const FindConTabForm& form_;
  CDataListCtrl list_;
  std::vector<LayoutControl> controls_;  // the form's anchor table
};

// Catalogues a condition tab's form.
void AddFindConTabForm(const FindConTabForm& form);
