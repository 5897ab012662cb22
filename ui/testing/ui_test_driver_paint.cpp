// The texts a window paints: the window is painted once more onto a device
// whose engine keeps every text drawn and where it went, with the window's
// own resolution, so cut texts come out as on the screen.

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QTextItem>
#include <QWidget>

#include "ui/testing/ui_test_driver.h"
#include "ui/windows/ui_internal.h"
#include "ui/windows/ui_text.h"

namespace ui {
namespace {

// Claims all features so that the painter passes text on with its transform still to be applied,
// instead of emulating what the engine lacks; that is why drawTextItem maps the position itself.
class TextRecordingEngine final : public QPaintEngine {
 public:
  TextRecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}

  // A false here would keep the painter from becoming active, and nothing would be recorded.
  bool begin(QPaintDevice*) override { return true; }
  bool end() override { return true; }
  void updateState(const QPaintEngineState&) override {}
  Type type() const override { return QPaintEngine::User; }
  // Only text is kept.
  void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
  void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
  void drawTiledPixmap(const QRectF&, const QPixmap&, const QPointF&) override {}
  void drawRects(const QRectF*, int) override {}
  void drawRects(const QRect*, int) override {}
  void drawLines(const QLineF*, int) override {}
  void drawLines(const QLine*, int) override {}
  void drawEllipse(const QRectF&) override {}
  void drawPath(const QPainterPath&) override {}
  void drawPoints(const QPointF*, int) override {}
  void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}

  void drawTextItem(const QPointF& p, const QTextItem& item) override {
    // `p` is in the painter's current coordinates. The device transform adds the offsets of nested
    // children: with a translation of (30, 40), text at (5, 12) is kept as (35, 52).
    const QPoint at = painter()->deviceTransform().map(p).toPoint();
    texts.push_back({UiText::FromQt(item.text()), UiPoint{at.x(), at.y()}});
  }

  std::vector<CUiTestDriver::PaintedText> texts;
};

// Answers every metric listed below from the widget `like`, so that fonts are measured and texts
// cut as for that widget.
class TextRecordingDevice final : public QPaintDevice {
 public:
  explicit TextRecordingDevice(const QWidget& like) : like_(like) {}
  QPaintEngine* paintEngine() const override { return &engine_; }
  std::vector<CUiTestDriver::PaintedText>& texts() { return engine_.texts; }

 protected:
  int metric(PaintDeviceMetric m) const override {
    switch (m) {
      case PdmWidth: return like_.width();
      case PdmHeight: return like_.height();
      case PdmWidthMM: return like_.widthMM();
      case PdmHeightMM: return like_.heightMM();
      case PdmNumColors: return like_.colorCount();
      case PdmDepth: return like_.depth();
      case PdmDpiX: return like_.logicalDpiX();
      case PdmDpiY: return like_.logicalDpiY();
      case PdmPhysicalDpiX: return like_.physicalDpiX();
      case PdmPhysicalDpiY: return like_.physicalDpiY();
      case PdmDevicePixelRatio: return static_cast<int>(like_.devicePixelRatio());
      // The plain ratio above loses its fraction, 1.5 becoming 1; this scaled form carries it.
      case PdmDevicePixelRatioScaled: return static_cast<int>(like_.devicePixelRatio() * devicePixelRatioFScale());
      default: return QPaintDevice::metric(m);
    }
  }

 private:
  // Held by reference: the widget must outlive the device.
  const QWidget& like_;
  // Mutable because paintEngine() is const but must hand out a pointer the painter can write
  // through.
  mutable TextRecordingEngine engine_;
};

}  // namespace

std::vector<CUiTestDriver::PaintedText> CUiTestDriver::PaintedTexts(CUiWindow& window) {
  // No window gives an empty list, as does a window that paints no text.
  if (!window.IsWindow()) return {};
  QWidget* widget = window.Impl()->widget;
  TextRecordingDevice device(*widget);
  // DrawChildren alone includes the child widgets and leaves out the window background; the empty
  // region means the whole widget.
  widget->render(&device, QPoint(), QRegion(), QWidget::DrawChildren);
  return std::move(device.texts());
}

}  // namespace ui
