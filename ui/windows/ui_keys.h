#pragma once
// The keyboard as controls read it: the modifier keys' virtual keys, the
// function keys, and the state of Shift, Ctrl and Alt while an input
// message is handled (Win32 GetKeyState).

#include <cstdint>

namespace ui {

// clang-format off
enum : int {
  VK_SHIFT = 0x10, VK_CONTROL = 0x11, VK_MENU = 0x12,
  VK_F1 = 0x70, VK_F2, VK_F3, VK_F4, VK_F5, VK_F6, VK_F7, VK_F8, VK_F9, VK_F10, VK_F11, VK_F12,
};
// clang-format on

// Alt held, beside MK_SHIFT and MK_CONTROL (the test driver's KeyClick
// takes it).
enum : uint32_t { MK_ALT = 0x20 };

// True while `vk` (VK_SHIFT, VK_CONTROL or VK_MENU) was held with the last
// key or mouse message the windows received; false for any other key.
bool UiIsKeyDown(int vk);

// The MK_SHIFT, MK_CONTROL and MK_ALT bits of that message.
uint32_t UiKeyModifiers();

}  // namespace ui
