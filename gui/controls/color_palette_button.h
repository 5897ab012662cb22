#pragma once
// The owner-drawn button with which dialogs choose a record's colour: it
// shows the colour as a swatch with a small drop-down corner, and tells its
// parent (a posted WM_COMMAND with its id, code 0) when the colour changes.
// The palette window it opens is not built yet: a press does nothing more
// than a push button's.

#include "ui/ui_button.h"
#include "ui/ui_form.h"

class CColorPaletteButton : public ui::CUiButton {
 public:
  // The colour starts as the button face.
  CColorPaletteButton();

  // The colour; -1 when it is white.
  int32_t GetColor() const;
  // Stores `color`, posts WM_COMMAND (id, code 0) to the parent and repaints.
  void SetColor(ui::COLORREF color);
  bool IsPaletteOpen() const { return palette_open_; }

  bool CreateFromItem(ui::CUiWindow* parent, const ui::UiFormItem& item) override;

 protected:
  bool OnReflectDrawItem(ui::UiDrawItem& item) override;

 private:
  ui::COLORREF color_;
  bool palette_open_ = false;
};
