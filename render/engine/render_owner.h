#pragma once
// The window side of a render engine: where a page gets its size, its back
// buffer and its drawings.

#include <string>

#include "render/engine/render_context.h"

class CRenderOwner {
 public:
  virtual ~CRenderOwner() = default;
  // The owner's client rectangle (the engine moves it to the origin).
  virtual RenderRect GetRenderRect() = 0;
  // Replaces the back buffer with one of `rect`'s size, filled white.
  virtual void CreateBackBuffer(const RenderRect& rect) = 0;
  // Draws `text` into the context's current rect; sets its last drawn bounds.
  virtual void DrawRenderText(RenderContext& context, const std::string& text) = 0;
  // Draws the picture at `path`; sets the last drawn bounds when it exists.
  virtual void DrawRenderImage(RenderContext& context, const std::string& path) = 0;
  // Fills and outlines the current rect; sets the last drawn bounds when filled.
  virtual void DrawRenderRectangle(RenderContext& context) = 0;
  // Draws nothing and leaves the bounds.
  virtual void DrawRenderLine(RenderContext& context, const std::string& text) = 0;
  // Called after a run that went to its end.
  virtual void OnRelayoutDone(const RenderRect& rect) = 0;
  // Asks for a repaint of the whole page from the back buffer.
  virtual void InvalidateRender() = 0;
};
