// Lines, rectangles, pixels, 3-D edges and frame controls of CUiDC, with
// GDI's pixel rules: no antialiasing, pens and brushes mixed by SetROP2.

#include <QPolygon>
#include <cstdlib>
#include <vector>

#include "ui/drawing/ui_brush.h"
#include "ui/drawing/ui_dc.h"
#include "ui/drawing/ui_dc_impl.h"
#include "ui/drawing/ui_pen.h"
#include "ui/windows/ui_sys.h"

namespace ui {
namespace {

// Sets the painter up for one GDI operation; null when nothing draws.
QPainter* Begin(UiDcImpl& impl) {
  // The mode chosen below stays on the painter after this call, which is why the drawing functions
  // finish with End.
  QPainter* painter = impl.painter;
  if (painter == nullptr) return nullptr;
  painter->setRenderHint(QPainter::Antialiasing, false);
  switch (impl.rop2) {
    case R2_NOT: painter->setCompositionMode(QPainter::RasterOp_NotDestination); break;
    case R2_XORPEN: painter->setCompositionMode(QPainter::RasterOp_SourceXorDestination); break;
    // R2_BLACK and R2_WHITE land here as well: MixColor swaps their colour, and plain painting
    // does the rest.
    default: painter->setCompositionMode(QPainter::CompositionMode_SourceOver); break;
  }
  return painter;
}

// FillSolidRect and SetPixel set no mode of their own and count on source-over being back.
void End(QPainter* painter) { painter->setCompositionMode(QPainter::CompositionMode_SourceOver); }

// Handles the mix modes that ignore the pen or brush colour. Begin handles the modes that depend
// on the pixels already there.
COLORREF MixColor(const UiDcImpl& impl, COLORREF color) {
  if (impl.rop2 == R2_BLACK) return 0;
  if (impl.rop2 == R2_WHITE) return RGB(255, 255, 255);
  return color;
}

// The on/off runs of a styled cosmetic pen, in pixels.
std::vector<int> DashPattern(int style) {
  // Runs alternate on and off, starting with on. An empty result means an unbroken line, and
  // OutlineRect takes it as the sign to draw strips of the pen's full width. PS_NULL also gives an
  // empty result, so callers deal with it first.
  switch (style) {
    case PS_DASH: return {18, 6};
    case PS_DOT: return {3, 3};
    case PS_DASHDOT: return {9, 6, 3, 6};
    case PS_DASHDOTDOT: return {9, 3, 3, 3, 3, 3};
    case PS_ALTERNATE: return {1, 1};
    default: return {};
  }
}

// The pixels of a one-pixel line from `from` up to, not including, `to`,
// kept where `pattern` is on.
QPolygon LinePixels(UiPoint from, UiPoint to, const std::vector<int>& pattern) {
  // Integer line stepping with `dy` held negative. From (0,0) to (3,1), `error` starts at 3 - 1 =
  // 2 and the pixels are (0,0), (1,0) and (2,1). Equal end points give no pixels.
  QPolygon pixels;
  int dx = std::abs(to.x - from.x), dy = -std::abs(to.y - from.y);
  int sx = from.x < to.x ? 1 : -1, sy = from.y < to.y ? 1 : -1;
  int error = dx + dy, x = from.x, y = from.y, step = 0;
  int period = 0;
  for (int run : pattern) period += run;
  while (x != to.x || y != to.y) {
    bool on = true;
    if (period > 0) {
      // Finds the run that holds this step; runs with an even index are on. For PS_DASHDOT (9, 6,
      // 3, 6) step 15 falls in the third run and is drawn, step 18 in the fourth and is not. The
      // count starts afresh with each call, so every line begins with a full dash.
      int at = step % period, run = 0;
      for (size_t i = 0; i < pattern.size(); ++i) {
        run += pattern[i];
        if (at < run) {
          on = i % 2 == 0;
          break;
        }
      }
    }
    if (on) pixels << QPoint(x, y);
    ++step;
    // Both tests use the value from before either change, so one pass can move in x and y together
    // and make a diagonal step.
    int twice = 2 * error;
    if (twice >= dy) error += dy, x += sx;
    if (twice <= dx) error += dx, y += sy;
  }
  return pixels;
}

// Skipping empty and negative sizes lets callers subtract widths without checking: a side strip of
// a rectangle 3 high with a pen 2 wide has height 3 - 4 = -1 and is dropped.
void FillBox(QPainter* painter, int left, int top, int width, int height, COLORREF color) {
  if (width > 0 && height > 0) painter->fillRect(QRect(left, top, width, height), ToQColor(color));
}

// One ring of a 3-D edge: top and left first, then bottom and right over
// the corners they share.
void EdgeRing(QPainter* painter, const UiRect& r, uint32_t sides, COLORREF top_left, COLORREF bottom_right) {
  if (sides & BF_TOP) FillBox(painter, r.left, r.top, r.Width(), 1, top_left);
  if (sides & BF_LEFT) FillBox(painter, r.left, r.top, 1, r.Height(), top_left);
  if (sides & BF_BOTTOM) FillBox(painter, r.left, r.bottom - 1, r.Width(), 1, bottom_right);
  if (sides & BF_RIGHT) FillBox(painter, r.right - 1, r.top, 1, r.Height(), bottom_right);
}

// Moves in just the sides that were drawn, so the next ring sits against them while the other
// sides keep their full length. {0,0,20,20} with left and bottom becomes {1,0,20,19}.
UiRect Shrink(const UiRect& r, uint32_t sides) {
  return UiRect{r.left + ((sides & BF_LEFT) ? 1 : 0), r.top + ((sides & BF_TOP) ? 1 : 0),
                r.right - ((sides & BF_RIGHT) ? 1 : 0), r.bottom - ((sides & BF_BOTTOM) ? 1 : 0)};
}

}  // namespace

// The mix mode is not consulted: the colour goes down as given, whatever SetROP2 holds.
void CUiDC::FillSolidRect(const UiRect& r, COLORREF color) {
  if (impl_->painter == nullptr) return;
  impl_->painter->fillRect(QRect(r.left, r.top, r.Width(), r.Height()), ToQColor(color));
}

void CUiDC::FillRect(const UiRect& r, CUiBrush* brush) {
  QPainter* painter = Begin(*impl_);
  if (painter == nullptr || brush == nullptr) return;
  if (!brush->IsNull()) FillBox(painter, r.left, r.top, r.Width(), r.Height(), MixColor(*impl_, brush->Color()));
  End(painter);
}

// Top and bottom take the full width, and the sides start one row lower and end one row higher, so
// R2_NOT does not invert a corner twice. For {10,10,16,16} the sides cover rows 11 to 14.
void CUiDC::FrameRect(const UiRect& r, CUiBrush* brush) {
  QPainter* painter = Begin(*impl_);
  if (painter == nullptr || brush == nullptr || brush->IsNull()) return;
  COLORREF color = MixColor(*impl_, brush->Color());
  EdgeRing(painter, r, BF_TOP | BF_BOTTOM, color, color);
  EdgeRing(painter, UiRect{r.left, r.top + 1, r.right, r.bottom - 1}, BF_LEFT | BF_RIGHT, color, color);
  End(painter);
}

// The pen's outline inside `r`: solid pens as strips that never cover a
// pixel twice (so R2_NOT inverts each once), styled pens as lines.
void CUiDC::OutlineRect(const UiRect& r) {
  // Expects a selected pen and a painter that Begin has set up; Rectangle sees to the painter
  // before calling.
  const CUiPen& pen = *impl_->pen;
  if (pen.Style() == PS_NULL) return;
  QPainter* painter = impl_->painter;
  COLORREF color = MixColor(*impl_, pen.Color());
  std::vector<int> pattern = DashPattern(pen.Style());
  if (pattern.empty()) {
    int w = pen.Width();
    FillBox(painter, r.left, r.top, r.Width(), w, color);
    FillBox(painter, r.left, r.bottom - w, r.Width(), w, color);
    // The sides leave out the `w` rows the top and bottom strips cover. {10,10,30,30} with a pen 2
    // wide gives rows 10-11 and 28-29, then sides 30 - 10 - 4 = 16 high from row 12.
    FillBox(painter, r.left, r.top + w, w, r.Height() - 2 * w, color);
    FillBox(painter, r.right - w, r.top + w, w, r.Height() - 2 * w, color);
    return;
  }
  // The corners go clockwise on the last pixels inside the rectangle. Each side omits its end,
  // which the next side draws as its start, so a corner is not drawn twice.
  UiPoint corners[] = {{r.left, r.top}, {r.right - 1, r.top}, {r.right - 1, r.bottom - 1}, {r.left, r.bottom - 1}};
  QPolygon pixels;
  for (int i = 0; i < 4; ++i) pixels << LinePixels(corners[i], corners[(i + 1) % 4], pattern);
  // A pen of width 0 is one device pixel wide in Qt, so each point marks one pixel.
  painter->setPen(QPen(ToQColor(color), 0));
  painter->drawPoints(pixels);
}

void CUiDC::Rectangle(const UiRect& r) {
  QPainter* painter = Begin(*impl_);
  if (painter == nullptr || r.Width() <= 0 || r.Height() <= 0) return;
  const CUiBrush& brush = *impl_->brush;
  // The inset keeps the fill off the outline's pixels, which matters when mixing, as R2_NOT on the
  // same pixel twice would undo itself. Dashed pens count as one pixel because LinePixels draws
  // them that thin.
  bool outlined = impl_->pen->Style() != PS_NULL;
  // Without a pen GDI fills one pixel less to the right and bottom.
  int inset = outlined
                  ? (impl_->pen->Style() == PS_SOLID || impl_->pen->Style() == PS_INSIDEFRAME ? impl_->pen->Width() : 1)
                  : 0;
  if (!brush.IsNull()) {
    int extra = outlined ? 0 : 1;
    // With a pen 2 wide, {10,10,30,30} fills 16 × 16 pixels from (12,12) to (27,27). With the null
    // pen, {0,0,5,5} fills 4 × 4 and leaves row and column 4 alone.
    FillBox(painter, r.left + inset, r.top + inset, r.Width() - 2 * inset - extra, r.Height() - 2 * inset - extra,
            MixColor(*impl_, brush.Color()));
  }
  OutlineRect(r);
  End(painter);
}

// Qt draws the curve itself, with the full pen width and a solid stroke, so dash styles have no
// effect here.
void CUiDC::Ellipse(const UiRect& r) {
  QPainter* painter = Begin(*impl_);
  if (painter == nullptr) return;
  const CUiPen& pen = *impl_->pen;
  if (pen.Style() == PS_NULL)
    painter->setPen(Qt::NoPen);
  else
    painter->setPen(QPen(ToQColor(MixColor(*impl_, pen.Color())), pen.Width()));
  if (impl_->brush->IsNull())
    painter->setBrush(Qt::NoBrush);
  else
    painter->setBrush(ToQColor(MixColor(*impl_, impl_->brush->Color())));
  // Qt's outline with a one-pixel pen reaches one pixel beyond the given size, so the size is cut
  // by one to keep it inside the excluded right and bottom edges.
  painter->drawEllipse(QRect(r.left, r.top, r.Width() - 1, r.Height() - 1));
  painter->setBrush(Qt::NoBrush);
  End(painter);
}

void CUiDC::MoveTo(int x, int y) { impl_->position = UiPoint{x, y}; }

// The position moves before the early return, so a null pen or a context without a painter still
// advances it and the next line starts in the right place.
void CUiDC::LineTo(int x, int y) {
  UiPoint from = impl_->position;
  impl_->position = UiPoint{x, y};
  const CUiPen& pen = *impl_->pen;
  QPainter* painter = Begin(*impl_);
  if (painter == nullptr || pen.Style() == PS_NULL) return;
  QColor color = ToQColor(MixColor(*impl_, pen.Color()));
  // Wide solid pens are stroked by Qt with round caps, which spread around both ends. The other
  // pens go pixel by pixel below, and dashed ones stay one pixel wide whatever their width.
  if (pen.Width() > 1 && (pen.Style() == PS_SOLID || pen.Style() == PS_INSIDEFRAME)) {
    painter->setPen(QPen(color, pen.Width(), Qt::SolidLine, Qt::RoundCap));
    painter->drawLine(from.x, from.y, x, y);
  } else {
    painter->setPen(QPen(color, 0));
    painter->drawPoints(LinePixels(from, UiPoint{x, y}, DashPattern(pen.Style())));
  }
  End(painter);
}

void CUiDC::SetPixel(int x, int y, COLORREF color) {
  if (impl_->painter != nullptr) impl_->painter->fillRect(QRect(x, y, 1, 1), ToQColor(color));
}

void CUiDC::DrawEdge(UiRect* rect, uint32_t edge, uint32_t flags) {
  QPainter* painter = Begin(*impl_);
  if (painter == nullptr) return;
  // Replaces the mode Begin took from SetROP2, so edges keep their system colours under any mix
  // mode. It is also the mode End would set, so no End follows.
  painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
  uint32_t sides = flags & BF_RECT;
  UiRect r = *rect;
  // An edge is up to two rings, one bit for each: EDGE_SUNKEN (0xA) is BDR_SUNKENOUTER (0x2) with
  // BDR_SUNKENINNER (0x8). Flat edges ask only whether a ring is present, the others also whether
  // it is raised or sunken.
  uint32_t outer = edge & (BDR_RAISEDOUTER | BDR_SUNKENOUTER);
  uint32_t inner = edge & (BDR_RAISEDINNER | BDR_SUNKENINNER);
  if (flags & BF_FLAT) {
    if (outer) EdgeRing(painter, r, sides, UiSys::GetSysColor(COLOR_BTNSHADOW), UiSys::GetSysColor(COLOR_BTNSHADOW));
    if (outer) r = Shrink(r, sides);
    if (inner) EdgeRing(painter, r, sides, UiSys::GetSysColor(COLOR_BTNFACE), UiSys::GetSysColor(COLOR_BTNFACE));
    if (inner) r = Shrink(r, sides);
  } else {
    if (outer == BDR_RAISEDOUTER)
      EdgeRing(painter, r, sides, UiSys::GetSysColor(COLOR_3DLIGHT), UiSys::GetSysColor(COLOR_3DDKSHADOW));
    if (outer == BDR_SUNKENOUTER)
      EdgeRing(painter, r, sides, UiSys::GetSysColor(COLOR_3DSHADOW), UiSys::GetSysColor(COLOR_3DHIGHLIGHT));
    // Must come before the inner ring, which would otherwise paint over the outer one.
    if (outer) r = Shrink(r, sides);
    if (inner == BDR_RAISEDINNER)
      EdgeRing(painter, r, sides, UiSys::GetSysColor(COLOR_3DHIGHLIGHT), UiSys::GetSysColor(COLOR_3DSHADOW));
    if (inner == BDR_SUNKENINNER)
      EdgeRing(painter, r, sides, UiSys::GetSysColor(COLOR_3DDKSHADOW), UiSys::GetSysColor(COLOR_3DLIGHT));
    if (inner) r = Shrink(r, sides);
  }
  // `r` is now what the rings left over, so the face colour does not cover them.
  if (flags & BF_MIDDLE) FillBox(painter, r.left, r.top, r.Width(), r.Height(), UiSys::GetSysColor(COLOR_BTNFACE));
  if (flags & BF_ADJUST) *rect = r;
}

void CUiDC::DrawFrameControl(const UiRect& rect, uint32_t type, uint32_t state) {
  if (impl_->painter == nullptr) return;
  UiRect r = rect;
  bool pushed = (state & (DFCS_PUSHED | DFCS_CHECKED)) != 0;
  // The low byte holds the kind and the state bits start at 0x100, so a pushed or inactive control
  // keeps its kind.
  uint32_t kind = state & 0xFF;
  if (type == DFC_BUTTON && kind == DFCS_BUTTONCHECK) {
    DrawEdge(&r, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    FillSolidRect(r, UiSys::GetSysColor((state & DFCS_INACTIVE) ? COLOR_BTNFACE : COLOR_WINDOW));
    if (!(state & DFCS_CHECKED)) return;
    // A tick: down from the left third, then up to the right.
    COLORREF ink = UiSys::GetSysColor((state & DFCS_INACTIVE) ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT);
    // A 13 × 13 box leaves {2,2,11,11}, so the tick starts at (3,5) with 5 columns. Their offsets
    // are 0, 1, 0, -1, -2, and each column is 3 pixels high.
    int x = r.left + r.Width() / 5, y = r.top + r.Height() / 2 - 1, size = r.Width() * 3 / 5;
    for (int i = 0; i < size; ++i) {
      int dy = i < size / 3 ? i : size / 3 - (i - size / 3);
      FillSolidRect(UiRect{x + i, y + dy, x + i + 1, y + dy + 3}, ink);
    }
    return;
  }
  // Leaves `r` as the inside of the edge, where the arrow is centred. A push button is finished at
  // this point.
  DrawEdge(&r, pushed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_MIDDLE | BF_ADJUST);
  if (type != DFC_SCROLL) return;
  // A filled arrow triangle centred in the button.
  COLORREF ink = UiSys::GetSysColor((state & DFCS_INACTIVE) ? COLOR_GRAYTEXT : COLOR_BTNTEXT);
  int half = std::max(1, std::min(r.Width(), r.Height()) / 4);
  // A pushed button moves its arrow one pixel right and down along with the sunken look.
  int cx = (r.left + r.right) / 2 + (pushed ? 1 : 0), cy = (r.top + r.bottom) / 2 + (pushed ? 1 : 0);
  for (int i = 0; i < half; ++i) {
    int span = half - i;
    // Each pass adds one row or column, from the widest to the narrowest. Up and left place it by
    // `span` and down and right by `i`, which turns the point the other way. In {20,0,36,16} the
    // combo box arrow covers x 25-30, 26-29 and 27-28 on rows 7, 8 and 9.
    switch (kind == DFCS_SCROLLCOMBOBOX ? DFCS_SCROLLDOWN : kind) {
      case DFCS_SCROLLUP:
        FillSolidRect(UiRect{cx - span, cy - half / 2 + span, cx + span, cy - half / 2 + span + 1}, ink);
        break;
      case DFCS_SCROLLDOWN:
        FillSolidRect(UiRect{cx - span, cy - half / 2 + i, cx + span, cy - half / 2 + i + 1}, ink);
        break;
      case DFCS_SCROLLLEFT:
        FillSolidRect(UiRect{cx - half / 2 + span, cy - span, cx - half / 2 + span + 1, cy + span}, ink);
        break;
      default: FillSolidRect(UiRect{cx - half / 2 + i, cy - span, cx - half / 2 + i + 1, cy + span}, ink); break;
    }
  }
}

}  // namespace ui
