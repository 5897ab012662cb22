#include "ui/controls/ui_combo_box.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QProxyStyle>
#include <QStylePainter>
#include <QStyledItemDelegate>
#include <cstring>
#include <memory>

#include "ui/controls/ui_controls_internal.h"
#include "ui/controls/ui_cut_line_edit.h"
#include "ui/controls/ui_owner_draw.h"
#include "ui/drawing/ui_elide.h"
#include "ui/windows/ui_internal.h"
#include "ui/windows/ui_text.h"
#include "ui/windows/ui_typed_limit.h"

namespace ui {
namespace {

constexpr int kDataRole = Qt::UserRole;
// The space the style leaves on each side of the field's text.
constexpr int kFieldTextMargin = 1;

// The application's style, except that a combo's list drops down below the
// combo (the style would lay it over the combo, hiding the chosen value).
class UiComboStyle : public QProxyStyle {
 public:
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* answer) const override {
    if (hint == SH_ComboBox_Popup) return 0;
    return QProxyStyle::styleHint(hint, option, widget, answer);
  }
};

// One style for every combo of the application; it goes with the application.
QStyle* ComboStyle() {
  static QPointer<UiComboStyle> style;
  if (style.isNull()) {
    style = new UiComboStyle();
    style->setParent(qApp);
  }
  return style.data();
}

// The combo's widget: tells of the list opening and, when owner-drawn, lets
// the parent draw the selection field.
class UiComboWidget : public QComboBox {
 public:
  UiComboWidget(CUiWindow* owner, QWidget* parent, bool owner_draw)
      : QComboBox(parent), owner_(owner), owner_draw_(owner_draw) {}
  int item_height = 0;  // 0: the style's height

  void showPopup() override {
    owner_->NotifyParent(CBN_DROPDOWN);
    QComboBox::showPopup();
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    if (isEditable()) return QComboBox::paintEvent(event);
    if (!owner_draw_) return PaintCutField();
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.currentText.clear();
    option.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    UiDrawItem item;
    item.rect = UiRect{field.left(), field.top(), field.right() + 1, field.bottom() + 1};
    item.item = currentIndex();
    item.item_data = item.item >= 0 ? itemData(item.item, kDataRole).toULongLong() : 0;
    item.state = ODS_COMBOBOXEDIT;
    if (hasFocus()) item.state |= ODS_SELECTED | ODS_FOCUS;
    if (!isEnabled()) item.state |= ODS_DISABLED;
    DrawOwnerItem(*owner_, painter, item);
  }

 private:
  // The field of a drop-down list: a text wider than the field is cut at its
  // end with "...".
  void PaintCutField() {
    QStylePainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    int room = field.width() - 2 * kFieldTextMargin;
    if (!option.currentIcon.isNull()) room -= option.iconSize.width() + 4;
    option.currentText = UiElideEnd(fontMetrics(), option.currentText, room);
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
  }

  CUiWindow* owner_;
  bool owner_draw_;
};

// Items of the opened list: drawn by the parent when owner-drawn, all of the
// height SetItemHeight gave.
class UiComboDelegate : public QStyledItemDelegate {
 public:
  UiComboDelegate(CUiWindow* owner, UiComboWidget* combo, bool owner_draw)
      : QStyledItemDelegate(combo), owner_(owner), combo_(combo), owner_draw_(owner_draw) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    if (!owner_draw_) return QStyledItemDelegate::paint(painter, option, index);
    const QRect& r = option.rect;
    UiDrawItem item;
    item.rect = UiRect{r.left(), r.top(), r.right() + 1, r.bottom() + 1};
    item.item = index.row();
    item.item_data = index.data(kDataRole).toULongLong();
    if (option.state & QStyle::State_Selected) item.state = ODS_SELECTED | ODS_FOCUS;
    DrawOwnerItem(*owner_, *painter, item);
  }
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    if (combo_->item_height > 0) size.setHeight(combo_->item_height);
    return size;
  }

 private:
  CUiWindow* owner_;
  UiComboWidget* combo_;
  bool owner_draw_;
};

UiComboWidget* Combo(const CUiWindow& w) {
  return w.IsWindow() ? dynamic_cast<UiComboWidget*>(w.Impl()->widget.data()) : nullptr;
}

// The first item after `start`, wrapping round, whose text `match` accepts.
template <typename Match>
int FindFrom(const QComboBox* combo, int start, Match match) {
  if (combo == nullptr) return CB_ERR;
  int count = combo->count();
  if (start < 0 || start >= count) start = -1;
  for (int step = 1; step <= count; ++step) {
    int index = (start + step) % count;
    if (match(UiText::FromQt(combo->itemText(index)))) return index;
  }
  return CB_ERR;
}

}  // namespace

