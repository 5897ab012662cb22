/*
 * Sizes a top-level window to fit the screen and divides its client area between docked bars and
 * one view. RecalcLayout does the dividing and runs on each resize and when the view is set. The
 * close box and PostClose both end in the virtual OnClose, so a subclass has one place to refuse.
 * The frame holds plain pointers to its bars, its view and its focus child and deletes none of
 * them.
 */
#include "ui/layout/ui_frame.h"

#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>
#include <QScreen>
#include <algorithm>

#include "ui/drawing/ui_image_impl.h"
#include "ui/layout/ui_dock_bar.h"
#include "ui/windows/ui_internal.h"
#include "ui/windows/ui_text.h"

namespace ui {

CUiFrame::CUiFrame() = default;

CUiFrame::~CUiFrame() {
  // A bar that outlives the frame must not keep pointing at it.
  for (CUiDockBar* bar : bars_) bar->frame_ = nullptr;
}

UiRect CUiFrame::AvailableScreenArea() {
  QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return UiRect{};
  const QRect area = screen->availableGeometry();
  // UiRect edges lie one past the last pixel, while QRect::right() and bottom() are the last pixel
  // itself, so the far edges are computed from the size.
  return UiRect{area.left(), area.top(), area.left() + area.width(), area.top() + area.height()};
}

bool CUiFrame::CreateFrame(const char* title, int width, int height) {
  const UiRect area = AvailableScreenArea();
  width = std::max(width, min_cx_);
  height = std::max(height, min_cy_);
  // An empty area, as when there is no primary screen, sets no upper limit; otherwise the frame
  // would shrink to nothing.
  if (area.Width() > 0) width = std::min(width, area.Width());
  if (area.Height() > 0) height = std::min(height, area.Height());
  if (!Create(nullptr, 0, title, UiRect{0, 0, width, height}, 0)) return false;
  Impl()->widget->setMinimumSize(min_cx_, min_cy_);
  Impl()->on_close = [this] { OnClose(); };
  return true;
}

void CUiFrame::SetMinTrackSize(int cx, int cy) {
  min_cx_ = cx;
  min_cy_ = cy;
  // Before the window exists the values are only stored, and CreateFrame applies them.
  if (IsWindow()) Impl()->widget->setMinimumSize(cx, cy);
}

void CUiFrame::CenterWindow() {
  if (!IsWindow()) return;
  const UiRect area = AvailableScreenArea();
  QWidget* widget = Impl()->widget;
  widget->move(area.left + (area.Width() - widget->width()) / 2, area.top + (area.Height() - widget->height()) / 2);
}

namespace {

// The icon in the file at `path`. A PNG is decoded as a picture is, so the
// window's icon does not load the toolkit's format plug-ins; other files go
// to QIcon as they are.
QIcon IconFromFile(const QString& path) {
  QFile file(path);
  // peek leaves the read position at the start, so readAll below still returns the signature with
  // the rest.
  if (file.open(QIODevice::ReadOnly) && file.peek(8) == QByteArrayView("\x89PNG\r\n\x1A\n")) {
    const QByteArray bytes = file.readAll();
    const QImage image = DecodeImageBytes(reinterpret_cast<const uchar*>(bytes.constData()), bytes.size());
    if (!image.isNull()) return QIcon(QPixmap::fromImage(image));
  }
  return QIcon(path);
}

}  // namespace

bool CUiFrame::SetIconFile(const char* path) {
  if (!IsWindow()) return false;
  QIcon icon = IconFromFile(UiText::ToQt(path));
  // An icon made from a path can be non-null although no picture loads from it, so it must also
  // offer a size.
  if (icon.isNull() || icon.availableSizes().isEmpty()) return false;
  Impl()->widget->setWindowIcon(icon);
  return true;
}

bool CUiFrame::PostClose() {
  if (Impl()->serial.load() == 0) return false;
  Post(WM_CLOSE, 0, 0);
  return true;
}

void CUiFrame::SetClientView(CUiWindow* view) {
  view_ = view;
  RecalcLayout();
}

void CUiFrame::RecalcLayout() {
  if (!IsWindow()) return;
  UiRect rest = GetClientRect();
  for (CUiDockBar* bar : bars_) {
    if (!bar->IsWindow() || bar->GetDockedSide() == 0) continue;
    UiRect place = rest;
    // Each bar cuts its strip from what earlier bars left, so the order in bars_ decides who gets
    // the corners. In a 900 x 700 client, a left bar 230 wide gets 0..230 and leaves 230..900. The
    // min and max stop a bar wider than the rest at its far edge, leaving an empty rest.
    switch (bar->GetDockedSide()) {
      case CBRS_ALIGN_LEFT: place.right = rest.left = std::min(rest.right, rest.left + bar->DefaultWidth()); break;
      case CBRS_ALIGN_RIGHT: place.left = rest.right = std::max(rest.left, rest.right - bar->DefaultWidth()); break;
      case CBRS_ALIGN_TOP: place.bottom = rest.top = std::min(rest.bottom, rest.top + bar->DefaultHeight()); break;
      default: place.top = rest.bottom = std::max(rest.top, rest.bottom - bar->DefaultHeight()); break;
    }
    bar->MoveWindow(place);
  }
  if (view_ != nullptr && view_->IsWindow()) view_->MoveWindow(rest);
}

void CUiFrame::OnClose() { DestroyWindow(); }

void CUiFrame::OnSize(int, int) { RecalcLayout(); }

void CUiFrame::OnSetFocus() {
  if (focus_child_ != nullptr && focus_child_->IsWindow()) focus_child_->SetFocus();
}

void CUiFrame::OnPosted(uint32_t msg, uintptr_t wparam, intptr_t lparam) {
  if (msg == WM_CLOSE) return OnClose();
  CUiWindow::OnPosted(msg, wparam, lparam);
}

void CUiFrame::OnDestroy() {
  view_ = nullptr;
  focus_child_ = nullptr;
}

void CUiFrame::AddBar(CUiDockBar* bar) {
  // A bar listed twice would take two strips from the view.
  if (std::find(bars_.begin(), bars_.end(), bar) == bars_.end()) bars_.push_back(bar);
}

void CUiFrame::RemoveBar(CUiDockBar* bar) { std::erase(bars_, bar); }

}  // namespace ui
