// The modal hook in use, its entry points from any thread, and the toolkit's
// own forms behind it: boxes, the colour choice and the screen pixel.

#include <QColorDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPixmap>
#include <QScreen>
#include <atomic>

#include "platform/message_box.h"
#include "ui/dialogs/ui_dialog.h"
#include "ui/drawing/ui_dc_impl.h"
#include "ui/windows/ui_app.h"
#include "ui/windows/ui_internal.h"
#include "ui/windows/ui_modal_hook.h"
#include "ui/windows/ui_text.h"

namespace ui {
namespace {

// Without an existing window behind the owner, the form gets no parent.
QWidget* WidgetOf(CUiWindow* owner) { return owner != nullptr && owner->IsWindow() ? owner->Impl()->widget : nullptr; }

// Reads three fields of four bits from the flags: the buttons in bits 0 to 3, the icon in bits 4
// to 7 and the default button in bits 8 to 11. The answer is an ID value, not the toolkit's button
// code.
int ToolkitMessageBox(CUiWindow* owner, const char* text, const char* caption, uint32_t flags) {
  QMessageBox box(WidgetOf(owner));
  box.setText(UiText::ToQt(text));
  // A box given no caption carries the program's, never the executable's name.
  const std::string program = CUiApp::Caption();
  box.setWindowTitle(UiText::ToQt(caption != nullptr && caption[0] != '\0' ? caption : program.c_str()));
  switch (flags & 0xF0) {
    case platform::MB_ICONERROR: box.setIcon(QMessageBox::Critical); break;
    case platform::MB_ICONQUESTION: box.setIcon(QMessageBox::Question); break;
    case platform::MB_ICONWARNING: box.setIcon(QMessageBox::Warning); break;
    case platform::MB_ICONINFORMATION: box.setIcon(QMessageBox::Information); break;
    default: break;
  }
  struct Choice {
    QMessageBox::StandardButton button;
    int answer;
  };
  // The order matters: the default button is picked by its position in this list.
  std::vector<Choice> choices;
  switch (flags & 0xF) {
    case platform::MB_OKCANCEL: choices = {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}}; break;
    case platform::MB_YESNO: choices = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}}; break;
    case platform::MB_YESNOCANCEL:
      choices = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}};
      break;
    default: choices = {{QMessageBox::Ok, IDOK}}; break;
  }
  for (const Choice& c : choices) box.addButton(c.button);
  // The position counts from 0 and is held to the last button: 0x100 with Yes and No picks No, and
  // 0x300 gives min(3, 1) = 1, No again.
  size_t def = std::min<size_t>((flags >> 8) & 0xF, choices.size() - 1);
  box.setDefaultButton(choices[def].button);
  // For standard buttons exec returns the button's own code, which the loop below turns back into
  // its answer.
  auto pressed = static_cast<QMessageBox::StandardButton>(box.exec());
  for (const Choice& c : choices) {
    if (c.button == pressed) return c.answer;
  }
  // Closed without a button: Cancel where there is one, else the default.
  return (flags & 0xF) == platform::MB_OK || (flags & 0xF) == platform::MB_YESNO ? platform::DefaultAnswer(flags)
                                                                                 : IDCANCEL;
}

class ToolkitHook : public IUiModalHook {
 public:
  int MessageBox(CUiWindow* owner, const char* text, const char* caption, uint32_t flags) override {
    return ToolkitMessageBox(owner, text, caption, flags);
  }
  int RunModal(CUiDialog& dialog) override { return dialog.RunModalLoop({}); }
  bool ChooseColor(CUiWindow* owner, COLORREF* color) override {
    // The value passed in is the colour the form starts with, so the caller must set it first.
    QColor chosen = QColorDialog::getColor(ToQColor(*color), WidgetOf(owner));
    // A cancelled colour form returns an invalid colour; the caller's value then stays.
    if (!chosen.isValid()) return false;
    *color = FromQColor(chosen);
    return true;
  }
  // Only an X11 display lets a program read what is on the screen.
  bool ReadScreenPixel(int x, int y, COLORREF* color) override {
    if (QGuiApplication::platformName() != QStringLiteral("xcb")) return false;
    QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return false;
    // Window 0 stands for the whole screen, so x and y are positions on the screen; one pixel is
    // grabbed.
    QImage image = screen->grabWindow(0, x, y, 1, 1).toImage();
    if (image.isNull()) return false;
    *color = FromQColor(image.pixelColor(0, 0));
    return true;
  }
};

ToolkitHook g_toolkit_hook;
// Null means that no hook is set and the toolkit's forms answer. It is atomic because any thread
// may look it up.
std::atomic<IUiModalHook*> g_hook{nullptr};

}  // namespace

// Returns the former hook so that the caller can put it back; null brings the toolkit's forms
// back. The hook is not owned here and must stay alive while it is set.
IUiModalHook* UiSetModalHook(IUiModalHook* hook) { return g_hook.exchange(hook); }

IUiModalHook& UiModalHook() {
  IUiModalHook* hook = g_hook.load();
  return hook != nullptr ? *hook : g_toolkit_hook;
}

int UiMessageBox(CUiWindow* owner, const char* text, const char* caption, uint32_t flags) {
  // Without an application there is no thread to show a box on, so the text goes to standard
  // error.
  if (!CUiApp::Exists()) return platform::StderrMessageBox(text, caption, flags);
  int answer = IDCANCEL;
  // A null text becomes empty here, while a null caption passes through so that the hook can
  // choose the title.
  RunOnUiThread([&] { answer = UiModalHook().MessageBox(owner, text ? text : "", caption, flags); });
  return answer;
}

bool UiChooseColor(CUiWindow* owner, COLORREF* color) {
  // The hook dereferences the colour at once, so null is turned away before the thread change.
  if (!CUiApp::Exists() || color == nullptr) return false;
  bool chosen = false;
  RunOnUiThread([&] { chosen = UiModalHook().ChooseColor(owner, color); });
  return chosen;
}

bool UiReadScreenPixel(int x, int y, COLORREF* color) {
  if (!CUiApp::Exists() || color == nullptr) return false;
  bool read = false;
  // The grab runs on the UI thread, where the toolkit requires its screen and pixmap calls to be
  // made.
  RunOnUiThread([&] { read = UiModalHook().ReadScreenPixel(x, y, color); });
  return read;
}

}  // namespace ui
