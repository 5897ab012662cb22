#pragma once
// The owner-drawn button with which dialogs choose a record's colour: it
// shows the colour as a swatch with a small drop-down corner, and tells its
// parent (a posted WM_COMMAND with its id, code 0) when the colour changes.
// A press opens the palette below it; the colour taken there is set;
// Escape closes it with the colour unchanged. One palette is open at a time
// in the process.

#include <memory>

#include "ui/controls/ui_button.h"
#include "ui/windows/ui_cursor.h"
#include "ui/windows/ui_form.h"

class CColorPaletteWindow;

class CColorPaletteButton : public ui::CUiButton {
 public:
  // Posted by the palette: take the colour in wparam.
  static constexpr uint32_t kTakeColor = 0x0202;
  // Posted by the palette's "more colours" button: open the colour dialog.
  static constexpr uint32_t kMoreColors = 1026;
  // The colour starts as the button face.
  CColorPaletteButton();
  ~CColorPaletteButton() override;

  // The colour; -1 when it is white.
  int32_t GetColor() const;
  // Stores `color`, posts WM_COMMAND (id, code 0) to the parent and repaints.
  void SetColor(ui::COLORREF color);
  bool IsPaletteOpen() const { return palette_open_; }
  CColorPaletteWindow* Palette() const { return palette_.get(); }
  void OpenPalette(ui::UiPoint press_screen);
  void ClosePalette();
  // Closes the palette and sets `color` when it differs.
  void TakeColor(ui::COLORREF color);
  // Closes the palette and asks for a colour in the colour dialog (fully
  // opened, starting black); Cancel changes nothing.
  void ChooseMoreColors();
  // The pipette shown while the palette is open; null where the system
  // cursor size does not suit it.
  const ui::CUiCursor* Pipette() const { return pipette_.get(); }

  bool CreateFromItem(ui::CUiWindow* parent, const ui::UiFormItem& item) override;

 protected:
  bool OnReflectDrawItem(ui::UiDrawItem& item) override;
  void OnLButtonDown(uint32_t flags, ui::UiPoint p) override;
  void OnPosted(uint32_t msg, uintptr_t wparam, intptr_t lparam) override;

 private:
  ui::COLORREF color_;
  bool palette_open_ = false;
  std::unique_ptr<CColorPaletteWindow> palette_;
  std::unique_ptr<ui::CUiCursor> pipette_;
};
