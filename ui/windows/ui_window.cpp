/*
 * Ties each CUiWindow to the Qt widget that shows it and takes the two apart again. AttachWidget
 * gives the window a fresh serial and enters it in two maps: by serial for posts and the destroyed
 * signal, by widget for events. DropWidget undoes this in a fixed order. Calls that work on the
 * widget check IsWindow first, which holds from AttachWidget until DropWidget begins.
 * Notifications go to the control's own OnReflect, and from there to a parent that is still live.
 */
#include "ui/windows/ui_window.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>
#include <unordered_map>

#include "ui/windows/ui_app.h"
#include "ui/windows/ui_cursor.h"
#include "ui/windows/ui_form.h"
#include "ui/windows/ui_internal.h"
#include "ui/windows/ui_text.h"
#include "ui/windows/ui_typed_limit.h"
#include "ui/windows/ui_window_hooks.h"

namespace ui {
namespace {

// Both maps are touched on the user-interface thread only.
std::unordered_map<uint64_t, CUiWindow*>& BySerial() {
  static std::unordered_map<uint64_t, CUiWindow*> map;
  return map;
}

// The key is only an address and is not dereferenced here, so an entry must leave the map when its
// widget goes; DropWidget sees to that.
QHash<const QObject*, CUiWindow*>& ByWidget() {
  static QHash<const QObject*, CUiWindow*> map;
  return map;
}

// Counted up before use, so the first window gets 1 and 0 stays free to mean "no widget". A window
// created a second time gets a new number, and nothing queued for its former life can reach it.
uint64_t g_next_serial = 0;

void SetWidgetText(QWidget* w, const QString& text) {
  // The program's text shows as set, beyond the room typing has.
  const ProgramTextScope program(w);
  if (auto* edit = qobject_cast<QLineEdit*>(w)) {
    edit->setText(text);
    // setText leaves the cursor at the end, which would scroll a long text to its tail; position 0
    // shows the start.
    edit->setCursorPosition(0);
  } else if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) {
    plain->setPlainText(text);
  } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
    button->setText(text);
  } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
    group->setTitle(text);
  } else if (auto* label = qobject_cast<QLabel*>(w)) {
    label->setText(text);
    if (auto* measured = dynamic_cast<UiMeasuredText*>(w)) measured->OnTextSet();
  } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
    // A drop-down list keeps its item; an editable field shows its start.
    if (combo->isEditable()) {
      combo->setEditText(text);
      combo->lineEdit()->setCursorPosition(0);
    }
  } else {
    w->setWindowTitle(text);
    w->update();
  }
}

QString WidgetText(const QWidget* w) {
  if (auto* edit = qobject_cast<const QLineEdit*>(w)) return edit->text();
  if (auto* plain = qobject_cast<const QPlainTextEdit*>(w)) return plain->toPlainText();
  if (auto* button = qobject_cast<const QAbstractButton*>(w)) return button->text();
  if (auto* group = qobject_cast<const QGroupBox*>(w)) return group->title();
  if (auto* label = qobject_cast<const QLabel*>(w)) return label->text();
  if (auto* combo = qobject_cast<const QComboBox*>(w)) return combo->currentText();
  if (auto* spin = qobject_cast<const QAbstractSpinBox*>(w)) return spin->text();
  return w->windowTitle();
}

}  // namespace

CUiWindow* UiWindowImpl::FromWidget(const QObject* widget) { return ByWidget().value(widget, nullptr); }

CUiWindow* UiWindowImpl::FromSerial(uint64_t serial) {
  auto it = BySerial().find(serial);
  return it == BySerial().end() ? nullptr : it->second;
}

// Climbs from an inner widget that has no window of its own to the nearest ancestor that has one;
// null when the top is reached without a match.
CUiWindow* UiWindowImpl::OwnerOf(QWidget* widget) {
  for (QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
    if (CUiWindow* owner = FromWidget(w)) return owner;
  }
  return nullptr;
}

// OnTimer, OnDrawItem and OnPosted are protected in CUiWindow. UiWindowImpl is its friend, so
// these functions open them to the rest of the toolkit layer.
void UiWindowImpl::CallOnTimer(CUiWindow& window, uintptr_t id) { window.OnTimer(id); }

void UiWindowImpl::CallOnDrawItem(CUiWindow& parent, UiDrawItem& item) { parent.OnDrawItem(item.id, item); }

