#pragma once
// What the test programs do with a box no driver answers: the running test
// fails at once, naming the box, and the box is answered as closed (see
// ui_unanswered_hook.h). Each test program's main installs it for its run:
//   ui::CUnansweredModalHook unanswered(&ui::FailTheRunningTest);

#include <gtest/gtest.h>

#include <string>

namespace ui {

inline void FailTheRunningTest(const std::string& what) { ADD_FAILURE() << "nobody answers the " << what; }

}  // namespace ui
