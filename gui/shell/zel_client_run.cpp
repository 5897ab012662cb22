#include "gui/shell/zel_client_run.h"

#include <string>

#include "biz_fa_src/system/halcor_lib.h"
#include "gui/shell/client_globals.h"
#include "gui/shell/zel_client_app.h"
#include "platform/message_box.h"
#include "ui/windows/ui_app.h"

int RunZelClient(int argc, char** argv, const std::function<void(CZel_clientApp&)>& on_running) {
  // The command line is not read: the toolkit gets only the program's name,
  // so none of its options (-platform, -style ...) can change or stop the
  // start. Both live as long as the application, as the toolkit needs.
  char fallback_name[] = "zel_client";
  int toolkit_argc = 1;
  char* toolkit_argv[] = {argc > 0 && argv[0] != nullptr ? argv[0] : fallback_name, nullptr};
  const bool ready = ClientGlobals::Init();
  ui::CUiApp app(toolkit_argc, toolkit_argv, ui::CUiApp::Mode::kProgram);
  if (!ready) {
    // The failure's line went to standard error before any window could
    // show it; a person who started the program from a desktop reads it in
    // a box.
    const std::string failure = ProcessHalcorFailure();
    if (!failure.empty()) platform::ShowMessageBox(failure.c_str(), "", platform::MB_OK);
    return 1;
  }
  CZel_clientApp client(g_system, g_pGuiDataPool);
  if (!client.InitInstance()) return 1;
  if (on_running) ui::PostToUiThread([&client, &on_running] { on_running(client); });
  return app.Run();
}
