#pragma once
// What the system and finance-set objects need of the window side and of
// objects built elsewhere, registered at start-up. The business layer never
// includes a window header: it calls these. A headless run (the tests)
// registers none, or its own; each unset hook says what happens without it.

#include <cstdint>

class CBizFABase;
class CZELFinace;

// The drawing session the client starts before any window draws (it fills
// this with the render scripts' session).
class CZELDrawingSession {
 public:
  virtual ~CZELDrawingSession() = default;
  // True when drawing can start.
  virtual bool Startup() = 0;
};

class CZELSystemWindows {
 public:
  virtual ~CZELSystemWindows() = default;
  // Runs the login window modally; true when it closed with OK.
  virtual bool RunLoginWindow() = 0;
  // Runs the demo (first-use) window modally.
  virtual void RunDemoWindow() = 0;
  // Asks the navigation for a page (code, argument).
  virtual void PostNavAction(int32_t code, int32_t argument) = 0;
  // Hides the main window at shut-down.
  virtual void HideMainWindow() = 0;
  // Shows the live-update window, modeless.
  virtual void ShowLiveUpdateWindow() = 0;
};

struct ZelSystemHooks {
  // The windows; none: the login and demo windows close at once.
  CZELSystemWindows* windows = nullptr;
  // The drawing session; none: nothing to start.
  CZELDrawingSession* drawing = nullptr;
  // Makes the live updater over the resource list `resource_file` with
  // `parent`; none: no updater runs and the start goes on without it.
  CBizFABase* (*make_updater)(const char* resource_file, CBizFABase* parent) = nullptr;
  // Makes the logged-in user's object of the set just opened; none: the set
  // opens without one.
  CBizFABase* (*make_user)(CZELFinace* finace) = nullptr;
  // Ends the session of a user object that make_user made before its set
  // closes (closes its bill book, logs it out); none: the user object is
  // only asked to stop.
  void (*end_user_session)(CBizFABase* user) = nullptr;
  // Ends the process with exit code `code` (must not return in a program);
  // none: the process ends at once.
  void (*end_process)(int code) = nullptr;
};

// Replaces the registered hooks (start-up code and tests, before the system
// object starts).
void SetZelSystemHooks(const ZelSystemHooks& hooks);
// The registered hooks.
const ZelSystemHooks& GetZelSystemHooks();

// What the system object holds of the registered drawing session: started
// once by sys_init, never shut down.
class CZELDrawingStart {
 public:
  // Starts the registered drawing session; true when it started or there is
  // none to start.
  bool Startup();
  bool IsStarted() const { return started_; }

 private:
  bool started_ = false;
};
