/*
 * Stores the client's shared system and main frame pointers, both null until set.
 */
#include "gui/kit/client_system.h"

CZELSystem* g_system = nullptr;

namespace {
ui::CUiFrame* g_main_frame = nullptr;  // user-interface thread only
}  // namespace

void SetClientMainFrame(ui::CUiFrame* frame) { g_main_frame = frame; }

ui::CUiFrame* GetClientMainFrame() { return g_main_frame; }
