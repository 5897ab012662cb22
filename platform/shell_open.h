#pragma once
// Opening a file or link for the user, in place of starting "NOTEPAD.EXE" or
// the web browser: the desktop's opener (xdg-open) is started with an argument
// vector, never through a shell. With ZEL_SHELL_OPEN=off in the environment
// (tests) nothing is started; a hook can record the requests instead.

#include <string>

namespace platform {

// A hook receives the file or link and the working folder; answers success.
using ShellOpenHook = bool (*)(const char* target, const char* work_dir);

// Opens `target` (a file or URL) for the user, started in `work_dir` (may be
// null). Answers false when the opener could not be started.
bool ShellOpen(const char* target, const char* work_dir);

// Installs `hook` (null restores the default); returns the previous one.
ShellOpenHook SetShellOpenHook(ShellOpenHook hook);

}  // namespace platform
