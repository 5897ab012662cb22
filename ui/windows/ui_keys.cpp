/*
 * Keeps one word of modifier bits: NoteKeyModifiers replaces it whole, and both readers answer
 * from it, so they tell the state as of the last note rather than the keyboard's present one.
 */
#include "ui/windows/ui_keys.h"

#include "ui/windows/ui_defs.h"
#include "ui/windows/ui_internal.h"

namespace ui {
namespace {
uint32_t g_modifiers = 0;  // user-interface thread only
}  // namespace

void NoteKeyModifiers(uint32_t mk_flags) { g_modifiers = mk_flags & (MK_SHIFT | MK_CONTROL | MK_ALT); }

uint32_t UiKeyModifiers() { return g_modifiers; }

bool UiIsKeyDown(int vk) {
  switch (vk) {
    case VK_SHIFT: return (g_modifiers & MK_SHIFT) != 0;
    case VK_CONTROL: return (g_modifiers & MK_CONTROL) != 0;
    case VK_MENU: return (g_modifiers & MK_ALT) != 0;
    default: return false;
  }
}

}  // namespace ui
