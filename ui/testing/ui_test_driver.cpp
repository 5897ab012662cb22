/*
 * Stands in for the user in window-layer tests. While a driver lives it is installed as the modal
 * hook and the shell-open hook, so requests for boxes, dialogs, colours and files come here and
 * take their answers from the front of one queue, which makes the order of the Expect calls
 * matter. Running dialogs are stacked, and lookups by id start at the innermost live one, so the
 * same input calls work inside and outside a modal loop. The destructor drains pending events,
 * reports expectations nobody asked for and puts the former hooks back.
 */
#include "ui/testing/ui_test_driver.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QDeadlineTimer>
#include <QInputMethodEvent>
#include <QScreen>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <cstdlib>
#include <cstring>

#include "ui/controls/ui_button.h"
#include "ui/windows/ui_internal.h"
#include "ui/windows/ui_keys.h"
#include "ui/windows/ui_text.h"

namespace ui {
namespace {

// The shell hook is a static function with no context argument, so it reaches the driver through
// this pointer.
CUiTestDriver* g_driver = nullptr;

// Failure messages go out as UTF-8, while box texts and titles arrive in GBK.
std::string Shown(const char* gbk) { return UiText::ToQt(gbk).toStdString(); }

// Letters and digits pass through because Qt's key codes for them are the same ASCII values.
// Function keys are mapped by offset: VK_F5 is VK_F1 + 4 and gives Qt::Key_F1 + 4, which is
// Key_F5.
Qt::Key QtKeyOf(int vk) {
  if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9')) return static_cast<Qt::Key>(vk);
  if (vk >= VK_F1 && vk <= VK_F12) return static_cast<Qt::Key>(Qt::Key_F1 + (vk - VK_F1));
  switch (vk) {
    case VK_RETURN: return Qt::Key_Return;
    case VK_SHIFT: return Qt::Key_Shift;
    case VK_CONTROL: return Qt::Key_Control;
    case VK_MENU: return Qt::Key_Alt;
    case VK_ESCAPE: return Qt::Key_Escape;
    case VK_TAB: return Qt::Key_Tab;
    case VK_SPACE: return Qt::Key_Space;
    case VK_BACK: return Qt::Key_Backspace;
    case VK_LEFT: return Qt::Key_Left;
    case VK_RIGHT: return Qt::Key_Right;
    case VK_UP: return Qt::Key_Up;
    case VK_DOWN: return Qt::Key_Down;
    case VK_HOME: return Qt::Key_Home;
    case VK_END: return Qt::Key_End;
    case VK_PRIOR: return Qt::Key_PageUp;
    case VK_NEXT: return Qt::Key_PageDown;
    case VK_DELETE: return Qt::Key_Delete;
    default: return Qt::Key_unknown;
  }
}

// Tries the direct items of a window before descending, so an id used at two levels of one branch
// resolves to the outer one. Null or destroyed windows end the branch.
CUiWindow* FindUnder(CUiWindow* root, int id) {
  if (root == nullptr || !root->IsWindow()) return nullptr;
  if (CUiWindow* direct = root->GetDlgItem(id)) return direct;
  for (CUiWindow* child : root->Impl()->children) {
    if (CUiWindow* deeper = FindUnder(child, id)) return deeper;
  }
  return nullptr;
}

// A hidden window cuts off its whole subtree. A hidden direct match does not end the search: the
// children are still tried, which finds the item on the visible page when stacked pages share an
// id.
CUiWindow* FindShownUnder(CUiWindow* root, int id) {
  if (root == nullptr || !root->IsWindow() || !root->Impl()->widget->isVisible()) return nullptr;
  CUiWindow* direct = root->GetDlgItem(id);
  if (direct != nullptr && direct->IsWindow() && direct->Impl()->widget->isVisible()) return direct;
  for (CUiWindow* child : root->Impl()->children) {
    if (CUiWindow* deeper = FindShownUnder(child, id)) return deeper;
  }
  return nullptr;
}

constexpr QPoint kParkedCursor{-10000, -10000};

}  // namespace

CUiTestDriver::CUiTestDriver() {
  // The toolkit drops a move to where the cursor already is, and the cursor
  // stays where an earlier test left it: each test starts with it parked
  // outside every window, so its first move always arrives.
  QCursor::setPos(kParkedCursor);
  g_driver = this;
  // The former hooks are kept so that the destructor can restore them.
  previous_hook_ = UiSetModalHook(this);
  previous_shell_ = platform::SetShellOpenHook(&ShellHook);
}

CUiTestDriver::~CUiTestDriver() {
  // Runs first, while the hooks are still installed, so that queued calls can still use up their
  // expectations before the leftovers are reported as failures.
  Flush();
  for (const Expectation& e : expected_) {
    ADD_FAILURE() << "expected "
                  << (e.kind == Expectation::kBox      ? "box \"" + Shown(e.text_part.c_str()) + "\""
                      : e.kind == Expectation::kDialog ? "dialog " + std::to_string(e.form_id)
                      : e.kind == Expectation::kFile   ? "file dialog \"" + Shown(e.text_part.c_str()) + "\""
                                                       : std::string("colour dialog"))
                  << " never came";
  }
  CheckMenusDone();
  platform::SetShellOpenHook(previous_shell_);
  UiSetModalHook(previous_hook_);
  g_driver = nullptr;
}

void CUiTestDriver::ExpectMessageBox(const std::string& text_part, int answer) {
  std::lock_guard lock(mutex_);
  Expectation e;
  e.kind = Expectation::kBox;
  e.text_part = text_part;
  e.answer = answer;
  expected_.push_back(std::move(e));
}

void CUiTestDriver::ExpectDialog(int form_id, std::function<void(CUiDialog&)> drive) {
  std::lock_guard lock(mutex_);
  Expectation e;
  e.kind = Expectation::kDialog;
  e.form_id = form_id;
  e.drive = std::move(drive);
  expected_.push_back(std::move(e));
}

void CUiTestDriver::ExpectColorDialog(COLORREF answer, bool chosen) {
  std::lock_guard lock(mutex_);
  Expectation e;
  e.kind = Expectation::kColor;
  e.color = answer;
  // For colours the answer field only says whether the user chose; ChooseColor reads 0 as
  // cancelled.
  e.answer = chosen ? 1 : 0;
  expected_.push_back(std::move(e));
}

void CUiTestDriver::ExpectFileDialog(const std::string& path, int filter_index, bool chosen) {
  std::lock_guard lock(mutex_);
  Expectation e;
  e.kind = Expectation::kFile;
  e.text_part = path;
  // Filter indexes start at 1, which leaves 0 free to mean cancelled in ChooseFile.
  e.answer = chosen ? filter_index : 0;
  expected_.push_back(std::move(e));
}

std::vector<CUiTestDriver::FileDialogShown> CUiTestDriver::FileDialogs() const {
  std::lock_guard lock(mutex_);
  return file_dialogs_;
}

void CUiTestDriver::ScreenPixelAt(int x, int y, COLORREF color) {
  std::lock_guard lock(mutex_);
  pixels_.push_back(Pixel{x, y, color});
}

std::vector<std::string> CUiTestDriver::BoxTexts() const {
  std::lock_guard lock(mutex_);
  return boxes_;
}

std::vector<std::string> CUiTestDriver::ShellOpens() const {
  std::lock_guard lock(mutex_);
  return opens_;
}

bool CUiTestDriver::ShellHook(const char* target, const char*) {
  // With no driver alive there is nowhere to record the target, so the request is declined.
  if (g_driver == nullptr) return false;
  std::lock_guard lock(g_driver->mutex_);
  g_driver->opens_.push_back(target);
  return true;
}

// Only the front of the queue is considered. On a mismatch nothing is removed: with dialog 9001
// queued, a stray box fails the test, yet the dialog can still be matched afterwards.
bool CUiTestDriver::PopExpectation(Expectation::Kind kind, Expectation* out, const std::string& what) {
  std::lock_guard lock(mutex_);
  if (expected_.empty() || expected_.front().kind != kind) {
    ADD_FAILURE() << "unexpected " << what;
    return false;
  }
  *out = std::move(expected_.front());
  expected_.pop_front();
  return true;
}

int CUiTestDriver::MessageBox(CUiWindow*, const char* text, const char*, uint32_t) {
  {
    // The inner scope gives up the lock before PopExpectation takes it again; std::mutex is not
    // recursive, so holding it across that call would deadlock.
    std::lock_guard lock(mutex_);
    boxes_.push_back(text);
  }
  Expectation e;
  if (!PopExpectation(Expectation::kBox, &e, "message box \"" + Shown(text) + "\"")) return IDCANCEL;
  // A plain byte search on the GBK text; an empty part matches every box. The expectation is
  // already used up here, even when the text turns out wrong.
  if (std::string(text).find(e.text_part) == std::string::npos) {
    ADD_FAILURE() << "box \"" << Shown(text) << "\" lacks \"" << Shown(e.text_part.c_str()) << "\"";
    return IDCANCEL;
  }
  return e.answer;
}

int CUiTestDriver::RunModal(CUiDialog& dialog) {
  Expectation e;
  if (!PopExpectation(Expectation::kDialog, &e, "dialog " + std::to_string(dialog.GetFormId()))) return IDCANCEL;
  // The expectation has been popped by now, so a wrong form id uses it up too.
  if (e.form_id != dialog.GetFormId()) {
    ADD_FAILURE() << "dialog " << dialog.GetFormId() << " came where " << e.form_id << " was expected";
    return IDCANCEL;
  }
  // Pushed before the loop starts so that lookups made by the drive function land in this dialog.
  // A drive that opens another dialog re-enters RunModal and stacks that one on top; the pop after
  // the loop makes this one innermost again.
  modal_stack_.push_back(&dialog);
  auto drive = e.drive;
  // Blocks until the dialog ends, with the drive called from inside the loop. HasFailure covers
  // the whole test so far, so after an earlier failure a dialog still running when its drive
  // returns is cancelled as well.
  int code = dialog.RunModalLoop([drive, &dialog] {
    if (drive) drive(dialog);
    // A failed drive may not have ended the dialog: end it rather than hang.
    if (testing::Test::HasFailure() && dialog.IsRunningModal()) dialog.EndDialog(IDCANCEL);
  });
  modal_stack_.pop_back();
  return code;
}

// The caller's colour is written only on a choice; a cancelled or unexpected request leaves it as
// it was.
bool CUiTestDriver::ChooseColor(CUiWindow*, COLORREF* color) {
  Expectation e;
  if (!PopExpectation(Expectation::kColor, &e, "colour dialog")) return false;
  if (e.answer == 0) return false;
  *color = e.color;
  return true;
}

bool CUiTestDriver::ChooseFile(const platform::FileDialogRequest& request, std::string* path, int* filter_index) {
  FileDialogShown shown;
  shown.open = request.open;
  shown.title = request.title ? request.title : "";
  // Walks a list of zero-terminated texts that ends with an empty one, keeping each terminator.
  // "A\0*.a\0\0" is stored as 6 bytes: 1 + 1 for "A" and 3 + 1 for "*.a". A null filter gives an
  // empty string.
  for (const char* f = request.filter; f != nullptr && *f != '\0'; f += std::strlen(f) + 1) {
    shown.filter.append(f, std::strlen(f) + 1);
  }
  {
    // Recorded before the expectation is checked, so FileDialogs also lists unexpected and
    // cancelled requests.
    std::lock_guard lock(mutex_);
    file_dialogs_.push_back(shown);
  }
  Expectation e;
  if (!PopExpectation(Expectation::kFile, &e, "file dialog \"" + Shown(shown.title.c_str()) + "\"")) return false;
  if (e.answer == 0) return false;
  *path = e.text_part;
  *filter_index = e.answer;
  return true;
}

bool CUiTestDriver::ReadScreenPixel(int x, int y, COLORREF* color) {
  std::lock_guard lock(mutex_);
  // Pixels are not used up by reading, and the first one registered for a point wins. A point
  // nobody registered answers false without failing the test.
  for (const Pixel& p : pixels_) {
    if (p.x == x && p.y == y) {
      *color = p.color;
      return true;
    }
  }
  return false;
}

// Stacked dialogs whose window is already gone are passed over. Once a live one is found the
// search stays inside it: an id it lacks gives null, even if an outer dialog or the target has
// that id.
CUiWindow* CUiTestDriver::Find(int id) const {
  for (auto it = modal_stack_.rbegin(); it != modal_stack_.rend(); ++it) {
    if ((*it)->IsWindow()) return FindUnder(*it, id);
  }
  return FindUnder(target_, id);
}

CUiWindow* CUiTestDriver::FindShown(int id) const {
  for (auto it = modal_stack_.rbegin(); it != modal_stack_.rend(); ++it) {
    if ((*it)->IsWindow()) return FindShownUnder(*it, id);
  }
  return FindShownUnder(target_, id);
}

// Gate for simulated input: QTest would deliver events straight to the widget, so hidden and
// disabled items must be refused here as they would be for a real user.
QWidget* CUiTestDriver::Usable(int id) const {
  CUiWindow* w = Find(id);
  if (w == nullptr || !w->IsWindow()) return nullptr;
  QWidget* widget = w->Impl()->widget;
  return widget->isVisible() && widget->isEnabled() ? widget : nullptr;
}

bool CUiTestDriver::Click(int id) {
  QWidget* widget = Usable(id);
  if (widget == nullptr) return false;
  QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
  return true;
}

bool CUiTestDriver::KeyClick(int id, int vk, uint32_t flags) {
  QWidget* widget = Usable(id);
  if (widget == nullptr) return false;
  // Focus comes first so that the widget handles the key in the state it has when a user types
  // into it.
  widget->setFocus(Qt::OtherFocusReason);
  Qt::KeyboardModifiers modifiers = Qt::NoModifier;
  if (flags & MK_SHIFT) modifiers |= Qt::ShiftModifier;
  if (flags & MK_CONTROL) modifiers |= Qt::ControlModifier;
  if (flags & MK_ALT) modifiers |= Qt::AltModifier;
  QTest::keyClick(widget, QtKeyOf(vk), modifiers);
  return true;
}

bool CUiTestDriver::TypeText(int id, std::u8string_view text) {
  QWidget* widget = Usable(id);
  if (widget == nullptr) return false;
  widget->setFocus(Qt::OtherFocusReason);
  QString all = QString::fromUtf8(reinterpret_cast<const char*>(text.data()), static_cast<qsizetype>(text.size()));
  for (QChar c : all) {
    // Printable ASCII, 0x20 to 0x7E, goes in as key presses; 'A' (0x41) is typed, while a Chinese
    // character is committed as text because no single key produces it.
    if (c.unicode() >= 0x20 && c.unicode() < 0x7F) {
      QTest::keyClicks(widget, QString(c));
    } else {
      // What an input method hands over when the user picks a character.
      QInputMethodEvent commit;
      commit.setCommitString(QString(c));
      QApplication::sendEvent(widget, &commit);
    }
  }
  return true;
}

// Checks visibility only, so a disabled window still receives the move. The point is in the item's
// own coordinates.
bool CUiTestDriver::MoveMouse(int id, UiPoint p) {
  CUiWindow* w = Find(id);
  if (w == nullptr || !w->IsWindowVisible()) return false;
  QTest::mouseMove(w->Impl()->widget, QPoint(p.x, p.y));
  return true;
}

bool CUiTestDriver::Press(int id, UiPoint p) {
  QWidget* widget = Usable(id);
  if (widget == nullptr) return false;
  QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, QPoint(p.x, p.y));
  return true;
}

