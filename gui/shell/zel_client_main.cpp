// The client program: the process-wide objects first, then the window
// layer's application and the client's start-up and message loop. Command
// line arguments are not read.

#include "gui/shell/client_globals.h"
#include "gui/shell/zel_client_app.h"
#include "ui/ui_app.h"

int main(int argc, char** argv) {
  if (!ClientGlobals::Init()) return 1;
  ui::CUiApp app(argc, argv, ui::CUiApp::Mode::kProgram);
  CZel_clientApp client(g_system, g_pGuiDataPool);
  return client.Run(app);
}
