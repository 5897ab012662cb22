#include "render/windows/render_wnd_script.h"

#include <cstdio>

#include "render/script/render_style_words.h"
#include "render/windows/render_highlight_random.h"
#include "ui/drawing/ui_dc.h"
#include "ui/drawing/ui_graphics.h"
#include "ui/drawing/ui_mem_dc.h"
#include "ui/windows/ui_modal_hook.h"

namespace {

constexpr int kHoverMs = 300;
constexpr uint32_t kHighlightAlpha = 0x50;
constexpr ui::ARGB kHighlightBorder = 0xB4FF0000;
// ELE_ACT_ENTRY through ELE_ACT_R_DCLICK: the styles that show the hand.
constexpr int32_t kHandStyles = 0x1FC;

ui::UiRectF ToRectF(const RenderRect& r) {
  return ui::UiRectF{static_cast<float>(r.left), static_cast<float>(r.top), static_cast<float>(r.Width()),
                     static_cast<float>(r.Height())};
}

ui::UiRect ToUiRect(const RenderRect& r) { return ui::UiRect{r.left, r.top, r.right, r.bottom}; }

}  // namespace

CRenderWndScript::CRenderWndScript(CImageCache* images, RenderActionFn action) : images_(images), action_(action) {
  engine_.SetOwner(this);
}

CRenderWndScript::~CRenderWndScript() = default;

RenderRect CRenderWndScript::GetRenderRect() {
  ui::UiRect r = GetClientRect();
  return RenderRect{r.left, r.top, r.right, r.bottom};
}

bool CRenderWndScript::TopLevelShown() const {
  const ui::CUiWindow* top = this;
  while (top->GetParent() != nullptr) top = top->GetParent();
  return top->IsWindowVisible();
}

void CRenderWndScript::CreateBackBuffer(const RenderRect& rect) {
  // A new run: the elements of the last one are gone.
  hot_.reset();
  // Hidden, a page needs its elements, not its pixels: a page made at its
  // form's size and shown at another so never fills a buffer nobody sees.
  drawn_ = painting_ || TopLevelShown();
  const int width = drawn_ ? rect.Width() : 1;
  const int height = drawn_ ? rect.Height() : 1;
  if (back_buffer_ == nullptr) {
    back_buffer_ = std::make_unique<ui::CUiMemDC>(width, height);
  } else if (back_buffer_->Width() == width && back_buffer_->Height() == height) {
    // A relayout at the same size keeps the bitmap and whitens it.
    back_buffer_->FillSolidRect(ui::UiRect{0, 0, width, height}, ui::RGB(255, 255, 255));
  } else {
    back_buffer_->Resize(width, height);
  }
}

void CRenderWndScript::OnRelayoutDone(const RenderRect& /*rect*/) {}

// A run made by a paint needs no further paint.
void CRenderWndScript::InvalidateRender() {
  if (!painting_) Invalidate();
}

bool CRenderWndScript::OnEraseBkgnd(ui::CUiDC& /*dc*/) { return true; }

void CRenderWndScript::OnPaint(ui::CUiDC& dc) {
  if (back_buffer_ == nullptr) return;
  if (!drawn_) {
    // The page was last run hidden: run it again into a buffer of its size.
    // The run prints what the last one printed, so the hot element stays.
    std::optional<HotElement> hot = std::move(hot_);
    painting_ = true;
    const bool ran = engine_.Relayout();
    painting_ = false;
    hot_ = std::move(hot);
    // A page that can no longer run (its script failed to compile since)
    // shows white.
    if (!ran && !drawn_) {
      const ui::UiRect client = GetClientRect();
      back_buffer_->Resize(client.Width(), client.Height());
      drawn_ = true;
    }
  }
  dc.BitBlt(0, 0, back_buffer_->Width(), back_buffer_->Height(), *back_buffer_, 0, 0);
}

void CRenderWndScript::OnSize(int /*cx*/, int /*cy*/) {
  if (!IsWindow()) return;
  engine_.FitToWindow();
  engine_.Relayout();
}

