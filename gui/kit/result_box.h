#pragma once
// How a dialog shows the result code of a business call.

#include <cstdint>

namespace ui {
class CUiWindow;
}

// Code 0 shows nothing. Any other code shows an OK box owned by `owner`
// (may be null) with the code's result text and an empty caption; a code
// without a text shows the box with the empty text.
void ShowResultBox(ui::CUiWindow* owner, int32_t code);

// The same, but a `reason` that is not empty (the business object's words
// for why it refused, such as CZELUser::get_extend_err_description) is
// shown in place of the code's general text.
void ShowResultBox(ui::CUiWindow* owner, int32_t code, const char* reason);
