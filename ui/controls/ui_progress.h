#pragma once
// A progress bar between a low and a high bound.

#include "ui/windows/ui_window.h"

namespace ui {

class CUiProgress : public CUiWindow {
 public:
  bool CreateFromItem(CUiWindow* parent, const UiFormItem& item) override;
  void SetRange(int low, int high);
  void SetPos(int pos);
  int GetPos() const;
};

}  // namespace ui
