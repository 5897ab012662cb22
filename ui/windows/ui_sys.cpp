/*
 * Answers Win32-style questions about the desktop from Qt. System colours and the small metrics
 * are constants, while the screen size, the scroll bar extent and the mouse position are asked of
 * Qt on each call, so nothing here is cached or can go stale. The two rectangle methods choose a
 * screen in the same way and differ only in the geometry they ask it for. WindowFromPoint goes
 * from Qt's widgets back to the window objects through UiWindowImpl.
 */
#include "ui/windows/ui_sys.h"

#include <QApplication>
#include <QCursor>
#include <QScreen>
#include <QStyle>
#include <QWidget>

#include "ui/windows/ui_internal.h"
#include "ui/windows/ui_window.h"

namespace ui {

// The COLOR_3D* aliases equal their COLOR_BTN* values, so they need no cases of their own.
COLORREF UiSys::GetSysColor(int index) {
  switch (index) {
    case COLOR_SCROLLBAR: return RGB(200, 200, 200);
    case COLOR_BACKGROUND: return RGB(0, 0, 0);
    case COLOR_WINDOW: return RGB(255, 255, 255);
    case COLOR_WINDOWFRAME: return RGB(100, 100, 100);
    case COLOR_WINDOWTEXT: return RGB(0, 0, 0);
    case COLOR_HIGHLIGHT: return RGB(51, 153, 255);
    case COLOR_HIGHLIGHTTEXT: return RGB(255, 255, 255);
    case COLOR_BTNFACE: return RGB(240, 240, 240);
    case COLOR_BTNSHADOW: return RGB(160, 160, 160);
    case COLOR_GRAYTEXT: return RGB(109, 109, 109);
    case COLOR_BTNTEXT: return RGB(0, 0, 0);
    case COLOR_BTNHIGHLIGHT: return RGB(255, 255, 255);
    case COLOR_3DDKSHADOW: return RGB(105, 105, 105);
    case COLOR_3DLIGHT: return RGB(227, 227, 227);
    case COLOR_INFOTEXT: return RGB(0, 0, 0);
    case COLOR_INFOBK: return RGB(255, 255, 225);
    default: return RGB(0, 0, 0);
  }
}

int UiSys::GetSystemMetrics(int index) {
  QStyle* style = QApplication::style();
  QScreen* screen = QGuiApplication::primaryScreen();
  switch (index) {
    case SM_CXSCREEN: return screen != nullptr ? screen->geometry().width() : 0;
    case SM_CYSCREEN: return screen != nullptr ? screen->geometry().height() : 0;
    // The scroll bars' width comes from the style that draws them.
    case SM_CXVSCROLL:
    case SM_CXHTHUMB:  // the thumb is as wide as the bar
    // Both bar directions and the thumb share one extent; 16 stands in when there is no style.
    case SM_CYHSCROLL: return style != nullptr ? style->pixelMetric(QStyle::PM_ScrollBarExtent) : 16;
    case SM_CXBORDER:
    case SM_CYBORDER: return 1;
    case SM_CXEDGE:
    case SM_CYEDGE: return 2;
    case SM_CXCURSOR:
    case SM_CYCURSOR: return 32;
    case SM_CXSMICON:
    case SM_CYSMICON: return 16;
    default: return 0;
  }
}

UiRect UiSys::ScreenRectAt(UiPoint p) {
  // A point in a gap between monitors, or off the desktop, belongs to no screen, hence the
  // fallback to the primary one.
  QScreen* screen = QGuiApplication::screenAt(QPoint(p.x, p.y));
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return UiRect{};
  const QRect area = screen->geometry();
  // The right and bottom edges are exclusive: a 1280 pixel wide screen at 0 gives right 1280,
  // where QRect::right() would answer 1279.
  return UiRect{area.left(), area.top(), area.left() + area.width(), area.top() + area.height()};
}

UiRect UiSys::WorkAreaAt(UiPoint p) {
  QScreen* screen = QGuiApplication::screenAt(QPoint(p.x, p.y));
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return UiRect{};
  const QRect area = screen->availableGeometry();
  return UiRect{area.left(), area.top(), area.left() + area.width(), area.top() + area.height()};
}

UiPoint UiSys::GetCursorPos() {
  QPoint at = QCursor::pos();
  return UiPoint{at.x(), at.y()};
}

CUiWindow* UiSys::WindowFromPoint(UiPoint p) {
  // Qt answers its innermost widget, which may have no window object of its own, so the walk
  // climbs the parents to the first one that has.
  for (QWidget* widget = QApplication::widgetAt(p.x, p.y); widget != nullptr; widget = widget->parentWidget()) {
    if (CUiWindow* window = UiWindowImpl::FromWidget(widget)) return window;
  }
  return nullptr;
}

}  // namespace ui
