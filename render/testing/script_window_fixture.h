#pragma once
// A script window on a small parent window, shown offscreen, for the tests
// of its drawings and its mouse handling.

#include <gtest/gtest.h>

#include <QImage>
#include <string>

#include "render/drawing/image_cache.h"
#include "render/testing/render_test_page.h"
#include "render/windows/render_wnd_script.h"
#include "ui/testing/ui_test_driver.h"

class ScriptWindowTest : public testing::Test {
 protected:
  static constexpr int kId = 100;

  explicit ScriptWindowTest(RenderActionFn action = nullptr) : window_(&CImageCache::Instance(), action) {}

  // Shows `script` in a window of `width` × `height`; what the run printed
  // goes to printed_.
  void Show(const std::string& script, int width = 400, int height = 200) {
    ASSERT_TRUE(parent_.Create(nullptr, 0, "", ui::UiRect{0, 0, width, height}));
    ASSERT_TRUE(window_.Create(&parent_, kId, "", ui::UiRect{0, 0, width, height}));
    driver_.SetTarget(&parent_);
    CRenderScriptEngine& engine = window_.GetRenderEngine();
    ASSERT_TRUE(engine.Compile(script.data(), static_cast<int>(script.size()))) << script;
    testing::internal::CaptureStdout();
    const bool ran = engine.Relayout();
    printed_ = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(ran) << script;
    driver_.Flush();
  }

  const std::vector<PrintedElement>& Elements() { return window_.GetRenderEngine().printed_elements(); }

  QImage Look() { return ui::CUiTestDriver::Grab(window_); }

  static ui::COLORREF At(const QImage& image, int x, int y) {
    const QRgb c = image.pixel(x, y);
    return ui::RGB(qRed(c), qGreen(c), qBlue(c));
  }
  ui::COLORREF Pixel(int x, int y) { return At(Look(), x, y); }

  ui::CUiTestDriver driver_;
  ui::CUiWindow parent_;
  CRenderWndScript window_;
  std::string printed_;
};

// One table "t" of one row `height` high whose cells are `cells`
// ("cell [0][0] = {100}, { print(rect); };" and so on).
inline std::string OneRowPage(int height, const std::string& cells) {
  return "layer = \"L\" : table = \"t\" : { row [0] = {" + std::to_string(height) + "}; " + cells + " };";
}
