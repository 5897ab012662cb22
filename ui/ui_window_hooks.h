#pragma once
// Calls that code above the window layer asks of every window's life.

namespace ui {

class CUiWindow;

// Called from the destructor of every window object, with its address only
// (the object is no longer whole: use it as a key, never call it).
using UiWindowGoneFn = void (*)(const CUiWindow* window);

// Adds `fn` to the calls made when a window object is destroyed; adding the
// same function again changes nothing. User-interface thread only.
void UiAddWindowGoneHook(UiWindowGoneFn fn);
// Removes `fn`; nothing when it was not added.
void UiRemoveWindowGoneHook(UiWindowGoneFn fn);

// Runs every added call for `window` (the CUiWindow destructor does).
void UiNotifyWindowGone(const CUiWindow* window);

}  // namespace ui