void UiWindowImpl::CallOnPosted(CUiWindow& window, uint32_t msg, uintptr_t wparam, intptr_t lparam) {
  window.OnPosted(msg, wparam, lparam);
}

// Offers the message to the window, then to each parent in turn. The first OnPreTranslate that
// answers true ends the walk, so a dialog sees the keys of its controls after they passed them on.
bool UiWindowImpl::PreTranslate(CUiWindow& window, const UiMsg& msg) {
  for (CUiWindow* w = &window; w != nullptr; w = w->GetParent()) {
    if (w->OnPreTranslate(msg)) return true;
  }
  return false;
}

bool UiWindowImpl::FireHover() {
  if (!hover_armed) return false;
  // Disarmed before the handler runs, so one TrackMouse gives one hover, and the handler may call
  // TrackMouse again to arm the next.
  hover_armed = false;
  if (hover_timer != nullptr) hover_timer->stop();
  owner->OnMouseHover(last_flags, last_mouse);
  return true;
}

CUiWindow::CUiWindow() : impl_(std::make_unique<UiWindowImpl>()) { impl_->owner = this; }

CUiWindow::~CUiWindow() {
  // No virtuals here: the derived part of the object is already gone, and calls would reach only
  // the versions of this class. The children are dropped the same way, without OnDestroy or
  // PostNcDestroy.
  DropWidget(false);
  UiNotifyWindowGone(this);
}

bool CUiWindow::Create(CUiWindow* parent, int id, const char* text, const UiRect& rect, uint32_t style) {
  if (IsWindow()) return false;
  QWidget* parent_widget = parent && parent->IsWindow() ? parent->impl_->widget.data() : nullptr;
  auto* widget = new UiHostWidget(parent_widget);
  // Must come before SetWindowText, which does nothing until the window has its widget.
  AttachWidget(widget, parent, id, style);
  widget->setGeometry(rect.left, rect.top, rect.Width(), rect.Height());
  SetWindowText(text);
  if (style & WS_DISABLED) widget->setEnabled(false);
  if (style & WS_VISIBLE) widget->show();
  return true;
}

bool CUiWindow::CreateAsItem(CUiWindow* parent, int id, const UiRect& rect, uint32_t style) {
  UiFormItem item;
  item.id = id;
  item.rect = rect;
  item.style = style | WS_VISIBLE;
  // CreateFromItem is virtual, so a control called through here makes its own kind of widget.
  return CreateFromItem(parent, item);
}

// `raw` must point to a QWidget, as the cast can't check it. The call expects a window without a
// widget: it overwrites the serial and widget without removing former entries from the maps.
void CUiWindow::AttachWidget(void* raw, CUiWindow* parent, int id, uint32_t style) {
  auto* widget = static_cast<QWidget*>(raw);
  parent_ = parent;
  id_ = id;
  style_ = style;
  impl_->widget = widget;
  impl_->raw_widget = widget;
  impl_->serial = ++g_next_serial;
  BySerial()[impl_->serial] = this;
  ByWidget().insert(widget, this);
  widget->setMouseTracking(true);
  if (dynamic_cast<UiSelfBridged*>(widget) == nullptr) widget->installEventFilter(new UiEventBridge(widget));
  if (parent != nullptr) parent->impl_->children.push_back(this);
  // A widget deleted with its parent's takes this window down with it.
  uint64_t serial = impl_->serial;
  // The lambda holds the serial, not `this`, because the C++ object may be gone before the widget.
  // When DropWidget itself deletes the widget, the serial has already left the map and the signal
  // does nothing.
  QObject::connect(widget, &QObject::destroyed, [serial] {
    if (CUiWindow* w = UiWindowImpl::FromSerial(serial)) w->DropWidget(true);
  });
}

// False as soon as DropWidget starts, so inside OnDestroy calls such as SetWindowText or SetTimer
// have no effect, although the widget may still exist.
bool CUiWindow::IsWindow() const { return !impl_->widget.isNull() && !impl_->dropping; }

void CUiWindow::DestroyWindow() { DropWidget(true); }

