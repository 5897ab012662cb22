#pragma once
// How a page or pop-up shows the answer of a call to the user object
// (g_curUser): a refusal shows the reason the user object gave for it (the
// amount an account holds, what uses a record) in place of the code's
// general text, which stays where it gave none.

#include <cstdint>

namespace ui {
class CUiWindow;
}

// Code 0 shows nothing; any other code an OK box owned by `owner` (may be
// null), as ShowResultBox with the user object's last reason.
void ShowUserCallResult(ui::CUiWindow* owner, int32_t code);
