// The script window over a page of 100 x 100 printed rectangles (10,000
// elements, 10 x 8 pixels each): 10,000 mouse moves, each onto another
// element (hit test, the old highlight removed, the new one drawn), and one
// relayout with its paint. The references, in the same run: a QGraphicsView
// of the same rectangles whose items light up on hover, and a QWidget that
// paints them with QPainter. Run with QT_QPA_PLATFORM=offscreen.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QMouseEvent>
#include <QPainter>
#include <memory>
#include <string>

#include "bench/bench_app.h"
#include "bench/bench_ratios.h"
#include "render/drawing/image_cache.h"
#include "render/windows/render_wnd_script.h"
#include "ui/windows/ui_app.h"
#include "ui/windows/ui_internal.h"

namespace {

constexpr int kSide = 100;  // rows and columns
constexpr int kCellWidth = 10;
constexpr int kCellHeight = 8;
// With 100 cells of 10 x 8 pixels a side, the page is 1000 x 800: the windows of both sides get
// just this size, so each centre from CentreOf lies inside them without scrolling.
constexpr int kWidth = kSide * kCellWidth;
constexpr int kHeight = kSide * kCellHeight;

ui::CUiApp& App() { return zel_bench::BenchApp("render_window_bench"); }

// Builds the page as one text: 100 row heights, then one cell statement with its print for each of
// the 10,000 row and column pairs.
std::string PageScript() {
  std::string script =
      "element = {\"ELE_HOT_TRACK ELE_HOT_BORDER ELE_ACT_CLICK\"}; color = {rect, RGB(255,40,120,200)};"
      " layer = \"L\" : table = \"t\" : { row [0] = ";
  // The first row opens the list without a comma, which gives "{8}, {8}, ..." up to the closing
  // semicolon.
  for (int r = 0; r < kSide; ++r) script += (r ? ", {" : "{") + std::to_string(kCellHeight) + "}";
  script += ";";
  for (int r = 0; r < kSide; ++r) {
    for (int c = 0; c < kSide; ++c) {
      script += " cell [" + std::to_string(r) + "][" + std::to_string(c) + "] = {" + std::to_string(kCellWidth) +
                "}, { print(rect, onclick=\"a\"); };";
    }
  }
  return script + " };";
}

// The centre of element `i`, row by row.
QPoint CentreOf(int i) {
  // Element 205 is column 5 of row 2, so its centre is (5 * 10 + 5, 2 * 8 + 4) = (55, 20).
  return QPoint((i % kSide) * kCellWidth + kCellWidth / 2, (i / kSide) * kCellHeight + kCellHeight / 2);
}

// sendEvent runs the handler before it returns, so the event can live on the stack; repaints the
// handler only schedules wait until the caller processes events.
void MoveTo(QWidget* widget, QPoint at) {
  QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(widget, &move);
}

// Each window set below names the application as its first member: its
// widgets are made after it, whichever benchmark runs first.
struct Ours {
  ui::CUiApp& app = App();
  ui::CUiWindow parent;
  CRenderWndScript window{&CImageCache::Instance()};
  // The parent comes first because the window is created inside it, and the script is compiled
  // before the relayout that runs it. Pending events are handled here, outside the timed loops.
  Ours() {
    parent.Create(nullptr, 0, "", ui::UiRect{0, 0, kWidth, kHeight});
    window.Create(&parent, 1, "", ui::UiRect{0, 0, kWidth, kHeight});
    const std::string script = PageScript();
    window.GetRenderEngine().Compile(script.data(), static_cast<int>(script.size()));
    window.GetRenderEngine().Relayout();
    QApplication::processEvents();
  }
  QWidget* Widget() { return window.Impl()->widget; }
};

class HoverRect : public QGraphicsRectItem {
 public:
  HoverRect(const QRectF& rect) : QGraphicsRectItem(rect) {
    // Graphics items ignore hover events by default; without this the two handlers below would not
    // be called.
    setAcceptHoverEvents(true);
    setBrush(QColor(40, 120, 200));
    setPen(Qt::NoPen);
  }