bool CUiTestDriver::Release(int id, UiPoint p) {
  CUiWindow* w = Find(id);
  if (w == nullptr || !w->IsWindowVisible()) return false;
  // Under capture the release goes to the capturing window, wherever it is.
  QWidget* receiver = QWidget::mouseGrabber() ? QWidget::mouseGrabber() : w->Impl()->widget.data();
  // The point is given relative to the item but must be sent relative to the receiver. With the
  // item at global (100, 50) and the receiver at (20, 30), point (5, 5) becomes global (105, 55)
  // and then (85, 25).
  QPoint at = receiver->mapFromGlobal(w->Impl()->widget->mapToGlobal(QPoint(p.x, p.y)));
  QTest::mouseRelease(receiver, Qt::LeftButton, Qt::NoModifier, at);
  return true;
}

bool CUiTestDriver::CloseBox() {
  if (modal_stack_.empty() || !modal_stack_.back()->IsWindow()) return false;
  QCloseEvent close;
  // sendEvent returns after the dialog has handled the event. The result tells that the close was
  // delivered, not that the dialog agreed to end.
  QApplication::sendEvent(modal_stack_.back()->Impl()->widget, &close);
  return true;
}

bool CUiTestDriver::Flush() {
  // One event may post another or make a timer due, so rounds repeat until both are quiet. The cap
  // of 1000 turns endless work into a false result instead of a hang.
  for (int round = 0; round < 1000; ++round) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    // Objects released with deleteLater are destroyed explicitly here, since processEvents alone
    // can leave them waiting for an outer loop to regain control.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (PendingPosts() == 0 && !timers::AnyDue()) return true;
  }
  return false;
}

