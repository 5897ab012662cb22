/*
 * Tracks the session by its token alone: 1 after a successful start, 0 after shutdown.
 */
#include "render/drawing/gdiplus_session.h"

#include "ui/windows/ui_app.h"

CGdiplusSession::CGdiplusSession() = default;

bool CGdiplusSession::Startup() {
  if (!ui::CUiApp::Exists()) return false;
  token_ = 1;
  return true;
}

bool CGdiplusSession::Shutdown() {
  token_ = 0;
  return true;
}
