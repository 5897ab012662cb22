// Painting a render data page: the visible layers in name order through a
// back buffer, each bound element by its type.

#include "render/drawing/brush_cache.h"
#include "render/drawing/font_cache.h"
#include "render/drawing/image_cache.h"
#include "render/drawing/pen_cache.h"
#include "render/windows/render_data_wnd.h"
#include "ui/drawing/ui_brush.h"
#include "ui/drawing/ui_dc.h"
#include "ui/drawing/ui_graphics.h"
#include "ui/drawing/ui_image.h"
#include "ui/drawing/ui_mem_dc.h"
#include "ui/drawing/ui_pen.h"

namespace {

bool IsEmpty(const ui::UiRect& r) { return r.Width() <= 0 || r.Height() <= 0; }

// The element's rectangle by its place: the bound table, one of its cells,
// or the bound rectangle.
ui::UiRect PlaceRect(const RenderElement& element) {
  const ElementPlace& place = element.place;
  if (place.type == PLACE_RECT) {
    const auto* rc = static_cast<const RenderRC*>(element.bound_place);
    return ui::UiRect{rc->rect_left, rc->rect_top, rc->rect_right, rc->rect_bottom};
  }
  const auto* table = static_cast<const RenderTable*>(element.bound_place);
  if (table->vec_col.empty() || table->vec_row.empty()) return ui::UiRect{};
  if (place.type == PLACE_CELL) {
    const TableCol& col = table->vec_col[static_cast<size_t>(place.col)];
    const TableRow& row = table->vec_row[static_cast<size_t>(place.row)];
    return ui::UiRect{col.start, row.start, col.end, row.end};
  }
  return ui::UiRect{table->vec_col.front().start, table->vec_row.front().start, table->vec_col.back().end,
                    table->vec_row.back().end};
}

// Selects the brush and pen of a rectangle or table style; the destructor
// selects the previous ones back.
class ShapeTools {
 public:
  template <class Style>
  ShapeTools(ui::CUiDC& dc, const RenderDataCaches& caches, const Style& style) : dc_(dc) {
    const bool filled = style.background_alpha != 0 && style.background_color >= 0;
    old_brush_ = dc.SelectObject(filled ? caches.brushes->GetBrush(static_cast<ui::COLORREF>(style.background_color))
                                        : ui::CUiBrush::Stock(ui::NULL_BRUSH));
    const bool outlined = style.pen_width > 0 && style.pen_color >= 0;
    old_pen_ = dc.SelectObject(
        outlined ? caches.pens->GetPen(static_cast<ui::COLORREF>(style.pen_color), style.pen_width, style.pen_style)
                 : ui::CUiPen::Stock(ui::NULL_PEN));
  }
  ~ShapeTools() {
    dc_.SelectObject(old_brush_);
    dc_.SelectObject(old_pen_);
  }
  ShapeTools(const ShapeTools&) = delete;
  ShapeTools& operator=(const ShapeTools&) = delete;

 private:
  ui::CUiDC& dc_;
  ui::CUiBrush* old_brush_;
  ui::CUiPen* old_pen_;
};

void DrawText(ui::CUiDC& dc, const RenderDataCaches& caches, const TextStyle& style, const DataText& data,
              const ui::UiRect& rect) {
  const ui::COLORREF old_text = dc.SetTextColor(static_cast<ui::COLORREF>(style.text_color));
  const ui::COLORREF old_back = dc.GetBkColor();
  const bool opaque = style.text_bkg_color >= 0 && style.text_bkg_alpha != 0;
  if (opaque) dc.SetBkColor(static_cast<ui::COLORREF>(style.text_bkg_color));
  const int old_mode = dc.SetBkMode(opaque ? ui::OPAQUE : ui::TRANSPARENT);
  ui::CUiFont* old_font = dc.SelectObject(caches.fonts->GetFont(style.font, style.font_size));
  // A line that does not fit ends in "...", as every list cuts it: an
  // amount never shows other last digits than its own.
  dc.DrawText(data.text.c_str(), rect, static_cast<uint32_t>(style.text_align) | ui::DT_END_ELLIPSIS);
  dc.SelectObject(old_font);
  dc.SetBkMode(old_mode);
  dc.SetBkColor(old_back);
  dc.SetTextColor(old_text);
}

void DrawImage(ui::CUiDC& dc, const RenderDataCaches& caches, const ImageStyle& style, const DataImage& data,
               const ui::UiRect& rect) {
  const ui::CUiImage* image = caches.images->GetImage(data.pic_file.c_str());
  if (image == nullptr) return;
  const int width = style.b_stretch ? rect.Width() : image->GetWidth();
  const int height = style.b_stretch ? rect.Height() : image->GetHeight();
  ui::CUiGraphics graphics(dc);
  graphics.DrawImage(*image, ui::UiRectF{static_cast<float>(rect.left), static_cast<float>(rect.top),
                                         static_cast<float>(width), static_cast<float>(height)});
}

}  // namespace

void CRenderDataWnd::OnPaint(ui::CUiDC& dc) {
  const ui::UiRect client = GetClientRect();
  if (IsEmpty(client)) return;
  ui::CUiMemDC buffer(client.Width(), client.Height());
  for (const RenderLayer& layer : page_.vec_layer) {
    if (!layer.b_hide) DrawLayer(buffer, layer);
  }
  dc.BitBlt(0, 0, client.Width(), client.Height(), buffer, 0, 0);
}

void CRenderDataWnd::DrawLayer(ui::CUiDC& dc, const RenderLayer& layer) const {
  for (const RenderElement& element : layer.vec_element) {
    if (element.b_hide || element.bound_data == nullptr || element.bound_style == nullptr ||
        element.bound_place == nullptr)
      continue;
    const ui::UiRect rect = PlaceRect(element);
    if (!IsEmpty(rect)) DrawElement(dc, element, rect);
  }
}

void CRenderDataWnd::DrawElement(ui::CUiDC& dc, const RenderElement& element, const ui::UiRect& rect) const {
  switch (element.type) {
    case ELE_RECTANGLE: {
      ShapeTools tools(dc, caches_, *static_cast<const RectangleStyle*>(element.bound_style));
      dc.Rectangle(rect);
      break;
    }
    case ELE_TABLE: {
      ShapeTools tools(dc, caches_, *static_cast<const TableStyle*>(element.bound_style));
      const auto* table = static_cast<const RenderTable*>(element.bound_data);
      for (const TableRow& row : table->vec_row) {
        for (const TableCol& col : table->vec_col) {
          const ui::UiRect cell{col.start, row.start, col.end, row.end};
          if (!IsEmpty(cell)) dc.Rectangle(cell);
        }
      }
      break;
    }
    case ELE_TEXT:
      DrawText(dc, caches_, *static_cast<const TextStyle*>(element.bound_style),
               *static_cast<const DataText*>(element.bound_data), rect);
      break;
    case ELE_IMAGE:
      DrawImage(dc, caches_, *static_cast<const ImageStyle*>(element.bound_style),
                *static_cast<const DataImage*>(element.bound_data), rect);
      break;
    case ELE_LINE: {
      // The line style's pen is selected; what a line draws is not defined.
      const auto* style = static_cast<const LineStyle*>(element.bound_style);
      ui::CUiPen* old = dc.SelectObject(
          caches_.pens->GetPen(static_cast<ui::COLORREF>(style->pen_color), style->pen_width, style->pen_style));
      dc.SelectObject(old);
      break;
    }
    default: break;
  }
}
