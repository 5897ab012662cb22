// The driver's calls for combo boxes, pickers, tab controls and menus.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>

#include "ui/controls/ui_combo_box.h"
#include "ui/controls/ui_menu.h"
#include "ui/controls/ui_tab_ctrl.h"
#include "ui/testing/ui_test_driver.h"
#include "ui/windows/ui_internal.h"
#include "ui/windows/ui_text.h"

namespace ui {
namespace {

// Lists the menu depth first, so a pop-up's items follow the entry that opens it with a depth one
// higher. TrackMenu then searches this flat list instead of the menu tree.
void Record(const CUiMenu& menu, int depth, std::vector<CUiTestDriver::MenuItemShown>* out) {
  for (int pos = 0; pos < menu.GetMenuItemCount(); ++pos) {
    const UiMenuItem& item = *menu.GetItem(pos);
    CUiTestDriver::MenuItemShown shown;
    // Zero keeps separators and pop-up entries from ever matching a command, because TrackMenu
    // handles command 0 before it searches.
    shown.id = (item.flags & (MF_SEPARATOR | MF_POPUP)) ? 0 : item.id;
    shown.text = item.text;
    shown.grayed = (item.flags & (MF_GRAYED | MF_DISABLED)) != 0;
    shown.checked = (item.flags & MF_CHECKED) != 0;
    shown.depth = depth;
    out->push_back(shown);
    if (item.popup != nullptr) Record(*item.popup, depth + 1, out);
  }
}

}  // namespace

bool CUiTestDriver::ChooseItem(int id, int index) {
  auto* combo = qobject_cast<QComboBox*>(Usable(id));
  // A failed cast covers a missing, hidden or disabled item as well as one that is not a combo
  // box.
  if (combo == nullptr || index < 0 || index >= combo->count()) return false;
  combo->setFocus(Qt::OtherFocusReason);
  combo->showPopup();
  QAbstractItemView* view = combo->view();
  if (!view->isVisible()) return false;
  // Enter in the opened list picks the current item, as the user's click does.
  view->setCurrentIndex(view->model()->index(index, combo->modelColumn(), combo->rootModelIndex()));
  QTest::keyClick(view, Qt::Key_Return);
  // Success needs both: the list has closed and the combo has taken the item.
  return !view->isVisible() && combo->currentIndex() == index;
}

bool CUiTestDriver::SetPickerText(int id, const char* text) {
  auto* picker = qobject_cast<QDateTimeEdit*>(Usable(id));
  QLineEdit* edit = picker ? picker->findChild<QLineEdit*>() : nullptr;
  if (edit == nullptr) return false;
  picker->setFocus(Qt::OtherFocusReason);
  // Selecting everything makes the commit replace the old text instead of adding to it.
  edit->selectAll();
  // The whole text in one input-method commit: one edit of the user.
  QInputMethodEvent commit;
  commit.setCommitString(UiText::ToQt(text));
  QApplication::sendEvent(edit, &commit);
  // The picker may refuse or reformat what it is given; only an exact match counts as success.
  return picker->text() == UiText::ToQt(text);
}

bool CUiTestDriver::TypeIntoPicker(int id, std::u8string_view typed) {
  auto* picker = qobject_cast<QDateTimeEdit*>(Usable(id));
  if (picker == nullptr) return false;
  KeyClick(id, VK_HOME);
  // Selects the old text so that the first key typed replaces it.
  KeyClick(id, 'A', MK_CONTROL);
  for (const char8_t c : typed) {
    if (c != u8':') {
      // Passes one byte at a time as a complete text, which is valid UTF-8 only for ASCII.
      TypeText(id, std::u8string_view(&c, 1));
      continue;
    }
    // The keyboard sends Shift on its own first.
    QTest::keyPress(picker, Qt::Key_Shift);
    QTest::keyClick(picker, ':', Qt::ShiftModifier);
    QTest::keyRelease(picker, Qt::Key_Shift);
  }
  // Tab moves the focus on, as a user leaving the field does. Only this last key decides the
  // result; the answers of the earlier ones are not looked at.
  return KeyClick(id, VK_TAB);
}

bool CUiTestDriver::ClickTab(int id, int index) {
  QWidget* area = Usable(id);
  QTabBar* bar = area ? area->findChild<QTabBar*>() : nullptr;
  if (bar == nullptr || index < 0 || index >= bar->count()) return false;
  // Clicks the tab itself, so the change of page runs through the same path as a user's click.
  QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(index).center());
  return true;
}

void CUiTestDriver::ExpectMenu(int command) {
  std::lock_guard lock(mutex_);
  menu_commands_.push_back(command);
}

std::vector<CUiTestDriver::MenuItemShown> CUiTestDriver::LastMenu() const {
  std::lock_guard lock(mutex_);
  return last_menu_;
}

int CUiTestDriver::TrackMenu(CUiWindow*, const CUiMenu& menu, UiPoint, uint32_t) {
  // Held for the whole call, which works because Record does not lock. Code reached from here must
  // not call LastMenu or ExpectMenu, which take the same mutex.
  std::lock_guard lock(mutex_);
  last_menu_.clear();
  // Filled before the queue is consulted, so LastMenu also shows a menu that nobody expected.
  Record(menu, 0, &last_menu_);
  if (menu_commands_.empty()) {
    ADD_FAILURE() << "unexpected menu";
    return 0;
  }
  int command = menu_commands_.front();
  // The command is used up even if it then proves missing or greyed, so the next menu is matched
  // with the next expectation.
  menu_commands_.pop_front();
  if (command == 0) return 0;
  for (const MenuItemShown& item : last_menu_) {
    if (item.id != command) continue;
    // The first item with the id decides: a greyed one fails the test and answers 0, as if nothing
    // was chosen.
    if (!item.grayed) return command;
    ADD_FAILURE() << "menu command " << command << " is greyed";
    return 0;
  }
  ADD_FAILURE() << "menu has no command " << command;
  return 0;
}

// Part of the driver's teardown, after its final Flush; menus have their own queue, so their order
// relative to boxes and dialogs is not checked.
void CUiTestDriver::CheckMenusDone() {
  for (int command : menu_commands_) ADD_FAILURE() << "expected menu choosing " << command << " never came";
  menu_commands_.clear();
}

int CUiTestDriver::CurSel(int id) const {
  CUiWindow* w = Find(id);
  // dynamic_cast on null gives null, so a missing item falls through to -1.
  if (auto* combo = dynamic_cast<CUiComboBox*>(w)) return combo->GetCurSel();
  if (auto* tab = dynamic_cast<CUiTabCtrl*>(w)) return tab->GetCurSel();
  return -1;
}

std::vector<std::string> CUiTestDriver::Items(int id) const {
  std::vector<std::string> texts;
  CUiWindow* w = Find(id);
  if (auto* combo = dynamic_cast<CUiComboBox*>(w)) {
    for (int i = 0; i < combo->GetCount(); ++i) texts.push_back(combo->GetLBText(i));
  } else if (auto* tab = dynamic_cast<CUiTabCtrl*>(w)) {
    for (int i = 0; i < tab->GetItemCount(); ++i) texts.push_back(tab->GetItemText(i));
  }
  // Empty both for a control without items and for an id that is missing or of another type.
  return texts;
}

}  // namespace ui