 protected:
  void hoverEnterEvent(QGraphicsSceneHoverEvent*) override {
    setBrush(QColor(200, 120, 40));
    // The outline straddles the edge, so a lit item's bounds grow by half a pixel on each side;
    // hoverLeaveEvent takes the pen away again.
    setPen(QPen(QColor(255, 0, 0, 0xB4), 1));
  }
  void hoverLeaveEvent(QGraphicsSceneHoverEvent*) override {
    setBrush(QColor(40, 120, 200));
    setPen(Qt::NoPen);
  }
};

struct ReferenceView {
  ui::CUiApp& app = App();
  // The scene rectangle is fixed at the view's size, so scene coordinates and viewport pixels
  // agree and CentreOf serves for both placing the items and aiming the mouse.
  QGraphicsScene scene{0, 0, kWidth, kHeight};
  QGraphicsView view{&scene};
  ReferenceView() {
    for (int i = 0; i < kSide * kSide; ++i) {
      const QPoint at = CentreOf(i);
      // Turns the centre back into the top left corner: (55, 20) gives (50, 16). The scene owns
      // the added item and deletes it.
      scene.addItem(new HoverRect(QRectF(at.x() - kCellWidth / 2, at.y() - kCellHeight / 2, kCellWidth, kCellHeight)));
    }
    // A frame or scroll bars would take room from the viewport, which would then be smaller than
    // the scene.
    view.setFrameShape(QFrame::NoFrame);
    view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.resize(kWidth, kHeight);
    view.show();
    QApplication::processEvents();
  }
};

// Paints the whole page whatever region the event names, so each repaint costs the same 10,000
// fills.
class PaintedRects : public QWidget {
 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    for (int i = 0; i < kSide * kSide; ++i) {
      const QPoint at = CentreOf(i);
      painter.fillRect(QRect(at.x() - kCellWidth / 2, at.y() - kCellHeight / 2, kCellWidth, kCellHeight),
                       QColor(40, 120, 200));
    }
  }
};

// One iteration is the full sweep of 10,000 moves. The next sweep starts at element 0 after ending
// on 9,999, so it too begins with a change of element.
void BM_OurMouseMoves(benchmark::State& state) {
  Ours ours;
  QWidget* widget = ours.Widget();
  for (auto _ : state) {
    for (int i = 0; i < kSide * kSide; ++i) {
      MoveTo(widget, CentreOf(i));
      // Handled after each move, so that the repaints of many moves are not merged into one.
      QApplication::processEvents();
    }
  }
}
BENCHMARK(BM_OurMouseMoves)->Unit(benchmark::kMillisecond);

void BM_GraphicsViewMouseMoves(benchmark::State& state) {
  ReferenceView reference;
  // The view receives its mouse events through the viewport, so the moves go there and not to the
  // view itself.
  QWidget* viewport = reference.view.viewport();
  for (auto _ : state) {
    for (int i = 0; i < kSide * kSide; ++i) {
      MoveTo(viewport, CentreOf(i));
      QApplication::processEvents();
    }
  }
}
BENCHMARK(BM_GraphicsViewMouseMoves)->Unit(benchmark::kMillisecond);

void BM_OurRelayoutAndPaint(benchmark::State& state) {
  Ours ours;
  for (auto _ : state) {
    ours.window.GetRenderEngine().Relayout();
    // repaint draws before it returns, which keeps the painting inside the timed iteration; update
    // would only schedule it.
    ours.Widget()->repaint();
  }
}
BENCHMARK(BM_OurRelayoutAndPaint)->Unit(benchmark::kMillisecond);

// The engine's share of a relayout: the same run through an owner that
// draws nothing.
class NullOwner : public CRenderOwner {
 public:
  RenderRect GetRenderRect() override { return RenderRect{0, 0, kWidth, kHeight}; }
  void CreateBackBuffer(const RenderRect&) override {}
  void DrawRenderText(RenderContext&, const std::string&) override {}
  void DrawRenderImage(RenderContext&, const std::string&) override {}
  // The one drawing call here that writes something: it reports the full current rectangle as
  // drawn, without painting.
  void DrawRenderRectangle(RenderContext& context) override { context.last_drawn_bounds = context.current_rect; }
  void DrawRenderLine(RenderContext&, const std::string&) override {}
  void OnRelayoutDone(const RenderRect&) override {}
  void InvalidateRender() override {}
};

void BM_EngineRunOnly(benchmark::State& state) {
  // Declared before the engine, so it is destroyed after the engine that was given its address.
  NullOwner owner;
  CRenderScriptEngine engine;
  engine.SetOwner(&owner);
  const std::string script = PageScript();
  engine.Compile(script.data(), static_cast<int>(script.size()));
  for (auto _ : state) engine.Relayout();
}
BENCHMARK(BM_EngineRunOnly)->Unit(benchmark::kMillisecond);

void BM_QPainterPaint(benchmark::State& state) {
  // Called for its effect alone: a QWidget needs the application to exist first.
  App();
  PaintedRects widget;
  widget.resize(kWidth, kHeight);
  widget.show();
  QApplication::processEvents();
  for (auto _ : state) widget.repaint();
}
BENCHMARK(BM_QPainterPaint)->Unit(benchmark::kMillisecond);

}  // namespace

// The pairs are matched by text, so a renamed benchmark must be renamed here too.
ZEL_BENCH_RATIO("BM_OurRelayoutAndPaint", "BM_QPainterPaint");
ZEL_BENCH_RATIO("BM_OurMouseMoves", "BM_GraphicsViewMouseMoves");

int main(int argc, char** argv) { return zel_bench::RunWithRatios(argc, argv); }