bool CUiTestDriver::RunUntil(const std::function<bool()>& done) {
  QDeadlineTimer deadline(60000);
  // The condition is tested before the deadline, so one that is already true returns without
  // handling events, and one met in the last slice still counts.
  while (!done()) {
    if (deadline.hasExpired()) return false;
    // Slices of at most 10 ms keep a steady stream of events from delaying the next check of the
    // condition.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QThread::yieldCurrentThread();
  }
  return true;
}

int CUiTestDriver::RunAppLoop() {
  bool gave_up = false;
  // Declared after the flag it refers to and therefore destroyed before it; leaving the function
  // also cancels a timeout that has not fired.
  QTimer guard;
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, [&gave_up] {
    gave_up = true;
    QCoreApplication::exit(-2);
  });
  guard.start(60000);
  const int code = QApplication::exec();
  // The flag makes a timeout report -2 even if another exit code reached the loop.
  return gave_up ? -2 : code;
}

bool CUiTestDriver::FireTimer(CUiWindow& window, uintptr_t id) {
  // A serial of 0 is treated as having no timers and is not passed on.
  return window.Impl()->serial != 0 && timers::FireNow(window.Impl()->serial, id);
}

int CUiTestDriver::TimerInterval(CUiWindow& window, uintptr_t id) const {
  return window.Impl()->serial != 0 ? timers::IntervalOf(window.Impl()->serial, id) : -1;
}

