// Drawing on a window outside OnPaint (GetDC): the drawing goes to an
// overlay, a picture of the window's own look that the drawing changes,
// shown over the window until its next repaint. Drawing on a picture of the
// look lets R2_NOT invert the pixels the window shows, so the same shape
// drawn twice leaves the look as it was. A shown overlay repaints only
// what its contexts drew, so a small change over a large window copies only
// the changed part.

#include <QPaintEvent>
#include <QPainter>
#include <optional>

#include "ui/drawing/ui_dc.h"
#include "ui/drawing/ui_dc_impl.h"
#include "ui/windows/ui_internal.h"
#include "ui/windows/ui_window.h"

namespace ui {
namespace {

// Shows the overlay picture; it lies under the window's children and lets
// the mouse through.
class UiOverlayWidget : public QWidget {
 public:
  UiOverlayWidget(QWidget* parent, std::shared_ptr<QImage> picture) : QWidget(parent), picture_(std::move(picture)) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(parent->rect());
    lower();
  }
  const std::shared_ptr<QImage>& Picture() const { return picture_; }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter painter(this);
    const QRect part = event->rect();
    painter.drawImage(part, *picture_, part);
  }

 private:
  std::shared_ptr<QImage> picture_;
};

// The overlay of `widget`, made from the window's look when there is none.
UiOverlayWidget* OverlayOf(UiWindowImpl& impl, QWidget* widget) {
  if (auto* overlay = static_cast<UiOverlayWidget*>(impl.overlay.data())) {
    if (overlay->Picture()->size() == widget->size()) return overlay;
    impl.DropOverlay();
  }
  auto picture = std::make_shared<QImage>(widget->size(), QImage::Format_RGB32);
  picture->fill(widget->palette().color(widget->backgroundRole()));
  // The window alone: its children keep showing themselves above the overlay.
  widget->render(picture.get(), QPoint(), QRegion(), QWidget::DrawWindowBackground);
  auto* overlay = new UiOverlayWidget(widget, std::move(picture));
  impl.overlay = overlay;
  return overlay;
}

// A context on the overlay of `window`; with `area`, limited to it.
std::unique_ptr<CUiDC> OverlayContext(CUiWindow& window, const std::optional<QRect>& area) {
  auto impl = std::make_unique<UiDcImpl>();
  QWidget* widget = window.IsWindow() ? window.Impl()->widget.data() : nullptr;
  impl->font = widget != nullptr ? widget->font() : DialogFont();
  // Inside the window's own painting its picture cannot be taken; OnPaint
  // has its context for drawing.
  if (widget == nullptr || widget->width() <= 0 || widget->height() <= 0 ||
      widget->testAttribute(Qt::WA_WState_InPaintEvent))
    return std::make_unique<CUiDC>(std::move(impl));
  UiOverlayWidget* overlay = OverlayOf(*window.Impl(), widget);
  // A second context while one draws would need a second painter on the picture.
  if (overlay->Picture()->paintingActive()) return std::make_unique<CUiDC>(std::move(impl));
  impl->overlay = overlay->Picture();
  impl->own_painter = std::make_unique<QPainter>(impl->overlay.get());
  impl->own_painter->setFont(impl->font);
  impl->painter = impl->own_painter.get();
  if (area.has_value()) impl->painter->setClipRect(*area);
  QPointer<QWidget> shown = overlay;
  impl->on_release = [shown, area] {
    if (shown.isNull()) return;
    // An overlay that comes up shows itself whole.
    if (!shown->isVisible() || !area.has_value()) {
      shown->show();
      shown->update();
    } else {
      shown->update(*area);
    }
  };
  return std::make_unique<CUiDC>(std::move(impl));
}

}  // namespace

void UiWindowImpl::DropOverlay() {
  // Deleted at once, so that a read of the window right after sees its look.
  delete overlay.data();
  overlay.clear();
}

std::unique_ptr<CUiDC> CUiWindow::GetDC() { return OverlayContext(*this, std::nullopt); }

std::unique_ptr<CUiDC> CUiWindow::GetDC(const UiRect& area) {
  return OverlayContext(*this, QRect(area.left, area.top, area.Width(), area.Height()));
}

}  // namespace ui
