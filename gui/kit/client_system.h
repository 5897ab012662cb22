#pragma once
// The client's system object and main window as the windows below the
// shell reach them: both are set by the shell's start-up and main frame.

class CZELSystem;

namespace ui {
class CUiFrame;
}

// The one system object (one reference held by the start-up); null before
// the start-up and in a headless run.
extern CZELSystem* g_system;

// The main window (its title names the user and the book); null when there
// is none.
void SetClientMainFrame(ui::CUiFrame* frame);
ui::CUiFrame* GetClientMainFrame();
