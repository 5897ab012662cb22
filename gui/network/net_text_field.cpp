/*
 * Copies a control's text into a fixed buffer whole or not at all, wiping the temporary copy
 * before any warning box opens.
 */
#include "gui/network/net_text_field.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "gui/network/net_secret.h"
#include "platform/message_box.h"
#include "ui/windows/ui_modal_hook.h"
#include "ui/windows/ui_window.h"

bool ReadWholeText(ui::CUiWindow& dialog, int id, const char* what, char* field, size_t room) {
  std::string text = dialog.GetDlgItem(id)->GetWindowText();
  // The terminator needs a byte: with room 32, a text of 31 bytes fits and one of 32 does not.
  const bool fits = room > 0 && text.size() < room;
  if (fits) std::memcpy(field, text.c_str(), text.size() + 1);
  WipeSecret(text.data(), text.size());
  if (fits) return true;
  char word[96];
  std::snprintf(word, sizeof word, "%s不能超过%zu个字符", what, room > 0 ? room - 1 : 0);
  ui::UiMessageBox(&dialog, word, "", platform::MB_OK | platform::MB_ICONWARNING);
  return false;
}
