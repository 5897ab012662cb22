/*
 * Keeps a combo box's strings in step with a tree of items and paints the rows itself. Insertions
 * and deletions change the tree first and then rebuild the strings, so a row's list index is also
 * its item index. Drawing relies on that: it looks up the item by the row index, fills the
 * background, and then paints picture, highlight and text. Opening the list measures the items
 * anew to set the dropped width.
 */
#include "gui/unused/image_combo_box.h"

#include <algorithm>

#include "gui/kit/gui_resources.h"
#include "ui/drawing/ui_dc.h"
#include "ui/drawing/ui_graphics.h"
#include "ui/drawing/ui_image.h"
#include "ui/windows/ui_form.h"
#include "ui/windows/ui_sys.h"

namespace {

using ui::UiSys;

// The right and bottom edges own the shared corners. For {0, 0, 10, 10} the top edge stops at x =
// 9 and the left edge at y = 9, where `br` takes over.
void Draw3dRect(ui::CUiDC& dc, const ui::UiRect& r, ui::COLORREF tl, ui::COLORREF br) {
  const int w = r.right - r.left, h = r.bottom - r.top;
  dc.FillSolidRect({r.left, r.top, r.left + w - 1, r.top + 1}, tl);
  dc.FillSolidRect({r.left, r.top, r.left + 1, r.top + h - 1}, tl);
  dc.FillSolidRect({r.right - 1, r.top, r.right, r.bottom}, br);
  dc.FillSolidRect({r.left, r.bottom - 1, r.right, r.bottom}, br);
}

ui::UiRect Shrunk(ui::UiRect r, int by) { return {r.left + by, r.top + by, r.right - by, r.bottom - by}; }

}  // namespace

CImageComboBox::CImageComboBox(CGuiResources* resources)
    : resources_(resources),
      window_color_(UiSys::GetSysColor(ui::COLOR_WINDOW)),
      highlight_color_(UiSys::GetSysColor(ui::COLOR_HIGHLIGHT)),
      text_color_(UiSys::GetSysColor(ui::COLOR_WINDOWTEXT)),
      highlight_text_color_(UiSys::GetSysColor(ui::COLOR_HIGHLIGHTTEXT)) {}

// The first image also changes the layout: the image box of every item grows from 0 to
// kItemHeight.
int CImageComboBox::AddImage(const ui::CUiImage* image) {
  images_.push_back(image);
  return static_cast<int>(images_.size()) - 1;
}

int CImageComboBox::InsertItem(int parent_id, int image, const char* text) {
  const int index = items_.InsertItem(parent_id, image, text);
  // A negative index means the tree took no item, so the strings stay as they are.
  if (index >= 0) SyncList();
  return index;
}

void CImageComboBox::DeleteItemTree(int index) {
  items_.DeleteItemTree(index);
  SyncList();
}

void CImageComboBox::SyncList() {
  if (!IsWindow()) return;
  // Read before ResetContent, which clears the selection. It is restored by position: with row 4
  // selected and only two rows left, nothing is selected again.
  const int selected = GetCurSel();
  ResetContent();
  for (const ImageComboItem& item : items_.Items()) AddString(item.text.c_str());
  if (selected >= 0 && selected < GetCount()) SetCurSel(selected);
}

void CImageComboBox::PreSubclassWindow(ui::UiFormItem& item) {
  // Owner drawing brings the draw requests here; CBS_HASSTRINGS makes such a list still keep the
  // text given to AddString.
  item.style |= ui::CBS_OWNERDRAWFIXED | ui::CBS_HASSTRINGS;
}

// With images, an item of indent 2 in a row starting at 0 has its box at 40 to 58 and its text
// from 60. In the selection field the indent is ignored: box 2 to 20, text from 22.
ui::UiRect CImageComboBox::TextRect(const ui::UiRect& rect, const ImageComboItem& item, bool field) const {
  const int x = field ? rect.left + 2 : rect.left + item.indent * kIndentStep;
  const int box_right = x + ImageBoxWidth();
  return {box_right + (images_.empty() ? 0 : 2), rect.top, rect.right - 1, rect.bottom};
}

void CImageComboBox::DrawItemContent(ui::CUiDC& dc, const ui::UiRect& rect, const ImageComboItem& item, bool selected,
                                     bool field) {
  const ui::UiRect r{rect.left, rect.top, rect.right - 1, rect.bottom};
  const int x = field ? r.left + 2 : r.left + item.indent * kIndentStep;
  ui::UiRect box{x, r.top, x + ImageBoxWidth(), r.bottom};
  // Every item's box shows the one picture file; the item's own image is not drawn.
  if (box.right > box.left && resources_ && resources_->images) {
    if (const ui::CUiImage* picture = resources_->images->GetImage(kPicturePath)) {
      ui::CUiGraphics graphics(dc);
      graphics.DrawImage(*picture, {static_cast<float>(x + 2), static_cast<float>(r.top),
                                    static_cast<float>(box.right - box.left), static_cast<float>(r.bottom - r.top)});
    }
  }
  if (selected && box.right > box.left) {
    // The frame takes one pixel of the two-pixel gap before the text.
    box.right += 1;
    Draw3dRect(dc, box, ui::RGB(255, 128, 128), ui::RGB(0, 0, 255));
  }
  ui::UiRect text = TextRect(rect, item, field);
  if (selected) {
    dc.FillSolidRect(text, highlight_color_);
    Draw3dRect(dc, text, frame_color_, frame_color_);
  }
  // Inset only after the highlight is filled, so the highlight also covers the margins around the
  // text.
  text = {text.left + 3, text.top + 1, text.right - 2, text.bottom - 1};
  dc.DrawText(item.text.c_str(), text, ui::DT_SINGLELINE | ui::DT_VCENTER);
}

