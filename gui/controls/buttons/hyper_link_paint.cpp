// Painting of the link: through a back buffer, sized to its content.

#include <algorithm>
#include <string>
#include <vector>

#include "gui/controls/buttons/hyper_buffer_dc.h"
#include "gui/controls/buttons/hyper_link.h"
#include "ui/drawing/ui_brush.h"
#include "ui/drawing/ui_mem_dc.h"
#include "ui/drawing/ui_pen.h"
#include "ui/windows/ui_sys.h"

namespace {

using ui::UiRect;

// Lines of `text`; with `multi_line` split at line feeds, trailing ones
// dropped.
std::vector<std::string> SplitLines(const std::string& text, bool multi_line) {
  // Without multi-line the text stays one entry, line feeds included.
  if (!multi_line) return {text};
  std::string body = text;
  while (!body.empty() && body.back() == '\n') body.pop_back();
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t at = body.find('\n'); at != std::string::npos; at = body.find('\n', start)) {
    lines.push_back(body.substr(start, at - start));
    start = at + 1;
  }
  // The rest after the last line feed is always added, so even empty text gives one line and the
  // block is never zero lines high. Empty lines in the middle are kept: "a\n\nb\n" gives "a", ""
  // and "b".
  lines.push_back(body.substr(start));
  return lines;
}

// Measured text, shared by sizing and painting so that both work from the same numbers. `widths`
// runs parallel to `lines`, as each line gets an underline of its own length.
struct TextBlock {
  std::vector<std::string> lines;
  std::vector<int> widths;
  int width = 0;        // of the widest line
  int line_height = 0;  // text height + 2
  int Height() const { return static_cast<int>(lines.size()) * line_height; }
};

// The font must already be selected into `dc`, since both the line height and the widths come from
// it.
TextBlock Measure(ui::CUiDC& dc, const std::string& text, bool multi_line) {
  TextBlock block;
  block.lines = SplitLines(text, multi_line);
  block.line_height = dc.GetTextMetrics().height + 2;
  for (const std::string& line : block.lines) {
    block.widths.push_back(line.empty() ? 0 : dc.GetTextExtent(line.c_str()).x);
    block.width = std::max(block.width, block.widths.back());
  }
  return block;
}

}  // namespace

bool CHyperLink::OnReflectDrawItem(ui::UiDrawItem& item) {
  Paint(*item.dc, item.rect);
  return true;
}

// The result depends on the current state, so a hover icon wider than the normal one makes the
// link grow when the mouse enters. The 3 added to the text width is one pixel before the text and
// two after it; each icon brings a gap of 3.
ui::UiPoint CHyperLink::ContentSize(int text_width, int text_height) {
  uint32_t group = 0;
  const CHyperIcon* icon = StateIcon(CurrentState(), &group);
  const bool left = icon != nullptr && (group & kIconLeft) != 0;
  const bool right = icon != nullptr && (group & kIconRight) != 0;
  int icon_w = icon != nullptr ? icon->width : 0, icon_h = icon != nullptr ? icon->height : 0;
  // The column takes the largest size over all four states, whatever their flags, so the size does
  // not change from state to state.
  if (icon_column_) {
    for (const CHyperIcon& each : icons_) {
      icon_w = std::max(icon_w, each.width);
      icon_h = std::max(icon_h, each.height);
    }
  }
  const int bw = border_width_;
  int width = 2 * bw + text_width + 3;
  if (icon_column_) {
    width += icon_w > 0 ? icon_w + 3 : 0;
  } else {
    width += (left ? icon_w + 3 : 0) + (right ? icon_w + 3 : 0);
  }
  return {width, std::max(text_height, icon_h + 2) + 2 * bw};
}

// The window rectangle is in screen coordinates, while a child is placed in those of its parent,
// hence the conversion of the corner.
void CHyperLink::ResizeKeepingCorner(int width, int height) {
  UiRect place = GetWindowRect();
  if (GetParent() != nullptr) {
    ui::UiPoint at = GetParent()->ScreenToClient({place.left, place.top});
    place = {at.x, at.y, at.x, at.y};
  }
  MoveWindow({place.left, place.top, place.left + width, place.top + height}, false);
}

