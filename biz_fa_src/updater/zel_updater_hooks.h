#pragma once
// What the live updater needs of the window side and of the clock,
// registered at start-up. A headless run registers none, or its own; each
// unset hook says what happens without it.

#include <cstdint>
#include <string>
#include <vector>

// What the new-version window shows.
struct UpdateMessage {
  std::string cur_ver;                  // the running version's ver_string
  std::string new_ver;                  // the new version's ver_string
  std::vector<std::string> change_log;  // update_lst of each newer version, newest first
  std::string url_chg_log;              // the running version's change-log address
};

struct ZelUpdaterHooks {
  // Pauses the updater's thread for `seconds`; true when the whole pause
  // passed, false when the run should end now. None: sleeps in steps of one
  // second and answers false once the program is closing.
  bool (*pause)(int32_t seconds) = nullptr;
  // Shows the new-version window modally on the user-interface thread and
  // waits for it; true when it closed with OK. None: the plain question is
  // asked through the message box instead.
  bool (*ask_new_version)(const UpdateMessage& message) = nullptr;
  // Asks the main window `main_wnd` to close, without waiting. None:
  // nothing is closed.
  void (*close_main_window)(intptr_t main_wnd) = nullptr;
};

// Replaces the registered hooks (start-up code and tests, before the
// updater starts).
void SetZelUpdaterHooks(const ZelUpdaterHooks& hooks);
// The registered hooks.
const ZelUpdaterHooks& GetZelUpdaterHooks();
