#pragma once
// The child window that shows a rendered page. It embeds a render engine,
// keeps the page in a white back buffer that every paint copies, lays the
// page out again on each resize, lights up the element under the mouse on
// the window's overlay (never in the back buffer, so any repaint removes the
// light) and turns clicks on action elements into named actions.
//
// States: no page (no back buffer; the mouse is ignored) -> shown (after a
// Relayout that ran to its end). Each Relayout makes a new back buffer and
// drops the hot element, so a click acts on nothing until the next move.
// A Relayout while the window's top-level window has not been shown (a page
// made hidden) measures its elements on a one-pixel buffer; the next paint
// runs the page again into a buffer of the window's size, keeping the hot
// element, since the same run prints the same elements.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "render/engine/render_owner.h"
#include "render/engine/render_script_engine.h"
#include "ui/windows/ui_window.h"

class CImageCache;
namespace ui {
class CUiMemDC;
}

// Receives the action text of a clicked element (never empty).
using RenderActionFn = void (*)(const char* action);

class CRenderWndScript : public ui::CUiWindow, public CRenderOwner {
 public:
  // `images` (not owned, may be null: every picture is then missing) gives
  // the pictures; without `action` an action's text shows in a message box.
  explicit CRenderWndScript(CImageCache* images, RenderActionFn action = nullptr);
  ~CRenderWndScript() override;

  // Callers load a script through the engine, then call its Relayout.
  CRenderScriptEngine& GetRenderEngine() { return engine_; }

  // CRenderOwner.
  RenderRect GetRenderRect() override;
  void CreateBackBuffer(const RenderRect& rect) override;
  void DrawRenderText(RenderContext& context, const std::string& text) override;
  void DrawRenderImage(RenderContext& context, const std::string& path) override;
  void DrawRenderRectangle(RenderContext& context) override;
  void DrawRenderLine(RenderContext& context, const std::string& text) override;
  void OnRelayoutDone(const RenderRect& rect) override;
  void InvalidateRender() override;

 protected:
  bool OnEraseBkgnd(ui::CUiDC& dc) override;
  void OnPaint(ui::CUiDC& dc) override;
  void OnSize(int cx, int cy) override;
  void OnMouseMove(uint32_t flags, ui::UiPoint p) override;
  void OnMouseLeave() override;
  void OnMouseHover(uint32_t flags, ui::UiPoint p) override;
  bool OnSetCursor() override;
  void OnLButtonUp(uint32_t flags, ui::UiPoint p) override;
  void OnLButtonDblClk(uint32_t flags, ui::UiPoint p) override;
  void OnRButtonUp(uint32_t flags, ui::UiPoint p) override;
  void OnRButtonDblClk(uint32_t flags, ui::UiPoint p) override;

 private:
  // Lights `element` up on `dc` when it is hot-tracked.
  static void Highlight(ui::CUiDC& dc, const PrintedElement& element);
  // The element under the mouse, its actions copied: no later compile of
  // the engine can leave them dangling.
  struct HotElement {
    explicit HotElement(const PrintedElement& printed)
        : element(printed), onclick(printed.onclick), ondclick(printed.ondclick), onrclick(printed.onrclick) {}
    PrintedElement element;
    std::string onclick, ondclick, onrclick;
  };

  // Runs `action` of the hot element when its style has the bit (`allowed`).
  void Act(bool allowed, const std::string& action);
  // True when the top-level window above this one is shown.
  bool TopLevelShown() const;

  CRenderScriptEngine engine_;
  std::unique_ptr<ui::CUiMemDC> back_buffer_;
  CImageCache* images_;
  std::optional<HotElement> hot_;
  // The back buffer holds the last run's drawing at the window's size (not
  // the one pixel of a run while hidden).
  bool drawn_ = false;
  bool painting_ = false;
  bool tracking_ = false;
  bool second_click_ = false;        // the left button's press was a double click's second
  bool second_right_click_ = false;  // the same for the right button
  RenderActionFn action_;
};
