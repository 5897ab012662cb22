// Toolkit events of a window's widget turned into the window's messages.

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QTimer>

#include "ui/windows/ui_drop_down.h"
#include "ui/windows/ui_internal.h"
#include "ui/windows/ui_keys.h"
#include "ui/windows/ui_window.h"

namespace ui {
namespace {

// Unlike MouseFlags, this reports Alt as well; it serves NoteKeyModifiers and the key_flags of a
// key press.
uint32_t ModifierFlags(Qt::KeyboardModifiers modifiers) {
  return ((modifiers & Qt::ShiftModifier) ? MK_SHIFT : 0u) | ((modifiers & Qt::ControlModifier) ? MK_CONTROL : 0u) |
         ((modifiers & Qt::AltModifier) ? MK_ALT : 0u);
}

// buttons() holds what is down after the event, so a release no longer carries the flag of the
// button that was let go.
uint32_t MouseFlags(const QMouseEvent* e) {
  uint32_t flags = 0;
  if (e->buttons() & Qt::LeftButton) flags |= MK_LBUTTON;
  if (e->buttons() & Qt::RightButton) flags |= MK_RBUTTON;
  if (e->buttons() & Qt::MiddleButton) flags |= MK_MBUTTON;
  if (e->modifiers() & Qt::ShiftModifier) flags |= MK_SHIFT;
  if (e->modifiers() & Qt::ControlModifier) flags |= MK_CONTROL;
  return flags;
}

// x goes into the low 16 bits and y into the high 16: (10, 20) gives 0x0014000A. A negative
// coordinate is kept as 16-bit two's complement, so (-1, 2) gives 0x0002FFFF, and a reader must
// extend the sign of each half.
intptr_t PackPoint(UiPoint p) {
  return static_cast<intptr_t>((static_cast<uint32_t>(p.x) & 0xFFFF) | ((static_cast<uint32_t>(p.y) & 0xFFFF) << 16));
}

// The Win32 virtual key of a toolkit key; 0 when it has none.
int VirtualKey(const QKeyEvent* e) {
  int k = e->key();
  // For letters and digits the toolkit's key codes and the Win32 virtual keys are both the ASCII
  // codes of the capitals and digits, so they pass unchanged.
  if ((k >= Qt::Key_A && k <= Qt::Key_Z) || (k >= Qt::Key_0 && k <= Qt::Key_9)) return k;
  switch (k) {
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Tab: return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_End: return VK_END;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Delete: return VK_DELETE;
    case Qt::Key_Shift: return VK_SHIFT;
    case Qt::Key_Control: return VK_CONTROL;
    case Qt::Key_Alt: return VK_MENU;
    default:
      // Both sets number the function keys in sequence: F5 lies 4 after Key_F1 and becomes VK_F1 +
      // 4.
      if (k >= Qt::Key_F1 && k <= Qt::Key_F12) return VK_F1 + (k - Qt::Key_F1);
      return 0;
  }
}

// The events the bridge hands to its window; every other one passes by
// without looking the window up (a relayout sends each child a move).
bool Bridged(QEvent::Type type) {
  switch (type) {
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::Paint:
    case QEvent::Leave:
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::Resize:
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate: return true;
    default: return false;
  }
}

}  // namespace

// Takes a widget's event before the widget does. Mouse and key presses are first offered to
// PreTranslate, then Dispatch calls the window's handlers. True swallows the event; false lets the
// widget handle it too, which is how an edit still receives the key that OnKeyDown saw.
bool UiBridgeEvent(QObject* watched, QEvent* event) {
  if (!Bridged(event->type())) return false;
  CUiWindow* window = UiWindowImpl::FromWidget(watched);
  // Null for a widget without a window, and for one already dropped but still waiting for the loop
  // to delete it.
  if (window == nullptr) return false;
  UiWindowImpl& impl = *window->Impl();
  switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: {
      // A disabled window takes no clicks (the toolkit drops them after the
      // bridge): a disabled picker must not open.
      const auto* widget = qobject_cast<const QWidget*>(watched);
      if (event->type() != QEvent::MouseMove && widget != nullptr && !widget->isEnabled()) return false;
      auto* e = static_cast<QMouseEvent*>(event);
      // Noted ahead of PreTranslate, so the modifiers are current even when the message is
      // swallowed there.
      NoteKeyModifiers(ModifierFlags(e->modifiers()));
      UiPoint p{static_cast<int32_t>(e->position().x()), static_cast<int32_t>(e->position().y())};
      uint32_t message = event->type() == QEvent::MouseMove ? WM_MOUSEMOVE
                         : e->button() == Qt::RightButton
                             ? (event->type() == QEvent::MouseButtonRelease ? WM_RBUTTONUP : WM_RBUTTONDOWN)
                             : (event->type() == QEvent::MouseButtonRelease ? WM_LBUTTONUP : WM_LBUTTONDOWN);
      if (UiWindowImpl::PreTranslate(*window, UiMsg{message, MouseFlags(e), PackPoint(p)})) return true;
      // Stored after PreTranslate and before Dispatch: a swallowed event leaves the last position
      // alone, and Dispatch reads position and flags from here, as FireHover does later.
      impl.last_mouse = p;
      impl.last_flags = MouseFlags(e);
      UiWindowImpl::Dispatch(*window, event);
      return false;
    }
    case QEvent::KeyPress: {
      auto* e = static_cast<QKeyEvent*>(event);
      NoteKeyModifiers(ModifierFlags(e->modifiers()));
      int vk = VirtualKey(e);
      // Escape closes an open drop-down and nothing else, wherever the focus is.
      if (vk == VK_ESCAPE && UiCloseLastDropDown()) return true;
      // A key without a virtual key is offered as well, with 0, so an OnPreTranslate must expect
      // that value.
      if (UiWindowImpl::PreTranslate(*window, UiMsg{WM_KEYDOWN, static_cast<uintptr_t>(vk), 0})) return true;
      UiWindowImpl::Dispatch(*window, event);
      return false;
    }
    case QEvent::Paint:
      // Colours are asked for just before the control's paint goes on. Only controls with a
      // ctl_kind take part, and a UiHostWidget is left out.
      if (impl.ctl_kind != 0 && dynamic_cast<UiHostWidget*>(watched) == nullptr) UiWindowImpl::ApplyCtlColor(*window);
      return false;
    case QEvent::Leave:
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::Resize:
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate: UiWindowImpl::Dispatch(*window, event); return false;
    default: return false;
  }
}

