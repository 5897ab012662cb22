#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

#include "ui/controls/ui_button.h"
#include "ui/controls/ui_controls_internal.h"
#include "ui/controls/ui_static.h"
#include "ui/drawing/ui_elide.h"
#include "ui/windows/ui_internal.h"
#include "ui/windows/ui_text.h"

namespace ui {
namespace {

// A static's label: a one-line text wider than the label is cut at its end
// with "...".
class UiLabel : public UiBridged<QLabel> {
 public:
  using UiBridged<QLabel>::UiBridged;

 protected:
  void paintEvent(QPaintEvent* event) override {
    QRect box = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    const QString all = text();
    if (wordWrap() || all.contains(QLatin1Char('\n')) || fontMetrics().horizontalAdvance(all) <= box.width())
      return QLabel::paintEvent(event);
    QPainter painter(this);
    painter.setClipRect(box);
    style()->drawItemText(&painter, box, QStyle::visualAlignment(layoutDirection(), alignment()), palette(),
                          isEnabled(), UiElideEnd(fontMetrics(), all, box.width()), foregroundRole());
  }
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
  const auto* label = IsWindow() ? qobject_cast<const QLabel*>(Impl()->widget.data()) : nullptr;
  if (label == nullptr || label->isHidden() || label->wordWrap()) return 0;
  const QString text = label->text();
  if (text.isEmpty() || text.contains(QLatin1Char('\n'))) return 0;
  const QMargins margins = label->contentsMargins();
  return label->fontMetrics().horizontalAdvance(text) + margins.left() + margins.right() + 2 * label->margin();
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
