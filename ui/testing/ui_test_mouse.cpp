/*
 * Sends mouse input straight to the widget behind a CUiWindow, clicks through QTest and the leave
 * as an event built by hand. Each entry point looks the widget up first and answers false, sending
 * nothing, when there is none. A link click also searches the browser's document for the link's
 * place.
 */
#include "ui/testing/ui_test_mouse.h"

#include <QApplication>
#include <QEvent>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>

#include "ui/windows/ui_internal.h"
#include "ui/windows/ui_text.h"

namespace ui {
namespace {

QWidget* WidgetOf(CUiWindow& window) { return window.IsWindow() ? window.Impl()->widget.data() : nullptr; }

// Any value other than MK_RBUTTON counts as the left button.
Qt::MouseButton ButtonOf(uint32_t button) { return button == MK_RBUTTON ? Qt::RightButton : Qt::LeftButton; }

}  // namespace

bool TestClick(CUiWindow& window, uint32_t button, UiPoint p) {
  QWidget* widget = WidgetOf(window);
  if (widget == nullptr) return false;
  QTest::mouseClick(widget, ButtonOf(button), Qt::NoModifier, QPoint(p.x, p.y));
  return true;
}

bool TestDoubleClick(CUiWindow& window, uint32_t button, UiPoint p) {
  QWidget* widget = WidgetOf(window);
  if (widget == nullptr) return false;
  // QTest's double click sends the double-click event alone.
  const QPoint at(p.x, p.y);
  QTest::mouseClick(widget, ButtonOf(button), Qt::NoModifier, at);
  QTest::mouseDClick(widget, ButtonOf(button), Qt::NoModifier, at);
  QTest::mouseRelease(widget, ButtonOf(button), Qt::NoModifier, at);
  return true;
}

bool TestLeave(CUiWindow& window) {
  QWidget* widget = WidgetOf(window);
  if (widget == nullptr) return false;
  QEvent leave(QEvent::Leave);
  // sendEvent delivers before it returns and takes no ownership, so the event can live on the
  // stack.
  QApplication::sendEvent(widget, &leave);
  return true;
}

namespace {

// The middle of the first fragment linking to `href`, in viewport
// coordinates; false when there is none.
bool LinkPoint(QTextBrowser& browser, const QString& href, QPoint* at) {
  QTextDocument* document = browser.document();
  for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      // The address must match exactly. A link whose text changes format is split into several
      // fragments, and the first one is used.
      if (!fragment.charFormat().isAnchor() || fragment.charFormat().anchorHref() != href) continue;
      QTextCursor first(document), last(document);
      first.setPosition(fragment.position());
      // This position lies just past the last character, so the two cursors enclose the fragment:
      // centres at x = 20 and 60 give 40.
      last.setPosition(fragment.position() + fragment.length());
      *at = (browser.cursorRect(first).center() + browser.cursorRect(last).center()) / 2;
      return true;
    }
  }
  return false;
}

}  // namespace

bool TestClickLink(CUiWindow& view, const char* href) {
  auto* browser = qobject_cast<QTextBrowser*>(WidgetOf(view));
  QPoint at;
  if (browser == nullptr || !LinkPoint(*browser, UiText::ToQt(href), &at)) return false;
  // Cursor rectangles are in viewport coordinates, so the click goes to the viewport and not to
  // the browser around it.
  QTest::mouseClick(browser->viewport(), Qt::LeftButton, Qt::NoModifier, at);
  return true;
}

}  // namespace ui