void CUiWindow::DropWidget(bool call_virtuals) {
  // Stops a second entry, for example DestroyWindow called from OnDestroy, and leaves a window
  // that has no widget alone.
  if (impl_->dropping || impl_->serial == 0) return;
  impl_->dropping = true;
  if (call_virtuals) OnDestroy();
  // A copy, because each child removes itself from impl_->children while it is dropped, which
  // would upset a loop over the list itself.
  std::vector<CUiWindow*> children = impl_->children;
  for (CUiWindow* child : children) child->DropWidget(call_virtuals);
  BySerial().erase(impl_->serial);
  timers::KillAll(impl_->serial);
  if (parent_ != nullptr) std::erase(parent_->impl_->children, this);
  QWidget* widget = impl_->widget.data();
  // Uses raw_widget as the key: when the widget was deleted from outside, the guarded pointer is
  // already null and couldn't find the entry.
  ByWidget().remove(impl_->raw_widget);
  impl_->widget.clear();
  impl_->raw_widget = nullptr;
  // The timer is a child of the widget and goes with it; a stale pointer here would be used by the
  // next TrackMouse.
  impl_->hover_timer = nullptr;
  if (widget != nullptr) {
    if (QWidget::mouseGrabber() == widget) widget->releaseMouse();
    // Deleting a widget inside one of its own events is not safe: a window
    // destroyed by its handlers lets the loop delete the widget.
    if (call_virtuals) {
      widget->hide();
      widget->deleteLater();
    } else {
      delete widget;
    }
  }
  impl_->dropping = false;
  // From here the object counts as having no widget and may be created again.
  impl_->serial = 0;
  // Has to be the last step, since the override may delete this object.
  if (call_virtuals) PostNcDestroy();
}

bool CUiWindow::CreateFromItem(CUiWindow* parent, const UiFormItem& item) {
  uint32_t style = item.style;
  if (item.kind == UiItemKind::kCustom) style &= ~WS_VISIBLE;  // a stand-in that shows nothing
  return Create(parent, item.id, item.kind == UiItemKind::kCustom ? "" : item.caption.c_str(), item.rect, style);
}

CUiWindow* CUiWindow::GetDlgItem(int id) const {
  if (id == -1) return nullptr;
  // Children are kept in the order they were attached, so with a duplicate id the earliest one is
  // found.
  for (CUiWindow* child : impl_->children) {
    if (child->id_ == id) return child;
  }
  return nullptr;
}

void CUiWindow::SetWindowText(const char* text) {
  if (IsWindow()) SetWidgetText(impl_->widget, UiText::ToQt(text));
}

std::string CUiWindow::GetWindowText() const {
  return IsWindow() ? UiText::FromQt(WidgetText(impl_->widget)) : std::string();
}

size_t CUiWindow::GetWindowText(char* dst, size_t cap) const {
  if (!IsWindow()) return UiText::CopyOut(dst, cap, QString());
  return UiText::CopyOut(dst, cap, WidgetText(impl_->widget));
}

void CUiWindow::ShowWindow(int sw) {
  // Any value other than SW_HIDE just shows the window; minimized or maximized states are not told
  // apart.
  if (IsWindow()) impl_->widget->setVisible(sw != SW_HIDE);
}

// Qt counts the ancestors too: a child that was shown still answers false while its parent is
// hidden. IsWindowEnabled works alike for a disabled parent.
bool CUiWindow::IsWindowVisible() const { return IsWindow() && impl_->widget->isVisible(); }

void CUiWindow::EnableWindow(bool enable) {
  if (IsWindow()) impl_->widget->setEnabled(enable);
}

bool CUiWindow::IsWindowEnabled() const { return IsWindow() && impl_->widget->isEnabled(); }

void CUiWindow::MoveWindow(const UiRect& r, bool repaint) {
  if (!IsWindow()) return;
  impl_->widget->setGeometry(r.left, r.top, r.Width(), r.Height());
  if (repaint) impl_->widget->update();
}

UiRect CUiWindow::GetClientRect() const {
  if (!IsWindow()) return UiRect{};
  return UiRect{0, 0, impl_->widget->width(), impl_->widget->height()};
}

