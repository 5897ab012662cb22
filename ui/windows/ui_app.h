#pragma once
// The application object of the window layer: one per process, made on the
// thread that becomes the user-interface thread. While it lives, every
// message box of the program (the platform hook included) is shown through
// the modal hook on that thread, and the toolkit's own texts (standard
// buttons, its dialogs, context menus) are Chinese when the toolkit's
// translations are installed.
//
// States: none -> alive (constructed) -> running (inside Run) -> alive ->
// none (destroyed). Static initialisers never reach the toolkit.

#include <functional>
#include <memory>
#include <string>

namespace ui {

class CUiApp {
 public:
  enum class Mode { kProgram, kTest };

  // Makes the application. `argc`/`argv` must outlive it. In program mode the
  // font configuration is the program folder's "fonts.conf" unless
  // FONTCONFIG_FILE is set; test mode takes the environment as it is.
  CUiApp(int& argc, char** argv, Mode mode);
  ~CUiApp();
  CUiApp(const CUiApp&) = delete;
  CUiApp& operator=(const CUiApp&) = delete;

  // Runs the message loop until Quit; answers the exit code.
  int Run();
  // Ends Run with `code`; may be called from any thread.
  static void Quit(int code);
  // True while an application object lives.
  static bool Exists();
  // The program's caption (GBK): the title of a message box given none, and
  // of any other window without a title of its own. Empty until set.
  static void SetCaption(const char* caption);
  static std::string Caption();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// True on the user-interface thread (false when no application lives).
bool IsUiThread();

// Runs `fn` on the user-interface thread and waits for it; inline when
// called there. Without an application `fn` runs inline on the caller.
void RunOnUiThread(const std::function<void()>& fn);

// Queues `fn` to run on the user-interface thread after what was queued
// before it; answers false (and drops it) when no application lives.
bool PostToUiThread(std::function<void()> fn);

}  // namespace ui
