#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <typeinfo>

#include "ui/controls/ui_button.h"
#include "ui/controls/ui_controls_internal.h"
#include "ui/controls/ui_static.h"
#include "ui/drawing/ui_elide.h"
#include "ui/windows/ui_internal.h"
#include "ui/windows/ui_text.h"

namespace ui {
namespace {

// A static's label: a one-line text wider than the label is cut at its end
// with "...". The width of its whole text is measured once after the text
// or the font changed, not at every layout or paint: a page lays out every
// label that shrinks with it at every resize. Its text is set only through
// SetWindowText, which tells it (OnTextSet).
class UiLabel final : public UiBridged<QLabel>, public UiMeasuredText {
 public:
  using UiBridged<QLabel>::UiBridged;

  void OnTextSet() override { measured_ = false; }

  // The width at which the label shows its one-line text whole (see
  // CUiStatic::GetWholeWidth).
  int WholeWidth() const {
    if (isHidden() || wordWrap()) return 0;
    Measure();
    if (text_width_ == 0 || multi_line_) return 0;
    const QMargins margins = contentsMargins();
    return text_width_ + margins.left() + margins.right() + 2 * margin();
  }

 protected:
  void changeEvent(QEvent* event) override {
    if (event->type() == QEvent::FontChange) measured_ = false;
    UiBridged<QLabel>::changeEvent(event);
  }
  void paintEvent(QPaintEvent* event) override {
    QRect box = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    Measure();
    if (wordWrap() || multi_line_ || text_width_ <= box.width()) return QLabel::paintEvent(event);
    QPainter painter(this);
    painter.setClipRect(box);
    style()->drawItemText(&painter, box, QStyle::visualAlignment(layoutDirection(), alignment()), palette(),
                          isEnabled(), UiElideEnd(fontMetrics(), text(), box.width()), foregroundRole());
  }

 private:
  // Measures the text in the label's font, unless nothing changed since.
  void Measure() const {
    if (measured_) return;
    const QString shown = text();
    text_width_ = fontMetrics().horizontalAdvance(shown);
    multi_line_ = shown.contains(QLatin1Char('\n'));
    measured_ = true;
  }

  mutable bool measured_ = false;
  mutable int text_width_ = 0;       // the whole text's width
  mutable bool multi_line_ = false;  // the text holds a line break
};

}  // namespace

QWidget* ParentWidget(CUiWindow* parent) {
  return parent != nullptr && parent->IsWindow() ? parent->Impl()->widget.data() : nullptr;
}

void PlaceItemWidget(QWidget* widget, const UiFormItem& item) {
  widget->setGeometry(item.rect.left, item.rect.top, item.rect.Width(), item.rect.Height());
  widget->setEnabled((item.style & WS_DISABLED) == 0);
  widget->setVisible((item.style & WS_VISIBLE) != 0);
}

bool CUiStatic::CreateFromItem(CUiWindow* parent, const UiFormItem& item) {
  if (IsWindow()) return false;
  QWidget* widget = nullptr;
  bool owner_draw = (item.style & 0x1F) == SS_OWNERDRAW;
  if (owner_draw) {
    widget = new UiHostWidget(ParentWidget(parent));
  } else {
    auto* label = new UiLabel(ParentWidget(parent));
    label->setTextFormat(Qt::PlainText);
    uint32_t align = item.style & 0x3;
    label->setAlignment((align == SS_CENTER  ? Qt::AlignHCenter
                         : align == SS_RIGHT ? Qt::AlignRight
                                             : Qt::AlignLeft) |
                        Qt::AlignVCenter);
    widget = label;
  }
  AttachWidget(widget, parent, item.id, item.style);
  Impl()->owner_draw = owner_draw;
  Impl()->ctl_kind = CTLCOLOR_STATIC;
  if (item.style & SS_NOTIFY) {
    Impl()->click_code = STN_CLICKED;
    Impl()->dblclk_code = STN_DBLCLK;
  }
  SetWindowText(item.caption.c_str());
  PlaceItemWidget(widget, item);
  return true;
}

int CUiStatic::GetWholeWidth() const {
  const QWidget* widget = IsWindow() ? Impl()->widget.data() : nullptr;
  // A page asks each of its labels at every resize: the exact type is
  // checked (an owner-drawn static is no label), not searched for through
  // the class tree.
  if (widget == nullptr || typeid(*widget) != typeid(UiLabel)) return 0;
  return static_cast<const UiLabel*>(widget)->WholeWidth();
}

bool CUiButton::CreateFromItem(CUiWindow* parent, const UiFormItem& item) {
  if (IsWindow()) return false;
  QWidget* owner = ParentWidget(parent);
  uint32_t type = item.style & BS_TYPEMASK;
  QWidget* widget = nullptr;
  QAbstractButton* button = nullptr;
  int kind = CTLCOLOR_STATIC;
  switch (type) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX: widget = button = new QCheckBox(owner); break;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
      widget = button = new QRadioButton(owner);
      button->setAutoExclusive(false);  // the dialog groups radios by WS_GROUP
      break;
    case BS_GROUPBOX: widget = new QGroupBox(owner); break;
    case BS_OWNERDRAW: widget = new UiHostWidget(owner); break;
    default: {
      auto* push = new QPushButton(owner);
      push->setDefault(type == BS_DEFPUSHBUTTON);
      push->setAutoDefault(false);
      widget = button = push;
      kind = 0;
      break;
    }
  }
  AttachWidget(widget, parent, item.id, item.style);
  Impl()->ctl_kind = type == BS_OWNERDRAW ? 0 : kind;
  Impl()->owner_draw = type == BS_OWNERDRAW;
  if (type == BS_OWNERDRAW) {
    Impl()->click_code = BN_CLICKED;
    widget->setFocusPolicy(Qt::StrongFocus);
  }
  if (button != nullptr) {
    CUiWindow* self = this;
    QObject::connect(button, &QAbstractButton::clicked, [self] { self->NotifyParent(BN_CLICKED); });
  }
  SetWindowText(item.caption.c_str());
  PlaceItemWidget(widget, item);
  return true;
}

void CUiButton::SetCheck(int state) {
  auto* button = IsWindow() ? qobject_cast<QAbstractButton*>(Impl()->widget) : nullptr;
  if (button == nullptr || !button->isCheckable()) return;
  QSignalBlocker quiet(button);
  button->setChecked(state == BST_CHECKED);
}

int CUiButton::GetCheck() const {
  auto* button = IsWindow() ? qobject_cast<QAbstractButton*>(Impl()->widget) : nullptr;
  return button != nullptr && button->isChecked() ? BST_CHECKED : BST_UNCHECKED;
}

void CUiButton::Click() {
  if (!IsWindow() || !IsWindowEnabled()) return;
  if (auto* button = qobject_cast<QAbstractButton*>(Impl()->widget)) {
    button->click();
  } else if (Impl()->click_code >= 0) {
    NotifyParent(Impl()->click_code);
  }
}

}  // namespace ui
