#pragma once
// The rows of the two network-account forms on the layer's grid: a label
// column, a field column and the buttons' row below them.

#include "ui/windows/ui_defs.h"

namespace net_form {

constexpr int kWidth = 272;
constexpr int kLabelRight = 84;
constexpr int kFieldLeft = 88;
constexpr int kRight = kWidth - 8;
constexpr int kRowPitch = 28;
constexpr uint32_t kTab = ui::WS_VISIBLE | ui::WS_TABSTOP;

// The top of row `row` (from 0).
constexpr int RowTop(int row) { return 8 + row * kRowPitch; }

}  // namespace net_form
