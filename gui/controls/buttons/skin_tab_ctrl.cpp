/*
 * Paints a tab strip from OnPaint: the tabs come first, in index order, and the black outline
 * last, because the fills would cover parts of it. Fonts, pens and brushes come from the caches,
 * so the drawing methods free nothing and only put back what they selected. The owner-draw request
 * is answered without drawing, and a change of selection goes either to the callback or on to the
 * parent.
 */
#include "gui/controls/buttons/skin_tab_ctrl.h"

#include <string>

#include "base/text/fixed_field.h"
#include "gui/kit/tree_item_attr_table.h"
#include "render/drawing/brush_cache.h"
#include "render/drawing/font_cache.h"
#include "render/drawing/pen_cache.h"
#include "ui/drawing/ui_dc.h"
#include "ui/windows/ui_form.h"

namespace {

// Counted in bytes, not characters: 254 bytes hold 127 two-byte GBK characters.
constexpr size_t kMaxCaption = 254;

struct TabScheme {
  ui::COLORREF fill;  // also the text background
  ui::COLORREF text;
};
constexpr TabScheme kSelectedTab{ui::RGB(195, 218, 249), ui::RGB(60, 37, 6)};
constexpr TabScheme kOtherTab{ui::RGB(140, 174, 227), ui::RGB(115, 81, 28)};

}  // namespace

// DrawTab selects the cached font kept here; the base class gets the same face and height, so both
// work from one font.
void CSkinTabCtrl::SetFont(const char* face, int height) {
  font_ = CFontCache::Instance().GetFont(face, height);
  ui::CUiTabCtrl::SetFont(face, height);
}

void CSkinTabCtrl::PreSubclassWindow(ui::UiFormItem& item) { item.style |= ui::TCS_OWNERDRAWFIXED; }

bool CSkinTabCtrl::OnEraseBkgnd(ui::CUiDC& dc) {
  const TreeItemAttr* entry = CTreeItemAttrTable::Instance().Find(this, 0);
  // An entry that sets only a text colour lacks the flag, so it leaves the background to the
  // default handling, as having no entry does.
  if (entry == nullptr || !(entry->flags & ATTR_BK_COLOR)) return false;
  dc.FillRect(GetClientRect(), CBrushCache::Instance().GetBrush(entry->bk_color));
  return true;
}

void CSkinTabCtrl::OnPaint(ui::CUiDC& dc) {
  for (int i = 0; i < GetItemCount(); ++i) DrawTab(dc, i);
  DrawOutline(dc);
}

void CSkinTabCtrl::DrawTab(ui::CUiDC& dc, int index) {
  ui::UiRect rect;
  if (!GetItemRect(index, &rect)) return;
  const std::string caption = base::CutGbk(GetItemText(index), kMaxCaption);
  ui::CUiFont* old_font = font_ != nullptr ? dc.SelectObject(font_) : nullptr;
  const TabScheme& scheme = index == GetCurSel() ? kSelectedTab : kOtherTab;
  dc.FillSolidRect(rect, scheme.fill);
  const ui::COLORREF old_text = dc.SetTextColor(scheme.text);
  const ui::COLORREF old_bk = dc.SetBkColor(scheme.fill);
  dc.DrawText(caption.c_str(), rect, ui::DT_CENTER | ui::DT_VCENTER | ui::DT_SINGLELINE | ui::DT_END_ELLIPSIS);
  dc.SetBkColor(old_bk);
  dc.SetTextColor(old_text);
  // Null when no font was set, in which case the text was drawn in the font already selected and
  // there is nothing to put back.
  if (old_font != nullptr) dc.SelectObject(old_font);
}

// The selected tab stands open on the line under the row: the line runs
// left and right of it, and the tab's own sides and top close it. An empty
// strip (no selected tab) draws none.
void CSkinTabCtrl::DrawOutline(ui::CUiDC& dc) {
  ui::UiRect s;
  // With no selection the index is -1, which has no rectangle, so this test also covers the empty
  // strip.
  if (!GetItemRect(GetCurSel(), &s)) return;
  const ui::UiRect c = GetClientRect();
  ui::CUiPen* old_pen = dc.SelectObject(CPenCache::Instance().GetPen(ui::RGB(0, 0, 0), 1, ui::PS_SOLID));
  dc.MoveTo(0, s.bottom);
  dc.LineTo(s.left, s.bottom);
  dc.MoveTo(s.right, s.bottom);
  dc.LineTo(c.right, s.bottom);
  dc.MoveTo(s.left, s.bottom);
  // The sides rise to y = 0 rather than to the tab's own top. For a tab from x 60 to 120 with its
  // bottom at 22, the line at y 22 stops at 60 and resumes at 120, and the sides run from 22 up to
  // 0.
  dc.LineTo(s.left, 0);
  dc.LineTo(s.right, 0);
  dc.LineTo(s.right, s.bottom);
  if (old_pen != nullptr) dc.SelectObject(old_pen);
}

bool CSkinTabCtrl::OnReflectDrawItem(ui::UiDrawItem& /*item*/) { return true; }

bool CSkinTabCtrl::OnReflect(ui::UiNotify& notify) {
  if (notify.code != ui::TCN_SELCHANGE || callback_ == nullptr) return false;
  callback_(this);
  return true;
}