bool CUiTestDriver::FireHover(CUiWindow& window) { return window.IsWindow() && window.Impl()->FireHover(); }

std::string CUiTestDriver::Text(int id) const {
  CUiWindow* w = Find(id);
  return w ? w->GetWindowText() : std::string();
}

bool CUiTestDriver::Enabled(int id) const {
  CUiWindow* w = Find(id);
  return w && w->IsWindowEnabled();
}

bool CUiTestDriver::Visible(int id) const {
  CUiWindow* w = Find(id);
  return w && w->IsWindowVisible();
}

int CUiTestDriver::Check(int id) const {
  auto* button = dynamic_cast<CUiButton*>(Find(id));
  // A missing item or one that is not a button also reads as unchecked, so check separately that
  // it exists where that matters.
  return button ? button->GetCheck() : BST_UNCHECKED;
}

UiRect CUiTestDriver::Rect(int id) const {
  CUiWindow* w = Find(id);
  if (w == nullptr || !w->IsWindow()) return UiRect{};
  QRect g = w->Impl()->widget->geometry();
  // Right and bottom are exclusive, unlike QRect's: left 8 and width 68 give 76, where
  // QRect::right() would give 75.
  return UiRect{g.left(), g.top(), g.left() + g.width(), g.top() + g.height()};
}