bool CImageComboBox::OnReflectDrawItem(ui::UiDrawItem& di) {
  // The index is -1 when the field has no selection; this check also guards the lookup in the tree
  // below.
  if (di.item < 0 || di.item >= items_.Count() || !di.dc) return true;
  ui::CUiDC& dc = *di.dc;
  const bool field = (di.state & ui::ODS_COMBOBOXEDIT) != 0;
  const ImageComboItem& item = items_.Items()[di.item];
  dc.SetBkMode(ui::TRANSPARENT);
  if (di.disabled) {
    dc.FillSolidRect(di.rect, ui::RGB(192, 192, 192));
    dc.SetTextColor(UiSys::GetSysColor(ui::COLOR_WINDOWTEXT));
    // Passing false for `selected` keeps the highlight off a disabled control, even on its chosen
    // item.
    DrawItemContent(dc, di.rect, item, false, field);
    return true;
  }
  const bool selected = (di.state & ui::ODS_SELECTED) != 0;
  dc.FillSolidRect(di.rect, window_color_);
  dc.SetTextColor(selected ? highlight_text_color_ : text_color_);
  DrawItemContent(dc, di.rect, item, selected, field);
  return true;
}

// A text 60 wide at indent 1, with a scroll bar of 17 and a "0" 7 wide, gives 60 + 8 + 17 + 50 + 7
// = 142. Without items only the width of "0" remains.
int CImageComboBox::DroppedWidthFor(ui::CUiDC& dc) const {
  int widest = 0;
  for (const ImageComboItem& item : items_.Items())
    widest = std::max(widest, dc.GetTextExtent(item.text.c_str()).x + item.indent * 8 +
                                  UiSys::GetSystemMetrics(ui::SM_CXVSCROLL) + 50);
  return widest + dc.GetTextExtent("0").x;
}

bool CImageComboBox::OnReflect(ui::UiNotify& notify) {
  // Measured at each opening, so the width follows the items and the font of that moment.
  if (notify.code == ui::CBN_DROPDOWN) {
    if (std::unique_ptr<ui::CUiDC> dc = GetDC()) SetDroppedWidth(DroppedWidthFor(*dc));
  }
  return false;
}

void CImageComboBox::OnPaint(ui::CUiDC& dc) {
  // The default painting goes first, as the frame is drawn over its border and button.
  DefaultPaint(dc);
  DrawFrame(dc, GetClientRect(), IsWindowEnabled(), kNormal, UiSys::GetSysColor(ui::COLOR_BTNSHADOW),
            UiSys::GetSysColor(ui::COLOR_BTNHIGHLIGHT));
}

// Works inwards in one-pixel rings: outer frame, inner frame, then two rings around the drop
// button. A client of 100 x 20 with a thumb width of 17 puts the button at {81, 2, 98, 18}.
void CImageComboBox::DrawFrame(ui::CUiDC& dc, const ui::UiRect& client, bool enabled, int look, ui::COLORREF outer_tl,
                               ui::COLORREF outer_br) {
  const ui::COLORREF face = UiSys::GetSysColor(ui::COLOR_BTNFACE);
  const ui::COLORREF light = UiSys::GetSysColor(ui::COLOR_BTNHIGHLIGHT);
  const ui::COLORREF shadow = UiSys::GetSysColor(ui::COLOR_BTNSHADOW);
  ui::UiRect c = client;
  Draw3dRect(dc, c, outer_tl, outer_br);
  c = Shrunk(c, 1);
  Draw3dRect(dc, c, enabled ? face : light, enabled ? face : light);
  c = Shrunk(c, 1);
  ui::UiRect b{c.right - UiSys::GetSystemMetrics(ui::SM_CXHTHUMB), c.top, c.right, c.bottom};
  Draw3dRect(dc, b, face, face);
  b = Shrunk(b, 1);
  Draw3dRect(dc, b, face, face);
  if (!enabled) return;
  // Stretches the inner ring back to the button's full height, {82, 2, 97, 18} in the example; the
  // sides stay one pixel in.
  b.top -= 1;
  b.bottom += 1;
  switch (look) {
    case kRaised:
      Draw3dRect(dc, b, light, light);
      // A second ring one pixel further left makes the left edge two pixels wide.
      b.left -= 1;
      Draw3dRect(dc, b, light, light);
      break;
    case kNormal: Draw3dRect(dc, b, light, shadow); break;
    case kPressed:
      // The whole ring moves right and down by one, and the swapped colours make it look sunken.
      b = {b.left + 1, b.top + 1, b.right + 1, b.bottom + 1};
      Draw3dRect(dc, b, shadow, light);
      break;
    default: break;
  }
}
