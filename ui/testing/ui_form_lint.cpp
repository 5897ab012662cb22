/*
 * Measures real Qt widgets against the form description they were built from and reports each
 * broken layout rule as a line of text. Check builds a dialog of its own and destroys it
 * afterwards, while CheckLive resizes one the caller keeps. Both pair the form's items with their
 * widgets by id and pass the pairs, in declaration order, to CheckPlaced, which applies the rules
 * with the help of the small functions before it. An item whose control has no window is left out
 * without a fault. CheckCatalog runs Check twice for each form.
 */
#include "ui/testing/ui_form_lint.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <algorithm>

#include "ui/controls/ui_combo_box.h"
#include "ui/dialogs/ui_dialog.h"
#include "ui/windows/ui_internal.h"
#include "ui/windows/ui_text.h"

namespace ui {
namespace {

// Both pointers are borrowed: the item from the form's list, the widget from the dialog. Neither
// may go away before CheckPlaced returns.
struct Placed {
  const UiFormItem* item;
  QWidget* widget;
};

std::string Name(const UiForm& form, const UiFormItem& item) {
  return "form " + std::to_string(form.id) + " item " + std::to_string(item.id);
}

// Room the control leaves for its caption, in pixels.
int CaptionRoom(QWidget* w) {
  if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) {
    QStyle* s = w->style();
    // The indicator and the gap beside it are asked of the widget's style, so the room follows the
    // style in use.
    return w->width() - s->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, w) -
           s->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, w);
  }
  if (qobject_cast<QPushButton*>(w)) return w->width() - 4;
  if (qobject_cast<QGroupBox*>(w)) return w->width() - 16;
  return w->width();
}

// An empty answer means the control has no caption to measure, and CheckPlaced then skips the
// width rule.
QString Caption(QWidget* w) {
  if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text();
  if (auto* g = qobject_cast<QGroupBox*>(w)) return g->title();
  if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
  return QString();
}

// The first choice of a drop-down list box that its closed box cuts: its
// width beyond the box's text field. Empty when every choice shows whole (an
// editable box scrolls its text; a box its owner draws shows names the
// user gives, whole in its list, the closed box ending a long one in "...").
QString ClippedChoice(QWidget* w, uint32_t style) {
  auto* combo = qobject_cast<QComboBox*>(w);
  if (combo == nullptr || combo->isEditable() || (style & CBS_OWNERDRAWFIXED) != 0) return QString();
  QStyleOptionComboBox option;
  option.initFrom(combo);
  option.frame = combo->hasFrame();
  // The style works out the text field from the option, so the option must carry the combo's size
  // and frame before this call.
  const int room =
      combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo).width();
  const QFontMetrics metrics(combo->font());
  for (int i = 0; i < combo->count(); ++i) {
    if (metrics.horizontalAdvance(combo->itemText(i)) > room) return combo->itemText(i);
  }
  return QString();
}

bool AllowedOverlap(const Placed& a, const Placed& b) {
  // Stack 0 means no stack, so two items that both have 0 are not excused by being equal.
  if (a.item->stack != 0 && a.item->stack == b.item->stack) return true;
  auto encloses = [](const Placed& outer, const Placed& inner) {
    // The box must hold the other control entirely; one that sticks out over the border still
    // counts as overlapping.
    return qobject_cast<QGroupBox*>(outer.widget) != nullptr &&
           outer.widget->geometry().contains(inner.widget->geometry());
  };
  return encloses(a, b) || encloses(b, a);
}

// The client area, or, across a dialog whose own scroll bars (children of
// it) show, the content they scroll under the view.
QRect Reach(QWidget* dialog) {
  QRect reach = dialog->rect();
  for (QScrollBar* bar : dialog->findChildren<QScrollBar*>(QString(), Qt::FindDirectChildrenOnly)) {
    if (!bar->isVisible()) continue;
    if (bar->orientation() == Qt::Horizontal) {
      reach.setLeft(-bar->value());
      reach.setWidth(bar->width() + bar->maximum());
    } else {
      // Scrolled content moves up by the bar's value. With a bar 200 high, maximum 300 and value
      // 100, the reach runs from -100 for 500 pixels. The order matters: setTop keeps the bottom
      // edge and so changes the height, which setHeight then puts right.
      reach.setTop(-bar->value());
      reach.setHeight(bar->height() + bar->maximum());
    }
  }
  return reach;
}

