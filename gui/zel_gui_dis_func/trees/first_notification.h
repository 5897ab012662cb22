#pragma once
// When a picker takes its default item (the first one) instead of keeping
// the user's pick.

#include "biz_fa_src/pool/gui_data_pool_key.h"

// True at a listener's first notification (the pool counts a call before
// making it, so the first one sees 1; a fresh record read directly, 0), and
// when the control had nothing to pick from before this refill and nothing
// was picked: a fetch may have delivered an empty list, so the data can
// first arrive at a later batch end. A pick made after the first
// notification is never thrown away for the default.
inline bool TakesDefault(const GuiDataListener* listener, bool had_items, bool had_pick) {
  return listener->notifications <= 1 || (!had_items && !had_pick);
}
