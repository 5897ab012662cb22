// The render script lexer, compiler and engine over any text: every token
// lies inside what is left of the text, and a script that compiles runs to
// its end or stops cleanly, with a hit test that answers only printed
// elements.

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_lexer.h"
#include "render/engine/render_script_engine.h"
#include "render/script/render_script_lex.h"

namespace {

using zel_fuzz::Check;

// Covers the current rect with every text and image, as a window would.
class FuzzOwner : public CRenderOwner {
 public:
  RenderRect GetRenderRect() override { return {0, 0, 640, 480}; }
  void CreateBackBuffer(const RenderRect&) override {}
  void DrawRenderText(RenderContext& context, const std::string&) override {
    context.last_drawn_bounds = context.current_rect;
  }
  void DrawRenderImage(RenderContext& context, const std::string&) override {
    context.last_drawn_bounds = context.current_rect;
  }
  void DrawRenderRectangle(RenderContext& context) override {
    if (context.fill_alpha > 0) context.last_drawn_bounds = context.current_rect;
  }
  void DrawRenderLine(RenderContext&, const std::string&) override {}
  void OnRelayoutDone(const RenderRect&) override {}
  void InvalidateRender() override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Small pages keep each run fast.
  if (size > 4096) return 0;
  std::string text(reinterpret_cast<const char*>(data), size);
  zel_fuzz::CheckLexerTokens<RenderLexResult>(RenderScriptLex, END_OF_FILE, text.data(), static_cast<int>(text.size()));
  static FuzzOwner owner;
  static CRenderScriptEngine engine;
  engine.SetOwner(&owner);
  if (!engine.Compile(text.data(), static_cast<int>(text.size()))) {
    Check(engine.instructions().entries().empty(), "a failed compile leaves the engine empty");
    return 0;
  }
  bool ran = engine.Relayout();
  const auto& elements = engine.printed_elements();
  if (!ran) Check(engine.hot_index().Empty(), "a stopped run builds no hot index");
  for (int32_t x = -10; x < 700; x += 37) {
    for (int32_t y = -10; y < 520; y += 41) {
      const PrintedElement* hit = engine.HitTest(x, y);
      if (hit == nullptr) continue;
      Check(!elements.empty() && hit >= &elements.front() && hit <= &elements.back(), "hits are printed elements");
    }
  }
  return 0;
}