UiRect CUiWindow::GetWindowRect() const {
  if (!IsWindow()) return UiRect{};
  QWidget* w = impl_->widget;
  // The right and bottom edges are left + width and top + height, one past the last pixel. A
  // window at left 10 with width 100 gives 110, where QRect::right() would give 109. A top-level
  // window includes its frame; a child is only mapped to the screen.
  QRect r = w->isWindow() ? w->frameGeometry() : QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
  return UiRect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

UiPoint CUiWindow::ClientToScreen(UiPoint p) const {
  if (!IsWindow()) return p;
  QPoint q = impl_->widget->mapToGlobal(QPoint(p.x, p.y));
  return UiPoint{q.x(), q.y()};
}

UiPoint CUiWindow::ScreenToClient(UiPoint p) const {
  if (!IsWindow()) return p;
  QPoint q = impl_->widget->mapFromGlobal(QPoint(p.x, p.y));
  return UiPoint{q.x(), q.y()};
}

void CUiWindow::Invalidate() {
  if (!IsWindow()) return;
  impl_->DropOverlay();
  impl_->widget->update();
}

void CUiWindow::SetRedraw(bool redraw) {
  if (IsWindow()) impl_->widget->setUpdatesEnabled(redraw);
}

void CUiWindow::SetFocus() {
  if (IsWindow()) impl_->widget->setFocus(Qt::OtherFocusReason);
}

bool CUiWindow::HasFocus() const { return IsWindow() && impl_->widget->hasFocus(); }

void CUiWindow::SetTimer(uintptr_t id, int ms) {
  if (IsWindow()) timers::Set(impl_->serial, id, ms);
}

void CUiWindow::KillTimer(uintptr_t id) {
  // Tests the serial, not IsWindow, so timers can still be stopped from OnDestroy.
  if (impl_->serial != 0) timers::Kill(impl_->serial, id);
}

void CUiWindow::Post(uint32_t msg, uintptr_t wparam, intptr_t lparam) {
  uint64_t serial = impl_->serial;
  if (serial == 0) return;
  PostToUiThread([serial, msg, wparam, lparam] {
    if (CUiWindow* w = UiWindowImpl::FromSerial(serial)) UiWindowImpl::CallOnPosted(*w, msg, wparam, lparam);
  });
}

void CUiWindow::OnPosted(uint32_t msg, uintptr_t wparam, intptr_t) {
  // The low 16 bits are the id and the next 16 the code: 0x000103E9 calls OnCommand(1001, 1). Both
  // arrive as 0 to 65535, so a negative id does not survive the packing.
  if (msg == WM_COMMAND) OnCommand(static_cast<int>(wparam & 0xFFFF), static_cast<int>((wparam >> 16) & 0xFFFF));
}

void CUiWindow::SetCapture() {
  if (IsWindow()) impl_->widget->grabMouse();
}

void CUiWindow::ReleaseCapture() {
  // Frees whichever widget holds the mouse, not necessarily one of this window.
  if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
}

bool CUiWindow::TrackMouse(int hover_ms) {
  if (!IsWindow()) return false;
  impl_->tracking = true;
  // With hover_ms of 0 or less only the leave is tracked. A timer still running from an earlier
  // call then finds hover_armed false in FireHover and does nothing.
  impl_->hover_armed = hover_ms > 0;
  impl_->hover_ms = hover_ms;
  if (!impl_->hover_armed) return true;
  if (impl_->hover_timer == nullptr) {
    impl_->hover_timer = new QTimer(impl_->widget);
    impl_->hover_timer->setSingleShot(true);
    UiWindowImpl* impl = impl_.get();
    QObject::connect(impl_->hover_timer, &QTimer::timeout, [impl] { impl->FireHover(); });
  }
  impl_->hover_timer->start(hover_ms);
  return true;
}

void CUiWindow::SetCursor(int idc) {
  if (!IsWindow()) return;
  impl_->cursor = idc;
  impl_->widget->setCursor(CursorShapeOf(idc));
}

void CUiWindow::SetCursor(const CUiCursor* cursor) {
  if (cursor == nullptr) return SetCursor(IDC_ARROW);
  if (!IsWindow()) return;
  impl_->cursor = cursor->Id();
  impl_->widget->setCursor(cursor->Impl()->cursor);
}

void CUiWindow::SetToolTip(const char* text) {
  if (IsWindow()) impl_->widget->setToolTip(UiText::ToQt(text));
}

void CUiWindow::NotifyParent(int code) {
  UiNotify notify{this, id_, code};
  if (OnReflect(notify)) return;
  // IsWindow is false for a parent that is being dropped, so controls going down with it can't
  // call into its OnCommand.
  if (parent_ != nullptr && parent_->IsWindow()) parent_->OnCommand(id_, code);
}

}  // namespace ui

namespace ui {

bool CUiWindow::SendNotify(int code) {
  UiNotify notify{this, id_, code};
  if (OnReflect(notify)) return true;
  return parent_ != nullptr && parent_->IsWindow() && parent_->OnNotify(id_, notify);
}

}  // namespace ui