bool CUiComboBox::CreateFromItem(CUiWindow* parent, const UiFormItem& item) {
  if (IsWindow()) return false;
  bool owner_draw = (item.style & CBS_OWNERDRAWFIXED) != 0;
  auto* combo = new UiComboWidget(this, ParentWidget(parent), owner_draw);
  combo->setStyle(ComboStyle());
  // The closed field of an editable combo shows the start of its text, cut
  // at its end, as a drop-down list's field does. Setting the field makes
  // the combo editable: no default field is made only to be replaced.
  if ((item.style & 0x3) != CBS_DROPDOWNLIST) {
    combo->setLineEdit(new UiCutLineEdit(combo, UiCutLineEdit::Cut::kUntilTouched));
  }
  combo->setInsertPolicy(QComboBox::NoInsert);
  // What the user types stays as typed: no completion from the list.
  if (combo->isEditable()) combo->setCompleter(nullptr);
  combo->setItemDelegate(new UiComboDelegate(this, combo, owner_draw));
  AttachWidget(combo, parent, item.id, item.style);
  Impl()->ctl_kind = CTLCOLOR_EDIT;  // the field
  CUiWindow* self = this;
  QObject::connect(combo, &QComboBox::activated, [self] { self->NotifyParent(CBN_SELCHANGE); });
  if (QLineEdit* edit = combo->lineEdit()) {
    // What the user types is cut to the field's room (LimitText).
    KeepTypingToRoom(edit, combo);
    // A key the room refused leaves the text as it was: nobody is told.
    auto shown = std::make_shared<QString>();
    QObject::connect(edit, &QLineEdit::textChanged, [shown](const QString& text) { *shown = text; });
    QObject::connect(edit, &QLineEdit::textEdited, [self, shown](const QString& text) {
      if (text != *shown) self->NotifyParent(CBN_EDITCHANGE);
    });
  }
  PlaceItemWidget(combo, item);
  return true;
}

void CUiComboBox::LimitText(size_t bytes) {
  if (UiComboWidget* combo = Combo(*this)) SetTypedLimit(combo, bytes);
}

size_t CUiComboBox::GetLimitText() const {
  UiComboWidget* combo = Combo(*this);
  return combo != nullptr ? TypedLimit(combo) : 0;
}

int CUiComboBox::AddString(const char* text) { return InsertString(-1, text); }

int CUiComboBox::InsertString(int index, const char* text) {
  UiComboWidget* combo = Combo(*this);
  if (combo == nullptr || index > combo->count()) return CB_ERR;
  if (index < 0) index = combo->count();
  combo->insertItem(index, UiText::ToQt(text));
  return index;
}

void CUiComboBox::ResetContent() {
  if (UiComboWidget* combo = Combo(*this)) combo->clear();
}

int CUiComboBox::GetCount() const {
  UiComboWidget* combo = Combo(*this);
  return combo ? combo->count() : 0;
}

std::string CUiComboBox::GetLBText(int index) const {
  UiComboWidget* combo = Combo(*this);
  if (combo == nullptr || index < 0 || index >= combo->count()) return std::string();
  return UiText::FromQt(combo->itemText(index));
}

int CUiComboBox::GetCurSel() const {
  UiComboWidget* combo = Combo(*this);
  return combo ? combo->currentIndex() : CB_ERR;
}

int CUiComboBox::SetCurSel(int index) {
  UiComboWidget* combo = Combo(*this);
  if (combo == nullptr) return CB_ERR;
  if (index < 0 || index >= combo->count()) {
    combo->setCurrentIndex(-1);
    return CB_ERR;
  }
  combo->setCurrentIndex(index);
  return index;
}

int CUiComboBox::FindString(int start, const char* prefix) const {
  const char* p = prefix ? prefix : "";
  return FindFrom(Combo(*this), start, [p](const std::string& t) { return UiText::GbkStartsWithNoCase(t.c_str(), p); });
}

int CUiComboBox::FindStringExact(int start, const char* text) const {
  const char* p = text ? text : "";
  size_t len = std::strlen(p);
  return FindFrom(Combo(*this), start, [p, len](const std::string& t) {
    return t.size() == len && UiText::GbkStartsWithNoCase(t.c_str(), p);
  });
}

int CUiComboBox::SelectString(int start, const char* prefix) {
  int index = FindString(start, prefix);
  if (index != CB_ERR) SetCurSel(index);
  return index;
}

bool CUiComboBox::SetItemData(int index, uintptr_t data) {
  UiComboWidget* combo = Combo(*this);
  if (combo == nullptr || index < 0 || index >= combo->count()) return false;
  combo->setItemData(index, QVariant::fromValue<qulonglong>(data), kDataRole);
  return true;
}

uintptr_t CUiComboBox::GetItemData(int index) const {
  UiComboWidget* combo = Combo(*this);
  if (combo == nullptr || index < 0 || index >= combo->count()) return 0;
  return static_cast<uintptr_t>(combo->itemData(index, kDataRole).toULongLong());
}

void CUiComboBox::SetItemHeight(int index, int height) {
  UiComboWidget* combo = Combo(*this);
  if (combo == nullptr || height <= 0) return;
  if (index < 0) {
    combo->setFixedHeight(height);
  } else {
    combo->item_height = height;
    combo->view()->doItemsLayout();
  }
}

void CUiComboBox::SetDroppedWidth(int width) {
  if (UiComboWidget* combo = Combo(*this)) combo->view()->setMinimumWidth(width);
}

int CUiComboBox::GetDroppedWidth() const {
  UiComboWidget* combo = Combo(*this);
  return combo ? std::max(combo->view()->minimumWidth(), combo->width()) : CB_ERR;
}

}  // namespace ui
