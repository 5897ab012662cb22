#pragma once
// Calls that code above the window layer asks of every window's life.

#include "ui/windows/ui_defs.h"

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

// Called for every CUiWindow::InvalidateRect with the window and the client
// rectangle; one hook at a time (the test driver's log of invalidations).
using UiInvalidateFn = void (*)(const CUiWindow* window, const UiRect& rect);
// Sets the hook (null: none); answers the one it replaces.
UiInvalidateFn UiSetInvalidateHook(UiInvalidateFn fn);
// Runs the hook, if any.
void UiNotifyInvalidate(const CUiWindow* window, const UiRect& rect);

}  // namespace ui
