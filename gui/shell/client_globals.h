#pragma once
// The client's process-wide objects, made in one explicit start-up call
// (never by a static initialiser) and released in the opposite order at
// process exit:
//   crash reporter, module-host root and the business frame, the system
//   object, the data pool with its dispatcher, the shared GUI resources,
//   the two navigation key maps, the tree refill flags, then the
//   registrations (packages, hooks, dialogs, list callbacks).
// The system object comes before the pool because the dispatcher reads the
// finance set through it.

#include <cstdint>

#include "gui/kit/client_system.h"
#include "gui/kit/tree_item_key_map.h"
#include "gui/zel_gui_dis_func/trees/tree_refill_flags.h"

class CGuiDataDispatcher;
class CGuiDataPool;

// Null before ClientGlobals::Init and after the release.
extern CGuiDataPool* g_pGuiDataPool;
extern CGuiDataDispatcher* g_pGuiDataDispatcher;
// g_system (gui/kit/client_system.h) and the navigation key maps
// (gui/kit/tree_item_key_map.h) are made by Init too.
// TreeRefillFlags (made by Init) is declared with the trees it guards.

namespace ClientGlobals {

// Makes every process-wide object and registers the client's hooks. False,
// after a line on standard error naming the step, when the module host gave
// no root or the system object could not be made; the caller then ends the
// process with status 1.
bool Init();

// Registers the packages, hooks and dialogs over the objects Init made (the
// tail of Init; tests that build their own objects call it too).
void RegisterClient();

}  // namespace ClientGlobals
