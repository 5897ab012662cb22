/*
 * Keeps a log of the calls made to a render owner. The drawing and notification overrides pass
 * through Record, which counts the call and, while keeping is on, stores a copy of its data. The
 * drawing overrides record first and only then may update last_drawn_bounds in the caller's
 * context.
 */
#include "render/testing/recording_render_owner.h"

// Returns copies in call order, so the result outlives ClearCalls.
std::vector<CRecordingRenderOwner::Call> CRecordingRenderOwner::CallsNamed(const std::string& name) const {
  std::vector<Call> named;
  for (const Call& call : calls_) {
    if (call.name == name) named.push_back(call);
  }
  return named;
}

void CRecordingRenderOwner::Record(const char* name, const std::string& text, const RenderRect& rect,
                                   const RenderContext* context) {
  // Counted before the keep test, so call_count() can exceed calls().size().
  ++call_count_;
  if (!keep_calls_) return;
  Call call;
  call.name = name;
  call.text = text;
  call.rect = rect;
  // Calls without a context keep the defaults of Call: an empty font and zeros. Otherwise the
  // values are copied, so later changes to the context do not reach the record.
  if (context != nullptr) {
    call.font = context->font;
    call.font_size = context->font_size;
    call.text_style = context->text_style;
    call.image_style = context->image_style;
    call.border_width = context->border_width;
    call.element_style = context->element_style;
    call.text_color = context->text_color;
    call.fill_color = context->fill_color;
    call.border_color = context->border_color;
    call.text_alpha = context->text_alpha;
    call.fill_alpha = context->fill_alpha;
    call.border_alpha = context->border_alpha;
  }
  calls_.push_back(std::move(call));
}

void CRecordingRenderOwner::CreateBackBuffer(const RenderRect& rect) { Record("back_buffer", "", rect, nullptr); }

void CRecordingRenderOwner::DrawRenderText(RenderContext& context, const std::string& text) {
  Record("text", text, context.current_rect, &context);
  context.last_drawn_bounds = context.current_rect;
}

void CRecordingRenderOwner::DrawRenderImage(RenderContext& context, const std::string& path) {
  Record("image", path, context.current_rect, &context);
  context.last_drawn_bounds = context.current_rect;
}

void CRecordingRenderOwner::DrawRenderRectangle(RenderContext& context) {
  Record("rectangle", "", context.current_rect, &context);
  // With fill alpha 0 the bounds of the drawing before stay in place: after a text in rect A, such
  // a rectangle in rect B leaves A.
  if (context.fill_alpha > 0) context.last_drawn_bounds = context.current_rect;
}

void CRecordingRenderOwner::DrawRenderLine(RenderContext& context, const std::string& text) {
  Record("line", text, context.current_rect, &context);
}

void CRecordingRenderOwner::OnRelayoutDone(const RenderRect& rect) { Record("done", "", rect, nullptr); }

// The call brings no rect, so a default RenderRect is recorded.
void CRecordingRenderOwner::InvalidateRender() { Record("invalidate", "", RenderRect(), nullptr); }
