#include "gui/shell/zel_client_run.h"

#include "gui/shell/client_globals.h"
#include "gui/shell/zel_client_app.h"
#include "ui/ui_app.h"

int RunZelClient(int argc, char** argv, const std::function<void(CZel_clientApp&)>& on_running) {
  if (!ClientGlobals::Init()) return 1;
  ui::CUiApp app(argc, argv, ui::CUiApp::Mode::kProgram);
  CZel_clientApp client(g_system, g_pGuiDataPool);
  if (!client.InitInstance()) return 1;
  if (on_running) ui::PostToUiThread([&client, &on_running] { on_running(client); });
  return app.Run();
}
