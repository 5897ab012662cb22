#pragma once
// Opening a document or web page of the program for the user with the
// desktop's default program.

#include <string>

namespace ui {
class CUiWindow;
}

// Makes `target` absolute against the working folder (the program folder)
// unless it is a web address ("scheme://..."); an empty target stays empty.
std::string DocumentTarget(const std::string& target);

// Hands `target` to the desktop's opener. When no opener could be started
// an OK box owned by `owner` (may be null) says so and names the target, so
// the user can open it by hand; for an empty target, a link whose address
// is not set, the box says that instead. Answers whether the opener was
// started.
bool OpenForUser(ui::CUiWindow* owner, const std::string& target);
