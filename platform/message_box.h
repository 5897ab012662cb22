#pragma once
// Every message box of the program goes through one hook. Until the window
// layer installs its own, the text goes to standard error and the default
// button is the answer; tests install a recorder so nothing ever blocks.

#include <cstdint>

namespace platform {

// Button sets and flags, with the values the program's callers use.
enum : uint32_t {
  MB_OK = 0x0,
  MB_OKCANCEL = 0x1,
  MB_YESNOCANCEL = 0x3,
  MB_YESNO = 0x4,
  MB_ICONERROR = 0x10,
  MB_ICONQUESTION = 0x20,
  MB_ICONWARNING = 0x30,
  MB_ICONINFORMATION = 0x40,
  MB_DEFBUTTON2 = 0x100,
  MB_DEFBUTTON3 = 0x200,
};

// Answers.
enum : int { IDOK = 1, IDCANCEL = 2, IDYES = 6, IDNO = 7 };

// A hook shows (or records) `text` with `caption` and returns the answer.
using MessageBoxHook = int (*)(const char* text, const char* caption, uint32_t type);

// Shows a message box through the installed hook; `caption` may be null.
int ShowMessageBox(const char* text, const char* caption, uint32_t type);

// Installs `hook` (null restores the standard-error form); returns the old one.
MessageBoxHook SetMessageBoxHook(MessageBoxHook hook);

// The answer a box gives when nobody clicks: its default button.
int DefaultAnswer(uint32_t type);

// The standard-error form: writes "caption: text" and returns DefaultAnswer.
int StderrMessageBox(const char* text, const char* caption, uint32_t type);

}  // namespace platform
