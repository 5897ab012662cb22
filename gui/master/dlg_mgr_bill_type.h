#pragma once
// The category page (dialog 13, form 136): the income or the expense
// categories (one kind a page, given before the window exists) in a tree
// under a form that follows the tree's selection through the page's own
// view item. The buttons add, change, delete and move categories among
// their siblings; the parent is picked in a drop-down tree. A double click
// asks for the category's bill page.

#include <cstdint>
#include <string>

#include "gui/controls/check_combo_box.h"
#include "gui/controls/color_palette_button.h"
#include "gui/controls/gdip_button.h"
#include "gui/controls/styled_tree_ctrl.h"
#include "gui/kit/dlg_base.h"
#include "gui/zel_gui_dis_func/panel_page.h"
#include "gui/zel_gui_dis_func/view_change_sink.h"
#include "md/accounting_dto.h"
#include "ui/ui_button.h"
#include "ui/ui_combo_box.h"
#include "ui/ui_edit.h"

class CGuiDataPool;

// The category kinds.
constexpr int32_t kIncomeCategories = 64;
constexpr int32_t kExpenseCategories = 65;

class CDlgMgrBillType : public CDlgBase, public IViewChangeSink, public IPanelPage {
 public:
  CDlgMgrBillType(int32_t kind, ui::CUiWindow* parent);
  ~CDlgMgrBillType() override;

  const char* GetDlgClassName() const override { return "CDlgMgrBillType"; }
  int GetDlgId() const override { return 13; }

  // The page factory's way of giving the kind (64 or 65) before Create.
  void SetEntity(int32_t id, const char* name) override;

  int32_t kind() const { return kind_; }
  // "CDlgMgrBillType_income" or "CDlgMgrBillType_expense".
  const std::string& view_name() const { return view_name_; }
  CStyledTreeCtrl& tree() { return m_Tree; }
  CCheckComboBox& parent_picker() { return m_ComboParent; }

  // The form refill: parent picker, type, texts, colour, arrows, buttons.
  void OnViewChanged(const void* data) override;
  // The form into a zeroed view.
  void ReadForm(View_MgrBillType* view);
  // Rebuilds the parent picker for the record's type (nothing when it is
  // built for that type already). Works on a copy of the category list.
  void BuildTree(const View_MgrBillType& view);

 protected:
  void DoDataExchange(ui::CUiDdx& dx) override;
  bool OnInitDialog() override;
  bool OnCommand(int id, int code) override;
  bool OnNotify(int id, ui::UiNotify& notify) override;
  void OnOK() override {}
  void OnCancel() override {}

 private:
  void OnAdd();
  void OnModify();
  void OnDelete();
  void OnShift(int16_t offset);
  void OnTypeChange();
  void OnSelChanged(const ui::UiNmTreeView& change);
  // The page's view item in the pool; null before it exists.
  const View_MgrBillType* StoredView() const;
  void Publish(const View_MgrBillType& view);

  int32_t kind_;
  std::string view_name_;
  CGuiDataPool* pool_ = nullptr;  // the pool the page subscribed to
  ui::CUiEdit m_EditName;
  ui::CUiComboBox m_ComboType;
  CColorPaletteButton m_BtnColor;
  ui::CUiButton m_CheckParent;
  CCheckComboBox m_ComboParent;
  CGdipButton m_BtnUp;
  CGdipButton m_BtnDown;
  CStyledTreeCtrl m_Tree;
};

// Catalogues form 136 and registers the class with the dialog factory
// (kind 65 until the page factory gives another).
void AddDlgMgrBillType();
