#pragma once
// The statistics tip of the bill lists (dialog 32, form 167): a caption-less
// pop-up with a 1-pixel RGB(255,0,255) border on RGB(255,255,225), a list
// of figures (or, in its place, a text saying what was not found) and the
// link 重构 to the rebuild window. One modeless instance is made hidden on
// first use (GetGuiManager()->GetStatPopupDlg()); the bill lists' hover tip
// callback moves, fills and shows it. Enter and Escape never close it.
// Destroying its window deletes the object.

#include "gui/controls/buttons/hyper_link.h"
#include "gui/controls/lists/data_list_ctrl.h"
#include "gui/kit/dlg_base.h"
#include "gui/zel_gui_dis_func/lists/stat_popup_tip.h"
#include "ui/controls/ui_edit.h"

// The tip's colours.
constexpr ui::COLORREF kTipBackground = ui::RGB(255, 255, 225);
constexpr ui::COLORREF kTipBorder = ui::RGB(255, 0, 255);

class CDlgPopTip : public CDlgBase, public IStatPopupTip {
 public:
  explicit CDlgPopTip(ui::CUiWindow* parent);

  const char* GetDlgClassName() const override { return "CDlgPopTip"; }
  int GetDlgId() const override { return 32; }

  // Empties the list (rows and colour entries), writes the text into the
  // edit, lays the edit over the list's rectangle, shows it and hides the
  // list.
  void ShowNotFound(int category, const char* keyword) override;

  // The word of `category` in the not-found text.
  static const char* CategoryWord(int category);

 protected:
  void DoDataExchange(ui::CUiDdx& dx) override;
  bool OnInitDialog() override;
  void OnOK() override {}
  void OnCancel() override {}
  bool OnCommand(int id, int code) override;
  void OnSize(int cx, int cy) override;
  bool OnEraseBkgnd(ui::CUiDC& dc) override;
  bool OnCtlColor(ui::CUiDC& dc, ui::CUiWindow& control, int kind, ui::COLORREF* background) override;
  void PostNcDestroy() override { delete this; }

 private:
  // The list fills the client area inset by 1 pixel, above the link's row.
  void PlaceList(int cx, int cy);

  CDataListCtrl m_ListPop;
  ui::CUiEdit m_EditNotFound;
  CHyperLink m_LinkRebuild;
};

// Catalogues form 167 and registers the class with the dialog factory.
void AddDlgPopTip();
