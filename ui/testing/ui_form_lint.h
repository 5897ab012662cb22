#pragma once
// Checks catalogued forms as they come out on the screen: no visible control
// outside the client area (or, in a dialog whose own scroll bars show,
// outside the content they reach), no visible siblings overlapping (except items of
// one declared stack, and a group box around its contents), no caption wider
// than its control, no choice of a drop-down list wider than its closed box,
// and a tab order that is the declaration order.

#include <string>
#include <vector>

namespace ui {

class CUiDialog;

class UiFormLint {
 public:
  // Builds form `form_id` at `width` x `height` (0: its own size) and answers
  // one line per fault. Smaller than its own size, controls may leave the
  // client area (the dialog's own layout decides that): only the other rules
  // are checked.
  static std::vector<std::string> Check(int form_id, int width = 0, int height = 0);
  // Resizes the live `dialog` to `width` x `height` (its own layout moves
  // its controls) and checks every rule, the client area included, at that
  // size. For dialogs that lay themselves out: run it at their minimum size.
  static std::vector<std::string> CheckLive(CUiDialog& dialog, int width, int height);
  // Every catalogued form at its size and 16 pixels smaller each way.
  static std::vector<std::string> CheckCatalog();
};

}  // namespace ui