void CRenderWndScript::OnMouseMove(uint32_t /*flags*/, ui::UiPoint p) {
  if (engine_.hot_index().Empty()) return;
  if (!tracking_) tracking_ = TrackMouse(kHoverMs);
  const PrintedElement* candidate = engine_.HitTest(p.x, p.y);
  const bool same =
      candidate == nullptr ? !hot_.has_value() : hot_.has_value() && hot_->element.number == candidate->number;
  if (same) return;
  // Each change is drawn and shown within its element's bounds only.
  if (hot_.has_value() && back_buffer_ != nullptr) {
    const RenderRect& b = hot_->element.bounds;
    GetDC(ToUiRect(b))->BitBlt(b.left, b.top, b.Width(), b.Height(), *back_buffer_, b.left, b.top);
  }
  if (candidate != nullptr) Highlight(*GetDC(ToUiRect(candidate->bounds)), *candidate);
  if (candidate == nullptr) {
    hot_.reset();
  } else {
    hot_.emplace(*candidate);
  }
  OnSetCursor();
}

void CRenderWndScript::Highlight(ui::CUiDC& dc, const PrintedElement& element) {
  if ((element.element_style & ELE_HOT_TRACK) == 0) return;
  const uint32_t blue = render::NextHighlightRandom() % 256;
  const uint32_t green = render::NextHighlightRandom() % 256;
  const uint32_t red = render::NextHighlightRandom() % 256;
  ui::CUiGraphics graphics(dc);
  graphics.FillRectangle(kHighlightAlpha << 24 | red << 16 | green << 8 | blue, ToRectF(element.bounds));
  if ((element.element_style & ELE_HOT_BORDER) == 0) return;
  ui::UiRectF outline = ToRectF(element.bounds);
  outline.width -= 1;
  outline.height -= 1;
  graphics.DrawRectangle(kHighlightBorder, 1, outline);
}

void CRenderWndScript::OnMouseLeave() {
  tracking_ = false;
  if (!hot_.has_value()) return;
  // The next paint restores the page from the back buffer.
  Invalidate();
  hot_.reset();
}

void CRenderWndScript::OnMouseHover(uint32_t /*flags*/, ui::UiPoint /*p*/) {
  std::printf("CRenderWndScript::OnMouseHover\n");
  tracking_ = false;
}

bool CRenderWndScript::OnSetCursor() {
  const bool hand = hot_.has_value() && (hot_->element.element_style & kHandStyles) != 0;
  SetCursor(hand ? ui::IDC_HAND : ui::IDC_ARROW);
  return true;
}

void CRenderWndScript::Act(bool allowed, const std::string& action) {
  if (!allowed || action.empty()) return;
  // A copy: the callback may lay the page out again, which drops the element.
  const std::string text = action;
  if (action_ != nullptr) {
    action_(text.c_str());
  } else {
    ui::UiMessageBox(this, text.c_str(), nullptr, platform::MB_OK);
  }
}

// The first click of a double click acted already: the release that ends
// the double click does not act again, so a double click on a link opens
// it once.
void CRenderWndScript::OnLButtonUp(uint32_t /*flags*/, ui::UiPoint /*p*/) {
  const bool second_click = second_click_;
  second_click_ = false;
  if (hot_.has_value() && !second_click) Act((hot_->element.element_style & ELE_ACT_CLICK) != 0, hot_->onclick);
}

void CRenderWndScript::OnLButtonDblClk(uint32_t /*flags*/, ui::UiPoint /*p*/) {
  second_click_ = true;
  if (hot_.has_value()) Act((hot_->element.element_style & ELE_ACT_DCLICK) != 0, hot_->ondclick);
}

// The same for the right button: a right double click acts once, at its
// first release.
void CRenderWndScript::OnRButtonUp(uint32_t /*flags*/, ui::UiPoint /*p*/) {
  const bool second_click = second_right_click_;
  second_right_click_ = false;
  if (hot_.has_value() && !second_click) Act((hot_->element.element_style & ELE_ACT_R_CLICK) != 0, hot_->onrclick);
}

// A right double click has no action of its own; ELE_ACT_R_DCLICK only
// shows the hand.
void CRenderWndScript::OnRButtonDblClk(uint32_t /*flags*/, ui::UiPoint /*p*/) { second_right_click_ = true; }
