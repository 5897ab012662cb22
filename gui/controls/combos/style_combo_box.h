#pragma once
// A combo box whose items carry their own look: the entries of
// (this combo box, item index) in the item attribute table give an item's
// text colour, background colour and font. Made from an item with
// CBS_OWNERDRAWFIXED | CBS_HASSTRINGS (with CBS_DROPDOWNLIST in the
// dialogs; the editable form draws its list items the same way). Items are
// added and selected through the ordinary combo box operations; the combo
// box never removes its items' entries (the fillers do).

#include <cstdint>

#include "gui/kit/gui_resources.h"
#include "ui/controls/ui_combo_box.h"

class CStyleComboBox : public ui::CUiComboBox {
 public:
  // `resources` (not owned) gives the brushes, fonts and attribute table.
  explicit CStyleComboBox(CGuiResources* resources) : resources_(resources) {}

  // Paints item `item.item` (-1: nothing): the highlight with white text
  // when selected, else the entry's background (white without one) and
  // text colour (the context's without one); the entry's font when the
  // cache makes it. The text (at most 255 bytes) sits left, centred
  // vertically, with no margin. The context is left as it was.
  void DrawItem(ui::UiDrawItem& item);

  // Two free values for the owner: slot 0 starts at -1, slot 1 at 0. False
  // (and 0 read) for any other slot.
  bool SetValue(int slot, int32_t value);
  int32_t GetValue(int slot) const;

 protected:
  bool OnReflectDrawItem(ui::UiDrawItem& item) override;

 private:
  CGuiResources* resources_;
  int32_t values_[2] = {-1, 0};
};
