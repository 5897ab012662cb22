#pragma once
// What the bill-book dialogs share: the new book's record as the form
// gives it, and moving the logged-in user to another bill book.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "md/accounting_dto.h"

class CZELUser;

namespace ui {
class CUiWindow;
}

// What a new book keeps of its name and comment, in bytes (the form's
// limits, short of the record's room).
inline constexpr size_t kBillBookNameBytes = 30;
inline constexpr size_t kBillBookCommentBytes = 62;

// A zeroed record with `name` cut to kBillBookNameBytes and `comment` to
// kBillBookCommentBytes, each on a whole GBK character.
BillBook NewBillBookRecord(std::string_view name, std::string_view comment);

// Closes the open bill book (when one is open) and opens `name`. The first
// step that fails shows its result text in a box owned by `owner` (may be
// null) and its code is answered; the steps done before are not undone.
// Only after a successful open is `name` stored as the book opened last
// in the user's settings, which are then saved. 0 on success.
int32_t SwitchToBillBook(CZELUser& user, ui::CUiWindow* owner, const char* name);
