#pragma once
// A date-time picker. It holds a moment and shows it in the local standard
// time (the zone's standard bias, never daylight saving, as the stored times
// use it) after a picture of Win32 letters. The user types a date and time
// as it is shown, over the whole field or a part of it, or steps the field
// the cursor is in with the arrow keys (ui_typed_date_time_edit.h). Keys
// typed past the picture's last field and a day that does not exist change
// nothing; a note below the field (and its tool tip, while the note shows)
// names them. Changes by the user reach the parent as DTN_DATETIMECHANGE;
// SetTime and SetFormat tell nobody. The window text is the shown text.

#include <cstdint>

#include "ui/windows/ui_window.h"

namespace ui {

enum : int { DTN_DATETIMECHANGE = -759 };

class CUiDateTime : public CUiWindow {
 public:
  // Starts at the current time, shown as "yyy/M/d".
  bool CreateFromItem(CUiWindow* parent, const UiFormItem& item) override;
  // Shows the time after `picture`: "yyy" (or longer) the 4-digit year, "yy"
  // two digits, M to MMMM, d to dddd, H, HH, h, hh, m, mm, s, ss, t and tt
  // (AM/PM); 'quoted' text and every other character are shown as they are,
  // so "HH:00" shows whole hours. False without a widget.
  bool SetFormat(const char* picture);
  // Sets the moment, `seconds` since 1970-01-01 00:00:00 UTC. False without
  // a widget or outside the picker's range: local standard times from
  // 1901-12-14 00:00:00 to 2038-01-18 23:59:59, the whole days a 32-bit time
  // field holds. The user cannot pick past either end either. The moment
  // held already leaves the field (and a typing under way) as it is.
  bool SetTime(int64_t seconds);
  // The moment held (the fields the picture hides included); false without a widget.
  bool GetTime(int64_t* seconds) const;
  // The narrowest width that shows every moment of the picture whole,
  // frame and button included; 0 without a widget.
  int GetWholeWidth() const;
};

// The picker's moment as a time value: as it is when `raw`, else shifted to
// local wall-clock seconds (the moment minus the time-zone bias), the form
// the records store. 0 without a widget or when the value does not fit 32
// bits (a raw moment past 2038-01-19 03:14:07 UTC).
int32_t DateCtrlToTime(const CUiDateTime& ctrl, bool raw);

}  // namespace ui
