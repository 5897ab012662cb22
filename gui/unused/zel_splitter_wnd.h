#pragma once
// The program's splitter: bars 4 pixels thick, no border shared with the
// panes, and 1 pixel between panes.

#include "ui/layout/ui_splitter_wnd.h"

class CZELSplitterWnd : public ui::CUiSplitterWnd {
 public:
  CZELSplitterWnd();
};
