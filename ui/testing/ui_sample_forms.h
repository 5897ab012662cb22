#pragma once
// Forms the window layer's tests build: a sample dialog with an edit, a
// multi-line edit, a check box, two radio groups and three buttons, and a
// small inner dialog with OK and Cancel.

namespace ui {

constexpr int kSampleForm = 9001;
constexpr int kInnerForm = 9002;

// Adds both forms to the catalogue (again, when called again).
void AddSampleForms();

}  // namespace ui
