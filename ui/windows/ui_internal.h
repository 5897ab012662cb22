#pragma once
// The toolkit side of the window layer, shared by its own files and its
// testing/ helpers only; no layer above includes it.

#include <QCursor>
#include <QFont>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

#include "ui/windows/ui_defs.h"

class QTimer;
class QPainter;

namespace ui {

class CUiWindow;
struct UiDrawItem;

// The dialog font: "宋体" at 12 pixels.
QFont DialogFont();

// Functions queued by PostToUiThread and not yet run.
int PendingPosts();

struct UiWindowImpl {
  CUiWindow* owner = nullptr;
  QPointer<QWidget> widget;
  QWidget* raw_widget = nullptr;    // the key of the widget map, also while it dies
  std::atomic<uint64_t> serial{0};  // read by Post on any thread
  bool tracking = false;            // a leave is armed
  bool hover_armed = false;
  int hover_ms = 0;
  QTimer* hover_timer = nullptr;
  UiPoint last_mouse;
  uint32_t last_flags = 0;
  uint32_t key_flags = 0;  // MK_SHIFT, MK_CONTROL and MK_ALT held with the key being handled
  int cursor = 0;          // IDC_* set by SetCursor, 0 when none
  bool dropping = false;
  int ctl_kind = 0;                           // CTLCOLOR_* asked of OnCtlColor, 0 none
  bool owner_draw = false;                    // the parent draws it (OnDrawItem)
  int click_code = -1;                        // notification of a left click, -1 none
  int dblclk_code = -1;                       // notification of a double click, -1 none
  std::function<void()> on_close;             // the close box
  std::function<bool(int vk)> on_dialog_key;  // Enter and Esc of a dialog
  COLORREF applied_background = 0xFFFFFFFF;
  COLORREF applied_text = 0xFFFFFFFF;
  std::vector<CUiWindow*> children;
  QPointer<QWidget> overlay;  // what GetDC contexts drew, until the next repaint

  // Removes the overlay of GetDC drawing.
  void DropOverlay();

  // The window that owns `widget`, or null.
  static CUiWindow* FromWidget(const QObject* widget);
  // The live window of `serial`, or null once it is gone.
  static CUiWindow* FromSerial(uint64_t serial);
  // Delivers the armed hover now; false when none was armed.
  bool FireHover();
  // Runs OnPaint / OnEraseBkgnd / OnDrawItem for a widget that draws itself.
  static void PaintOwner(CUiWindow& window, QPainter& painter);
  // Asks `window` and its ancestors for a background colour (OnCtlColor).
  static bool CtlColor(CUiWindow& control, int kind, COLORREF* background);
  // Calls of the owner's protected handlers from the toolkit side.
  static void CallOnTimer(CUiWindow& window, uintptr_t id);
  static void CallOnDrawItem(CUiWindow& parent, UiDrawItem& item);
  static void CallOnPosted(CUiWindow& window, uint32_t msg, uintptr_t wparam, intptr_t lparam);
  static bool PreTranslate(CUiWindow& window, const UiMsg& msg);
  static void Dispatch(CUiWindow& window, QEvent* event);
  // The window owning `widget` or its nearest owned ancestor.
  static CUiWindow* OwnerOf(QWidget* widget);
  // Gives a standard control the colours its parent answers.
  static void ApplyCtlColor(CUiWindow& control);
};

// Translates a toolkit event of `watched` into its owner's messages; true
// when the event is swallowed.
bool UiBridgeEvent(QObject* watched, QEvent* event);

// Hands the events of one widget to the bridge as their first stop, through
// the toolkit's filter of the widget's events.
class UiEventBridge : public QObject {
 public:
  explicit UiEventBridge(QObject* parent) : QObject(parent) {}
  bool eventFilter(QObject* watched, QEvent* event) override { return UiBridgeEvent(watched, event); }
};

// A widget class of our own that hands its events to the bridge from its
// own event() (AttachWidget installs no filter on it): the toolkit calls a
// widget's filters for every event, and a relayout sends each child a move
// and a resize the bridge has no use for.
class UiSelfBridged {
 public:
  virtual ~UiSelfBridged() = default;
};

template <class Base>
class UiBridged : public Base, public UiSelfBridged {
 public:
  using Base::Base;
  // The toolkit's own teardown still sends the widget events (a focus
  // leaving it, the mouse leaving it), which reach its window as before.
  ~UiBridged() override { this->installEventFilter(new UiEventBridge(this)); }

 protected:
  bool event(QEvent* event) override { return UiBridgeEvent(this, event) || Base::event(event); }
};

// A widget that keeps what it measured of its text (a static's label):
// the window layer's one way to set a text (SetWindowText) tells it once
// it set one.
class UiMeasuredText {
 public:
  virtual void OnTextSet() = 0;

 protected:
  ~UiMeasuredText() = default;
};

// A widget whose drawing and closing belong to its window.
class UiHostWidget : public UiBridged<QWidget> {
 public:
  using UiBridged<QWidget>::UiBridged;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
};

// The toolkit side of CUiCursor.
struct UiCursorImpl {
  int id = 0;  // IDC_* of a system cursor, 0 for a made one
  QCursor cursor;
};

// The toolkit's cursor for IDC_* and back.
Qt::CursorShape CursorShapeOf(int idc);
int IdcOfShape(Qt::CursorShape shape);

// Records the modifier keys (MK_SHIFT, MK_CONTROL, MK_ALT) of the input
// message being delivered, for UiIsKeyDown.
void NoteKeyModifiers(uint32_t mk_flags);

// Timers of all windows, fired from the message loop in due order.
namespace timers {
void Set(uint64_t serial, uintptr_t id, int ms);
void Kill(uint64_t serial, uintptr_t id);
void KillAll(uint64_t serial);
// Fires timer `id` of `serial` now; false when it is not running.
bool FireNow(uint64_t serial, uintptr_t id);
// The interval in ms of timer `id` of `serial`; -1 when it is not running.
int IntervalOf(uint64_t serial, uintptr_t id);
// While a modal loop is ending no timer fires; its end lets them go again.
void HoldBegin();
void HoldEnd();
// True when a timer is due and not held.
bool AnyDue();
}  // namespace timers

}  // namespace ui
