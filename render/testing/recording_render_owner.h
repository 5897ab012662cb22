#pragma once
// A render owner for tests and benchmarks: a settable rectangle, and every
// call recorded in order with its text and the context fields a drawing
// reads. Text and image set the last drawn bounds to the current rect, a
// rectangle only when its fill alpha is above 0, a line never.

#include <string>
#include <vector>

#include "render/engine/render_owner.h"

class CRecordingRenderOwner : public CRenderOwner {
 public:
  struct Call {
    std::string name;  // "text", "image", "rectangle", "line", "back_buffer", "done", "invalidate"
    std::string text;
    RenderRect rect;  // the current rect, or the rect the call was given
    std::string font;
    int32_t font_size = 0, text_style = 0, image_style = 0, border_width = 0, element_style = 0;
    uint32_t text_color = 0, fill_color = 0, border_color = 0;
    int32_t text_alpha = 0, fill_alpha = 0, border_alpha = 0;
  };

  void SetRect(const RenderRect& rect) { rect_ = rect; }
  // With false, calls are counted but not kept (benchmarks).
  void SetKeepCalls(bool keep) { keep_calls_ = keep; }
  const std::vector<Call>& calls() const { return calls_; }
  // The calls named `name`.
  std::vector<Call> CallsNamed(const std::string& name) const;
  size_t call_count() const { return call_count_; }
  void ClearCalls() {
    calls_.clear();
    call_count_ = 0;
  }

  RenderRect GetRenderRect() override { return rect_; }
  void CreateBackBuffer(const RenderRect& rect) override;
  void DrawRenderText(RenderContext& context, const std::string& text) override;
  void DrawRenderImage(RenderContext& context, const std::string& path) override;
  void DrawRenderRectangle(RenderContext& context) override;
  void DrawRenderLine(RenderContext& context, const std::string& text) override;
  void OnRelayoutDone(const RenderRect& rect) override;
  void InvalidateRender() override;

 private:
  void Record(const char* name, const std::string& text, const RenderRect& rect, const RenderContext* context);

  RenderRect rect_{0, 0, 300, 200};
  std::vector<Call> calls_;
  size_t call_count_ = 0;
  bool keep_calls_ = true;
};
