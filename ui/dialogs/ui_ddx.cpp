/*
 * Moves one value between a dialog item and a member in the direction the mode gives. In bind mode
 * Item answers null, so only Bind does anything, and a missing item likewise leaves the value
 * alone.
 */
#include "ui/dialogs/ui_ddx.h"

#include <charconv>
#include <cstring>

#include "ui/controls/ui_button.h"
#include "ui/dialogs/ui_dialog.h"
#include "ui/windows/ui_text.h"

namespace ui {

CUiWindow* CUiDdx::Item(int id) const { return mode_ == Mode::kBind ? nullptr : dialog_.GetDlgItem(id); }

void CUiDdx::Bind(int id, CUiWindow& member) {
  if (mode_ == Mode::kBind) dialog_.bound_[id] = &member;
}

void CUiDdx::Text(int id, std::string& value) {
  CUiWindow* item = Item(id);
  if (item == nullptr) return;
  if (mode_ == Mode::kSave)
    value = item->GetWindowText();
  else
    item->SetWindowText(value.c_str());
}

void CUiDdx::Text(int id, char* value, size_t cap) {
  CUiWindow* item = Item(id);
  if (item == nullptr || value == nullptr) return;
  if (mode_ == Mode::kSave) {
    item->GetWindowText(value, cap);
  } else {
    // The array may be full with no terminator, so the length is bounded by `cap` before the copy.
    std::string text(value, strnlen(value, cap));
    item->SetWindowText(text.c_str());
  }
}

void CUiDdx::Int(int id, int& value) {
  CUiWindow* item = Item(id);
  if (item == nullptr) return;
  if (mode_ == Mode::kSave) {
    std::string text = item->GetWindowText();
    int parsed = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    // Parsing stops at the first character that is no digit, so "12ab" saves 12, while "ab", " 5"
    // and a number too large for int save 0.
    value = ec == std::errc() ? parsed : 0;
  } else {
    char buffer[16];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof(buffer) - 1, value);
    *end = '\0';
    item->SetWindowText(buffer);
  }
}

void CUiDdx::Check(int id, int& value) {
  auto* button = dynamic_cast<CUiButton*>(Item(id));
  if (button == nullptr) return;
  if (mode_ == Mode::kSave)
    value = button->GetCheck();
  else
    button->SetCheck(value);
}

}  // namespace ui
