/*
 * Shows a small tip that holds either a list of figures or, in the same place, a text saying what
 * was not found. PlaceList sizes the list when the dialog opens and on each resize, and
 * ShowNotFound lays the edit over the rectangle it finds there. OnEraseBkgnd and OnCtlColor use
 * the same background colour, so the controls blend into the tip. A click on the link arrives in
 * OnCommand, which runs the rebuild window on top.
 */
#include "gui/find_stats/dlg_pop_tip.h"

#include <cstdio>
#include <string>

#include "base/text/fixed_field.h"
#include "gui/find_stats/dlg_pop_rebuild_dl.h"
#include "gui/kit/dialog_factory.h"
#include "ui/drawing/ui_dc.h"
#include "ui/windows/ui_form.h"

namespace {

constexpr int kFormId = 167;
constexpr int kListPop = 1070;
constexpr int kEditNotFound = 1199;
constexpr int kLinkRebuild = 1181;
constexpr int kWidth = 240;
constexpr int kHeight = 120;
// The list's bottom stays this far above the link's height from the bottom.
constexpr int kLinkGap = 10;

ListColumn_Ex TipColumn(int index, const char* name, int format, int rate) {
  ListColumn_Ex column{};
  column.lc.index = index;
  base::CopyToField(column.lc.name, name);
  column.lc.format = format;
  column.lc.width = 80;
  column.lc.width_rate = rate;
  column.lc.min_width = 80;
  return column;
}

}  // namespace

CDlgPopTip::CDlgPopTip(ui::CUiWindow* parent) : CDlgBase(kFormId, parent), m_ListPop("CDlgPopTip::m_ListPop", 23, 13) {}

const char* CDlgPopTip::CategoryWord(int category) {
  static constexpr const char* kWords[] = {"账本",     "账户",     "人员",       "项目",         "科目",
                                           "按日统计", "按月统计", "按季度统计", "按半年度统计", "按年统计"};
  // The bound repeats the length of kWords, so it has to change with the table. Category 9 gives
  // the last word, while -1 and 10 give the fallback.
  return category >= 0 && category < 10 ? kWords[category] : "未知类别";
}

void CDlgPopTip::DoDataExchange(ui::CUiDdx& dx) {
  dx.Bind(kListPop, m_ListPop);
  dx.Bind(kEditNotFound, m_EditNotFound);
  dx.Bind(kLinkRebuild, m_LinkRebuild);
}

bool CDlgPopTip::OnInitDialog() {
  CDlgBase::OnInitDialog();
  m_ListPop.SetExtendedStyle(m_ListPop.GetExtendedStyle() | ui::LVS_EX_FULLROWSELECT);
  m_ListPop.SetAutoRange(true);
  m_ListPop.SetRowColors(kTipBackground, kTipBackground);
  const ListColumn_Ex columns[] = {TipColumn(0, "caption", ui::LVCFMT_LEFT, 36),
                                   TipColumn(1, "data", ui::LVCFMT_RIGHT, 64)};
  m_ListPop.SetColumns(columns, 2);
  m_LinkRebuild.SetOpenOnClick(false);
  m_LinkRebuild.SetBkColor(kTipBackground);
  const ui::UiRect client = GetClientRect();
  // An OnSize that comes before the controls exist leaves the list unplaced, so it is placed once
  // more here.
  PlaceList(client.Width(), client.Height());
  return true;
}

void CDlgPopTip::ShowNotFound(int category, const char* keyword) {
  m_ListPop.ClearAll();
  std::string text = "未找到，类别：";
  text += CategoryWord(category);
  text += "，关键字：";
  text += keyword != nullptr ? keyword : "";
  m_EditNotFound.SetWindowText(text.c_str());
  if (m_ListPop.IsWindow() && m_EditNotFound.IsWindow()) {
    const ui::UiRect screen = m_ListPop.GetWindowRect();
    // GetWindowRect answers in screen coordinates, but a child is moved in its parent's. Only the
    // corner is converted and the size added back: with the client area at (300, 200), a list at
    // (301, 201) gives (1, 1).
    const ui::UiPoint top_left = ScreenToClient({screen.left, screen.top});
    m_EditNotFound.MoveWindow({top_left.x, top_left.y, top_left.x + screen.Width(), top_left.y + screen.Height()});
  }
  m_EditNotFound.ShowWindow(ui::SW_SHOW);
  m_ListPop.ShowWindow(ui::SW_HIDE);
}

