#pragma once
// A static control: a label, or (SS_OWNERDRAW) an area its parent draws in
// OnDrawItem. With SS_NOTIFY it tells its parent of clicks (STN_CLICKED,
// STN_DBLCLK).

#include "ui/windows/ui_window.h"

namespace ui {

class CUiStatic : public CUiWindow {
 public:
  bool CreateFromItem(CUiWindow* parent, const UiFormItem& item) override;
};

}  // namespace ui
