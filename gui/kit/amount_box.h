#pragma once
// How a form tells the person that what they typed into an amount field is
// no amount (base/text/amount_text.h says what one is). Every form that
// takes an amount reads it through here, so all of them take the same
// amounts and say the same things about the rest.

#include <optional>
#include <string>
#include <string_view>

#include "base/text/amount_text.h"

namespace ui {
class CUiWindow;
}

// The words for `fault` (not kNone) found in `typed`, the text of the
// field labelled `field` ("金额", "初始金额"): what is wrong, naming the
// field and quoting the text (cut to a few dozen bytes), and what an amount
// looks like.
std::string AmountFaultText(const char* field, std::string_view typed, base::AmountFault fault);

// Whether `read`, what `typed` (the text of the field labelled `field`)
// reads as, may be stored: an amount, and not 0 unless `zero_ok`. When not,
// says why in an OK box owned by `owner` (may be null).
bool AcceptAmountRead(ui::CUiWindow* owner, const char* field, std::string_view typed, const base::AmountText& read,
                      bool zero_ok);

// Reads `typed`, the text of the field labelled `field`, as an amount (a
// leading minus taken when `minus_allowed`). When it is none, says why in an
// OK box owned by `owner` (may be null) and answers nothing.
std::optional<double> ReadAmountField(ui::CUiWindow* owner, const char* field, std::string_view typed,
                                      bool minus_allowed);
