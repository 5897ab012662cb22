#pragma once
// A static control: a label, or (SS_OWNERDRAW) an area its parent draws in
// OnDrawItem. With SS_NOTIFY it tells its parent of clicks (STN_CLICKED,
// STN_DBLCLK).

#include "ui/windows/ui_window.h"

namespace ui {

class CUiStatic : public CUiWindow {
 public:
  bool CreateFromItem(CUiWindow* parent, const UiFormItem& item) override;
  // The width at which the label shows its one-line text whole (the text's
  // width in the label's font and its margins); 0 for an empty label, one
  // its dialog hides, one that wraps its text and one its parent draws.
  int GetWholeWidth() const;
};

}  // namespace ui
