#pragma once
// What the bill forms (the entry page and the bill pop-up) tell the person
// when the user object did not store a bill they sent.

#include <cstdint>

struct BillRecord;

namespace ui {
class CUiWindow;
}

// Shows the answer `result` of add_bill_record (`added`) or
// update_bill_record for bill `sent` in a box owned by `owner`: nothing for
// 0, nor for an add whose refusal the user object told in a box of its own;
// for a category of the other kind than the amount, a box that names the
// category and the kind it is not of; else the user object's reason for
// the refusal when it gave one (a bill changed since it was shown, a
// project of another bill book), or the result's text.
void ShowBillChangeResult(ui::CUiWindow* owner, int32_t result, const BillRecord& sent, bool added);