void CHyperLink::FitToContent() {
  if (!IsWindow()) return;
  // A one pixel surface is enough, as it only measures and nothing is drawn on it.
  ui::CUiMemDC dc(1, 1);
  dc.SelectObject(font_.get());
  const TextBlock block = Measure(dc, text_ ? *text_ : GetWindowText(), multi_line_);
  const ui::UiPoint size = ContentSize(block.width, block.Height());
  const UiRect now = GetClientRect();
  if (size.x != now.Width() || size.y != now.Height()) ResizeKeepingCorner(size.x, size.y);
}

void CHyperLink::Paint(ui::CUiDC& target, const UiRect& client) {
  CHyperBufferDC buffer(target, client);
  ui::CUiDC& dc = buffer.Dc();
  dc.SetBkMode(ui::TRANSPARENT);
  dc.SelectObject(font_.get());
  dc.FillSolidRect(client, bk_color_);

  const TextBlock block = Measure(dc, text_ ? *text_ : GetWindowText(), multi_line_);
  const IconState state = CurrentState();
  uint32_t group = 0;
  const CHyperIcon* icon = StateIcon(state, &group);
  const bool left = icon != nullptr && (group & kIconLeft) != 0;
  const bool right = icon != nullptr && (group & kIconRight) != 0;
  int icon_w = icon != nullptr ? icon->width : 0;
  if (icon_column_) {
    for (const CHyperIcon& each : icons_) icon_w = std::max(icon_w, each.width);
  }
  const int bw = border_width_;
  const ui::UiPoint size = ContentSize(block.width, block.Height());
  const int width = size.x, height = size.y;
  // From here on `client` may be out of date; the drawing below goes by `width` and `height`.
  if (width != client.Width() || height != client.Height()) {
    ResizeKeepingCorner(width, height);
    buffer.Resize({0, 0, width, height});
    // The buffer never shrinks and keeps its old picture, so its whole rectangle is cleared again,
    // not just the new size.
    dc.FillSolidRect(buffer.Rect(), bk_color_);
  }

  if (bw > 0) {
    ui::COLORREF color = state == kDisabled ? ui::UiSys::GetSysColor(ui::COLOR_BTNSHADOW) : border_color_;
    ui::CUiPen pen(border_style_, bw, color);
    ui::CUiPen* old_pen = dc.SelectObject(&pen);
    ui::CUiBrush* old_brush = dc.SelectObject(ui::CUiBrush::Stock(ui::NULL_BRUSH));
    // The pen is centred on the outline, so insetting by half its width keeps the stroke inside
    // the control: width 2 gives an inset of 1.
    int half = bw / 2;
    dc.Rectangle({half, half, width - half, height - half});
    // `pen` ends with this block while `dc` lives on, so the old one must go back first.
    dc.SelectObject(old_pen);
    dc.SelectObject(old_brush);
  }

  ui::COLORREF color = state == kDisabled  ? ui::UiSys::GetSysColor(ui::COLOR_BTNSHADOW)
                       : state == kPressed ? pressed_color_
                       : state == kHover   ? hover_color_
                                           : link_color_;
  // A hidden underline is painted in the background colour; only the normal state hides it.
  ui::COLORREF underline = state == kNormal && !underline_idle_ ? bk_color_ : color;

  int text_x = bw + 1;
  if (left) {
    // A narrower icon is centred in the column: 4 wide in a column of 8 without a border starts at
    // 1 + 2 = 3.
    int x = bw + 1 + (icon_column_ ? (icon_w - icon->width) / 2 : 0);
    icon->Draw(dc, x, (height - icon->height) / 2);
  }
  // The column moves the text even when this state shows no icon, so the text stays put between
  // states; a column of 8 puts it at 12.
  if (left || (icon_column_ && icon_w > 0)) text_x = bw + icon_w + 4;
  const int top = (height - block.Height()) / 2;
  // Takes off the 2 spare rows added in Measure: the underline fills the first, the second
  // separates the lines.
  const int text_h = block.line_height - 2;
  dc.SetTextColor(color);
  for (size_t i = 0; i < block.lines.size(); ++i) {
    int y = top + static_cast<int>(i) * block.line_height;
    dc.TextOut(text_x, y, block.lines[i].c_str());
    dc.FillSolidRect({text_x, y + text_h, text_x + block.widths[i], y + text_h + 1}, underline);
  }
  if (right) icon->Draw(dc, text_x + block.width + 3, (height - icon->height) / 2);
}
