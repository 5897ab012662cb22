#pragma once
// The client's registrations with the business layer: the packages the
// window side reads, the system object's hooks (windows, drawing session,
// live updater, end of the process), the user object and the updater's
// hooks. Called once by the start-up, before the system object starts.

#include <cstdint>

#include "gui/kit/client_system.h"

class CGuiDataPool;
class CZELSystem;

namespace ui {
class CUiFrame;
}

// Registers the packages "biz_fa_frame" and "debug_rpt" with the
// process's root (already known packages are kept).
void RegisterClientPackages();
// Sets the system object's and the updater's hooks and makes the system
// build a user object that publishes into `pool`.
void RegisterClientHooks(CGuiDataPool* pool);

// What the navigation panel runs for a navigation request (code, argument);
// null: requests are dropped.
using NavActionFn = void (*)(int32_t code, int32_t argument);
void SetNavActionFunction(NavActionFn fn);

// The main window the hooks hide and close: SetClientMainFrame and
// GetClientMainFrame of gui/kit/client_system.h.

// Ends the process with `code` once every table file written behind has
// been written and the standard streams are flushed, closing the logs on
// the way (the registered end of the process).
[[noreturn]] void EndClientProcess(int code);
