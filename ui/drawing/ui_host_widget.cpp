// Drawing, colours and closing of windows whose widget is our own.

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPainter>

#include "ui/drawing/ui_dc_impl.h"
#include "ui/windows/ui_internal.h"
#include "ui/windows/ui_notify_access.h"
#include "ui/windows/ui_window.h"

namespace ui {
namespace {

// Makes a context around a borrowed painter. With a null painter nothing can be drawn, and the
// context only carries the font and the colours that a colour handler sets.
std::unique_ptr<UiDcImpl> DcFor(QPainter* painter, const QWidget* widget) {
  auto impl = std::make_unique<UiDcImpl>();
  impl->painter = painter;
  impl->font = widget != nullptr ? widget->font() : DialogFont();
  if (painter != nullptr) painter->setFont(impl->font);
  return impl;
}

}  // namespace

bool UiWindowImpl::CtlColor(CUiWindow& control, int kind, COLORREF* background) {
  // A dialog answers for its own colour, any other control asks its parent. Without a parent the
  // result is false and `background` is left alone.
  CUiWindow* target = kind == CTLCOLOR_DLG ? &control : control.GetParent();
  if (target == nullptr) return false;
  CUiDC dc(DcFor(nullptr, control.Impl()->widget));
  return target->OnCtlColor(dc, control, kind, background);
}

void UiWindowImpl::ApplyCtlColor(CUiWindow& control) {
  CUiWindow* target = control.GetParent();
  QWidget* widget = control.Impl()->widget;
  if (target == nullptr || widget == nullptr) return;
  CUiDC dc(DcFor(nullptr, widget));
  // 0xFFFFFFFF stands for "no colour": RGB leaves the top byte zero, so no real colour equals it.
  COLORREF background = 0xFFFFFFFF;
  // A handler that returns false may still have written a colour, so the value is put back.
  if (!target->OnCtlColor(dc, control, control.Impl()->ctl_kind, &background)) background = 0xFFFFFFFF;
  COLORREF text = dc.Impl()->text_set ? dc.GetTextColor() : 0xFFFFFFFF;
  UiWindowImpl& impl = *control.Impl();
  // Setting a palette makes Qt send change events and repaint, so unchanged colours stop here.
  if (background == impl.applied_background && text == impl.applied_text) return;
  impl.applied_background = background;
  impl.applied_text = text;
  QPalette palette = widget->palette();
  if (background != 0xFFFFFFFF) {
    palette.setColor(QPalette::Window, ToQColor(background));
    // Edits and lists fill with Base, plain widgets with Window, so both take the colour; the two
    // text roles below pair up the same way.
    palette.setColor(QPalette::Base, ToQColor(background));
  }
  if (text != 0xFFFFFFFF) {
    palette.setColor(QPalette::WindowText, ToQColor(text));
    palette.setColor(QPalette::Text, ToQColor(text));
  }
  widget->setAutoFillBackground(background != 0xFFFFFFFF);
  widget->setPalette(palette);
}

void UiWindowImpl::PaintOwner(CUiWindow& window, QPainter& painter) {
  UiWindowImpl& impl = *window.Impl();
  CUiDC dc(DcFor(&painter, impl.widget));
  // An owner-drawn window is painted by the item handler alone: it gets no erase, no control
  // colour and no OnPaint.
  if (impl.owner_draw) {
    if (window.GetParent() == nullptr) return;
    UiDrawItem item{window.GetDlgCtrlID(), &window, &dc, window.GetClientRect()};
    item.disabled = !impl.widget->isEnabled();
    item.focused = impl.widget->hasFocus();
    item.selected = (impl.last_flags & MK_LBUTTON) != 0;
    UiNotifyAccess::DrawItem(window, item);
    return;
  }
  // True from OnEraseBkgnd means the background is done. Otherwise the colour handler is asked,
  // unless the kind is 0, and OnPaint then draws on top.
  if (!window.OnEraseBkgnd(dc)) {
    COLORREF background = 0;
    if (impl.ctl_kind != 0 && CtlColor(window, impl.ctl_kind, &background))
      dc.FillSolidRect(window.GetClientRect(), background);
  }
  window.OnPaint(dc);
}

void UiHostWidget::paintEvent(QPaintEvent*) {
  CUiWindow* window = UiWindowImpl::FromWidget(this);
  if (window == nullptr) return;
  // Qt allows a painter on a widget only during its paint event, so it lives on the stack here and
  // ends with the call.
  QPainter painter(this);
  UiWindowImpl::PaintOwner(*window, painter);
}

void UiHostWidget::closeEvent(QCloseEvent* event) {
  CUiWindow* window = UiWindowImpl::FromWidget(this);
  if (window == nullptr || !window->Impl()->on_close) return QWidget::closeEvent(event);
  // Ignoring the event keeps Qt from closing the widget, which leaves the outcome to the handler.
  // Nothing of this object is used after the handler returns.
  event->ignore();
  window->Impl()->on_close();
}

void UiHostWidget::keyPressEvent(QKeyEvent* event) {
  CUiWindow* window = UiWindowImpl::FromWidget(this);
  int key = event->key();
  // Both Enter keys become VK_RETURN; 0 marks a key that is no dialog key.
  int vk = key == Qt::Key_Escape ? VK_ESCAPE : (key == Qt::Key_Return || key == Qt::Key_Enter) ? VK_RETURN : 0;
  if (window != nullptr && vk != 0 && window->Impl()->on_dialog_key && window->Impl()->on_dialog_key(vk)) {
    event->accept();
    return;
  }
  // Keys the dialog handler declines also arrive here and get Qt's usual treatment.
  QWidget::keyPressEvent(event);
}

Qt::CursorShape CursorShapeOf(int idc) {
  switch (idc) {
    case IDC_IBEAM: return Qt::IBeamCursor;
    case IDC_WAIT: return Qt::WaitCursor;
    case IDC_CROSS: return Qt::CrossCursor;
    case IDC_SIZEWE: return Qt::SizeHorCursor;
    case IDC_SIZENS: return Qt::SizeVerCursor;
    case IDC_SIZEALL: return Qt::SizeAllCursor;
    case IDC_NO: return Qt::ForbiddenCursor;
    case IDC_HAND: return Qt::PointingHandCursor;
    default: return Qt::ArrowCursor;
  }
}

// Searches through CursorShapeOf, so the pairs are written down once; a new cursor needs its case
// there and its id in this list. A shape without an id, such as Qt::BlankCursor, gives IDC_ARROW.
int IdcOfShape(Qt::CursorShape shape) {
  static const int kIds[] = {IDC_ARROW,  IDC_IBEAM,   IDC_WAIT, IDC_CROSS, IDC_SIZEWE,
                             IDC_SIZENS, IDC_SIZEALL, IDC_NO,   IDC_HAND};
  for (int idc : kIds) {
    if (CursorShapeOf(idc) == shape) return idc;
  }
  return IDC_ARROW;
}

}  // namespace ui