int CUiTestDriver::Cursor(int id) const {
  CUiWindow* w = Find(id);
  if (w == nullptr || !w->IsWindow()) return 0;
  Qt::CursorShape shape = w->Impl()->widget->cursor().shape();
  // A bitmap cursor has no standard shape to translate.
  return shape == Qt::BitmapCursor ? 0 : IdcOfShape(shape);
}

std::string CUiTestDriver::ToolTip(int id) const {
  CUiWindow* w = Find(id);
  if (w == nullptr || !w->IsWindow()) return std::string();
  return UiText::FromQt(w->Impl()->widget->toolTip());
}

QImage CUiTestDriver::Grab(CUiWindow& window) {
  if (!window.IsWindow()) return QImage();
  // grab() has the widget paint itself anew, so the picture is current even if no repaint was
  // requested; use Screen to test invalidation.
  return window.Impl()->widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QImage CUiTestDriver::Screen(CUiWindow& window) {
  if (!window.IsWindow()) return QImage();
  QWidget* widget = window.Impl()->widget;
  return QGuiApplication::primaryScreen()->grabWindow(widget->winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

bool CUiTestDriver::SavePng(const QImage& image, const std::string& path) {
  return image.save(QString::fromStdString(path), "PNG");
}

bool CUiTestDriver::ComparePng(const QImage& image, const std::string& golden, int tolerance) {
  QImage want(QString::fromStdString(golden));
  // A golden file that cannot be loaded counts as a mismatch, as does a different size. The size
  // check also keeps the pixel loops within both images.
  bool same = !want.isNull() && want.size() == image.size();
  if (same) {
    QImage a = image.convertToFormat(QImage::Format_RGB32);
    QImage b = want.convertToFormat(QImage::Format_RGB32);
    // Both loops stop at the first pixel that differs too much.
    for (int y = 0; same && y < a.height(); ++y) {
      for (int x = 0; same && x < a.width(); ++x) {
        QRgb p = a.pixel(x, y);
        QRgb q = b.pixel(x, y);
        // The limit is inclusive: with tolerance 2, red 100 against 102 passes and 100 against 103
        // fails.
        same = std::abs(qRed(p) - qRed(q)) <= tolerance && std::abs(qGreen(p) - qGreen(q)) <= tolerance &&
               std::abs(qBlue(p) - qBlue(q)) <= tolerance;
      }
    }
  }
  if (!same) {
    // "golden/form.png" is saved as "actual_form.png". Without a slash find_last_of gives npos,
    // and adding 1 wraps to 0, which keeps the whole name.
    std::string name = golden.substr(golden.find_last_of('/') + 1);
    SavePng(image, "actual_" + name);
  }
  return same;
}

}  // namespace ui
