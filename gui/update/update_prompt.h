#pragma once
// The live updater's restart question as the window side answers it
// (ZelUpdaterHooks::ask_new_version): the upgrade prompt, modal on the
// user-interface thread over the main window, while the updater's thread
// waits.

#include "biz_fa_src/updater/zel_updater_hooks.h"

// True when the user chose 执行更新. Any thread.
bool AskNewVersion(const UpdateMessage& message);
