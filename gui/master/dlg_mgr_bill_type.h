#pragma once
// The category page (dialog 13, form 136): the income or the expense
// categories (one kind a page, given before the window exists) in a tree
// under a form that follows the tree's selection through the page's own
// view item. The buttons add, change, delete and move categories among
// their siblings; the parent is picked in a drop-down tree. A double click
// asks for the category's bill page.

#include <cstdint>

#include "gui/master/tree_record_page.h"
#include "gui/zel_gui_dis_func/pages/panel_page.h"
#include "md/accounting_dto.h"
#include "ui/controls/ui_combo_box.h"

// The category kinds.
constexpr int32_t kIncomeCategories = 64;
constexpr int32_t kExpenseCategories = 65;

class CDlgMgrBillType : public CTreeRecordPage<CategoryPageKind>, public IPanelPage {
 public:
  CDlgMgrBillType(int32_t kind, ui::CUiWindow* parent);

  const char* GetDlgClassName() const override { return "CDlgMgrBillType"; }
  int GetDlgId() const override { return 13; }

  // The page factory's way of giving the kind (64 or 65) before Create; it
  // names the view: "CDlgMgrBillType_income" or "CDlgMgrBillType_expense".
  void SetEntity(int32_t id, const char* name) override;

  int32_t kind() const { return kind_; }

  // Rebuilds the parent picker for the record's type, the page's kind for a
  // record of neither kind (nothing when it is built for that type already). Works on a copy of the category list.
  void BuildTree(const View_MgrBillType& view);

 protected:
  void DoDataExchange(ui::CUiDdx& dx) override;
  bool OnInitDialog() override;
  GuiDisplayFn TreeFiller() const override;
  // The parent picker and the type.
  bool ShowFields(const View_MgrBillType& view) override;
  void ReadFields(View_MgrBillType* view) override;
  bool OnFieldCommand(int id, int code) override;

 private:
  void OnTypeChange();

  int32_t kind_;
  ui::CUiComboBox m_ComboType;
};

// Catalogues form 136 and registers the class with the dialog factory
// (kind 65 until the page factory gives another).
void AddDlgMgrBillType();
