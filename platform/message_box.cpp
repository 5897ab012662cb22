/*
 * Passes each box to the hook held in an atomic pointer, or prints it and works the answer out of
 * the type bits alone.
 */
#include "platform/message_box.h"

#include <atomic>
#include <cstdio>

namespace platform {
namespace {
std::atomic<MessageBoxHook> g_hook{nullptr};
}

int DefaultAnswer(uint32_t type) {
  uint32_t buttons = type & 0xF;
  // MB_YESNOCANCEL | MB_DEFBUTTON3 is 0x203: the low digit gives buttons 3, the third digit gives
  // def 2, so the answer is IDCANCEL.
  uint32_t def = (type >> 8) & 0xF;  // 0 first button, 1 second, 2 third
  switch (buttons) {
    case MB_OKCANCEL: return def == 1 ? IDCANCEL : IDOK;
    case MB_YESNO: return def == 1 ? IDNO : IDYES;
    case MB_YESNOCANCEL: return def == 1 ? IDNO : def == 2 ? IDCANCEL : IDYES;
    // MB_OK and any button set not listed above answer IDOK.
    default: return IDOK;
  }
}

int StderrMessageBox(const char* text, const char* caption, uint32_t type) {
  if (caption != nullptr && caption[0] != '\0')
    std::fprintf(stderr, "%s: %s\n", caption, text ? text : "");
  else
    std::fprintf(stderr, "%s\n", text ? text : "");
  std::fflush(stderr);
  return DefaultAnswer(type);
}

int ShowMessageBox(const char* text, const char* caption, uint32_t type) {
  MessageBoxHook hook = g_hook.load();
  return hook ? hook(text, caption, type) : StderrMessageBox(text, caption, type);
}

MessageBoxHook SetMessageBoxHook(MessageBoxHook hook) { return g_hook.exchange(hook); }

}  // namespace platform