bool CDlgPopTip::OnCommand(int id, int code) {
  if (id != kLinkRebuild) return CDlgBase::OnCommand(id, code);
  // DoModal returns only once the rebuild window has closed, so the object can live on the stack.
  CDlgPopRebuildDL rebuild(this);
  rebuild.DoModal();
  return true;
}

void CDlgPopTip::OnSize(int cx, int cy) {
  CDlgBase::OnSize(cx, cy);
  PlaceList(cx, cy);
}

void CDlgPopTip::PlaceList(int cx, int cy) {
  if (!m_ListPop.IsWindow() || !m_LinkRebuild.IsWindow()) return;
  const int link_height = m_LinkRebuild.GetWindowRect().Height();
  // With a 240 x 120 client area and a link 16 high, the bottom is 120 - 1 - (16 + 10) = 93, the
  // same as in the form.
  m_ListPop.MoveWindow({1, 1, cx - 1, cy - 1 - (link_height + kLinkGap)});
}

bool CDlgPopTip::OnEraseBkgnd(ui::CUiDC& dc) {
  const ui::UiRect client = GetClientRect();
  dc.FillSolidRect(client, kTipBorder);
  // The first fill covers the whole area. This one, inset by a pixel on each side, leaves only the
  // border of it.
  dc.FillSolidRect({client.left + 1, client.top + 1, client.right - 1, client.bottom - 1}, kTipBackground);
  return true;
}

bool CDlgPopTip::OnCtlColor(ui::CUiDC& dc, ui::CUiWindow& control, int kind, ui::COLORREF* background) {
  const bool handled = CDlgBase::OnCtlColor(dc, control, kind, background);
  // Kinds other than these three, such as the list's, keep the base class's answer.
  if (kind != ui::CTLCOLOR_DLG && kind != ui::CTLCOLOR_STATIC && kind != ui::CTLCOLOR_EDIT) return handled;
  dc.SetBkColor(kTipBackground);
  *background = kTipBackground;
  return true;
}

void AddDlgPopTip() {
  // 16 is the link's height in the form below, from list_bottom + 5 to list_bottom + 21. The edit
  // shares the list's rectangle but lacks WS_VISIBLE, so the tip starts with the list.
  const int list_bottom = kHeight - 1 - (16 + kLinkGap);
  ui::UiForm form{kFormId, "", kWidth, kHeight, ui::UiFormKind::kTip};
  form.items = {
      {kListPop,
       ui::UiItemKind::kListView,
       "",
       {1, 1, kWidth - 1, list_bottom},
       ui::WS_VISIBLE | uint32_t{ui::LVS_NOCOLUMNHEADER},
       1},
      {kEditNotFound,
       ui::UiItemKind::kEdit,
       "",
       {1, 1, kWidth - 1, list_bottom},
       ui::ES_MULTILINE | ui::ES_READONLY | ui::ES_NOFRAME,
       1},
      {-1, ui::UiItemKind::kStatic, "统计数据不准确？", {8, list_bottom + 5, 104, list_bottom + 21}},
      {kLinkRebuild,
       ui::UiItemKind::kStatic,
       "重构",
       {108, list_bottom + 5, 132, list_bottom + 21},
       ui::WS_VISIBLE | ui::SS_NOTIFY},
  };
  ui::UiFormCatalog::Add(form);
  RegisterDialogFactory(32, [] { return new CDlgPopTip(nullptr); });
}