void CheckPlaced(const UiForm& form, const std::vector<Placed>& placed, bool own_size, QWidget* dialog,
                 std::vector<std::string>& faults) {
  QRect client = Reach(dialog);
  for (size_t i = 0; i < placed.size(); ++i) {
    const Placed& a = placed[i];
    if (!a.widget->isVisible()) continue;
    if (own_size && !client.contains(a.widget->geometry())) faults.push_back(Name(form, *a.item) + " outside");
    QString caption = Caption(a.widget);
    if (!caption.isEmpty() && QFontMetrics(a.widget->font()).horizontalAdvance(caption) > CaptionRoom(a.widget))
      faults.push_back(Name(form, *a.item) + " caption clipped");
    const QString choice = ClippedChoice(a.widget, a.item->style);
    if (!choice.isEmpty()) faults.push_back(Name(form, *a.item) + " choice clipped: " + choice.toStdString());
    // Starting at i + 1 reports each overlapping pair once, under the item declared first.
    for (size_t j = i + 1; j < placed.size(); ++j) {
      const Placed& b = placed[j];
      if (b.widget->isVisible() && a.widget->geometry().intersects(b.widget->geometry()) && !AllowedOverlap(a, b))
        faults.push_back(Name(form, *a.item) + " overlaps item " + std::to_string(b.item->id));
    }
  }
  // The focus chain must visit the controls in declaration order.
  std::vector<QWidget*> chain;
  // The focus chain is a ring that leads back to the dialog; the cap ends the walk should it not
  // come back.
  for (QWidget* w = dialog->nextInFocusChain(); w != dialog && chain.size() < 4096; w = w->nextInFocusChain())
    chain.push_back(w);
  // The furthest position reached so far. For positions 3, 7, 5, 6 both 5 and 6 are reported,
  // since each lies before 7. Hidden controls take part here, unlike in the rules above.
  size_t last = 0;
  for (const Placed& p : placed) {
    auto at = std::find(chain.begin(), chain.end(), p.widget);
    if (at == chain.end()) continue;
    size_t pos = static_cast<size_t>(at - chain.begin());
    if (pos < last) faults.push_back(Name(form, *p.item) + " out of tab order");
    last = std::max(last, pos);
  }
}

}  // namespace

std::vector<std::string> UiFormLint::Check(int form_id, int width, int height) {
  std::vector<std::string> faults;
  const UiForm* form = UiFormCatalog::Find(form_id);
  if (form == nullptr) return {"form " + std::to_string(form_id) + " missing"};
  // The Placed entries point into this copy's items, so it has to outlive the CheckPlaced call.
  UiForm copy = *form;
  CUiDialog dialog(form_id, nullptr);
  if (!dialog.Create(nullptr)) return {"form " + std::to_string(form_id) + " not built"};
  QWidget* widget = dialog.Impl()->widget;
  // False as soon as a given side is below the form's own, as with 284 by 184 for a form of 300 by
  // 200; CheckPlaced then drops the client area rule. A side of 0 counts as the form's own.
  bool own_size = (width == 0 || width >= copy.width) && (height == 0 || height >= copy.height);
  if (width > 0 && height > 0) widget->resize(width, height);
  std::vector<Placed> placed;
  for (const UiFormItem& item : copy.items) {
    CUiWindow* w = dialog.GetDlgItem(item.id);
    if (w != nullptr && w->IsWindow()) placed.push_back(Placed{&item, w->Impl()->widget});
  }
  CheckPlaced(copy, placed, own_size, widget, faults);
  // Only now, as the entries in placed still point at the dialog's widgets during the check.
  dialog.DestroyWindow();
  return faults;
}

std::vector<std::string> UiFormLint::CheckLive(CUiDialog& dialog, int width, int height) {
  const UiForm* form = UiFormCatalog::Find(dialog.GetFormId());
  if (form == nullptr) return {"form " + std::to_string(dialog.GetFormId()) + " missing"};
  if (!dialog.IsWindow()) return {"form " + std::to_string(form->id) + " not built"};
  QWidget* widget = dialog.Impl()->widget;
  // The dialog keeps this size afterwards; a caller that needs the old one must restore it.
  widget->resize(width, height);
  std::vector<Placed> placed;
  for (const UiFormItem& item : form->items) {
    // Items with the id -1 are not looked up, so no rule is checked for them here.
    CUiWindow* w = item.id == -1 ? nullptr : dialog.GetDlgItem(item.id);
    if (w != nullptr && w->IsWindow()) placed.push_back(Placed{&item, w->Impl()->widget});
  }
  std::vector<std::string> faults;
  CheckPlaced(*form, placed, true, widget, faults);
  return faults;
}

std::vector<std::string> UiFormLint::CheckCatalog() {
  std::vector<std::string> faults;
  for (const UiForm* form : UiFormCatalog::All()) {
    int id = form->id;
    int w = form->width;
    int h = form->height;
    for (auto& f : Check(id)) faults.push_back(f);
    // The floor of 1 matters because Check takes 0 as the form's own size. The suffix tells these
    // faults from those of the first pass.
    for (auto& f : Check(id, std::max(w - 16, 1), std::max(h - 16, 1))) faults.push_back(f + " (smaller)");
  }
  return faults;
}

}  // namespace ui
