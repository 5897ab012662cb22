#pragma once
// Every message box, modal dialog, colour choice and screen-pixel read of the
// program goes through one hook, so tests can answer them. Without an
// installed hook the toolkit's own forms are used. Hooks run on the
// user-interface thread only. The windows use this interface; its
// definitions need the dialogs and controls, so they live on those floors
// (ui/dialogs/ui_toolkit_hook.cpp and ui_file_dialog.cpp, the menu's in
// ui/controls/ui_menu_track.cpp).

#include <cstdint>
#include <string>

#include "platform/file_dialog.h"
#include "ui/windows/ui_defs.h"

namespace ui {

class CUiDialog;
class CUiMenu;
class CUiWindow;

class IUiModalHook {
 public:
  virtual ~IUiModalHook() = default;
  // Shows a box with `flags` (MB_ buttons, icon, default) and answers ID*.
  virtual int MessageBox(CUiWindow* owner, const char* text, const char* caption, uint32_t flags) = 0;
  // Runs `dialog` modally (normally through CUiDialog::RunModalLoop) and
  // answers its end code.
  virtual int RunModal(CUiDialog& dialog) = 0;
  // Lets the user choose a colour starting from *color; true when chosen.
  virtual bool ChooseColor(CUiWindow* owner, COLORREF* color) = 0;
  // Reads the screen pixel at (x, y); false when there is no pixel to read.
  virtual bool ReadScreenPixel(int x, int y, COLORREF* color) = 0;
  // Shows pop-up `menu` at screen point `at` for `owner` (TPM_* `flags`) and
  // answers the chosen command, 0 when none was chosen. The default shows
  // the toolkit's menu.
  virtual int TrackMenu(CUiWindow* owner, const CUiMenu& menu, UiPoint at, uint32_t flags);
  // Lets the user choose a file in the open or save form of `request`; true
  // with the path (GBK) and the chosen filter's index (from 1, starting at
  // *filter_index) when confirmed. The default shows the toolkit's dialog.
  virtual bool ChooseFile(const platform::FileDialogRequest& request, std::string* path, int* filter_index);
};

// Installs `hook` (null restores the toolkit's forms); answers the previous
// one (null when the toolkit's were in use). The caller keeps the hook alive.
IUiModalHook* UiSetModalHook(IUiModalHook* hook);

// The hook in use: the installed one or the toolkit's forms.
IUiModalHook& UiModalHook();

// Shows a message box from any thread: on the user-interface thread through
// the hook (waiting for the answer), or in the standard-error form while no
// application lives. `owner` and `caption` may be null.
int UiMessageBox(CUiWindow* owner, const char* text, const char* caption, uint32_t flags);

// Asks for a colour through the hook; true when the user chose one.
bool UiChooseColor(CUiWindow* owner, COLORREF* color);

// Asks for a file through the hook from any thread; false on Cancel and
// while no application lives. Serves the platform's file-dialog hook.
bool UiChooseFile(const platform::FileDialogRequest& request, std::string* path, int* filter_index);

// Reads one screen pixel through the hook; false when there is none.
bool UiReadScreenPixel(int x, int y, COLORREF* color);

}  // namespace ui
