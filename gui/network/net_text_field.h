#pragma once
// Reading a typed name or password into the fixed field it travels in: the
// text goes in whole or not at all, so what the user typed is never cut
// into another credential without a word.

#include <cstddef>

namespace ui {
class CUiWindow;
}  // namespace ui

// Copies the text of child `id` of `dialog` into `field` (`room` bytes,
// terminator included) and answers true. A text longer than room - 1 bytes
// leaves `field` alone, shows "<what>不能超过<room - 1>个字符" and answers
// false. The read copy is cleared after use.
bool ReadWholeText(ui::CUiWindow& dialog, int id, const char* what, char* field, size_t room);