// Calls the handler that fits the event. The mouse cases use last_flags and last_mouse, so the
// caller must have set them for this event.
void UiWindowImpl::Dispatch(CUiWindow& w, QEvent* event) {
  UiWindowImpl& impl = *w.Impl();
  switch (event->type()) {
    case QEvent::MouseMove:
      w.OnSetCursor();
      w.OnMouseMove(impl.last_flags, impl.last_mouse);
      // Each move starts the wait afresh, so the hover needs a real rest: with hover_ms 400 and
      // moves at 0 and 300 ms it comes at 700 ms. This follows OnMouseMove, so a TrackMouse made
      // there already counts.
      if (impl.hover_armed && impl.hover_timer != nullptr) impl.hover_timer->start(impl.hover_ms);
      break;
    case QEvent::MouseButtonPress:
      if (static_cast<QMouseEvent*>(event)->button() == Qt::RightButton)
        w.OnRButtonDown(impl.last_flags, impl.last_mouse);
      else
        w.OnLButtonDown(impl.last_flags, impl.last_mouse);
      break;
    case QEvent::MouseButtonRelease:
      if (static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        w.OnRButtonUp(impl.last_flags, impl.last_mouse);
      } else {
        uint64_t serial = impl.serial;
        w.OnLButtonUp(impl.last_flags, impl.last_mouse);
        // The handler may have destroyed the window, so the serial is looked up first, and `impl`
        // is read only if it still leads to this window. A click needs the release inside the
        // client area: press, drag off and let go sends nothing. A negative click_code means no
        // notification.
        if (FromSerial(serial) == &w && impl.click_code >= 0 && w.GetClientRect().Contains(impl.last_mouse))
          w.NotifyParent(impl.click_code);
      }
      break;
    case QEvent::MouseButtonDblClick:
      if (static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        w.OnRButtonDblClk(impl.last_flags, impl.last_mouse);
      } else {
        w.OnLButtonDblClk(impl.last_flags, impl.last_mouse);
        if (impl.dblclk_code >= 0) w.NotifyParent(impl.dblclk_code);
      }
      break;
    case QEvent::Leave:
      if (!impl.tracking) break;
      // Cleared before OnMouseLeave, so the request is used up and the handler may call TrackMouse
      // again.
      impl.tracking = false;
      impl.hover_armed = false;
      if (impl.hover_timer != nullptr) impl.hover_timer->stop();
      w.OnMouseLeave();
      break;
    case QEvent::KeyPress: {
      auto* e = static_cast<QKeyEvent*>(event);
      int vk = VirtualKey(e);
      // Set before OnKeyDown so the handler can read the modifiers of this very key.
      impl.key_flags = ModifierFlags(e->modifiers());
      if (vk != 0) w.OnKeyDown(vk);
      QString text = e->text();
      // Only a single printable ASCII character reaches OnChar. The letter "a" gives OnKeyDown and
      // then OnChar(0x61); Enter gives OnKeyDown alone, as its text lies below 0x20; a Chinese
      // character gives no OnChar.
      if (text.size() == 1 && text[0].unicode() >= 0x20 && text[0].unicode() < 0x7F) w.OnChar(text[0].unicode());
      break;
    }
    case QEvent::FocusIn: w.OnSetFocus(); break;
    case QEvent::FocusOut: w.OnKillFocus(); break;
    case QEvent::Resize: {
      auto* e = static_cast<QResizeEvent*>(event);
      // What a GetDC context drew belongs to the old size. It goes before OnSize, so that anything
      // the handler draws that way is not thrown out with it.
      impl.DropOverlay();
      w.OnSize(e->size().width(), e->size().height());
      break;
    }
    case QEvent::WindowActivate: w.OnActivate(true); break;
    case QEvent::WindowDeactivate: w.OnActivate(false); break;
    default: break;
  }
}

}  // namespace ui
