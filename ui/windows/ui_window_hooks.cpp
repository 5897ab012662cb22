#include "ui/windows/ui_window_hooks.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace ui {
namespace {

std::vector<UiWindowGoneFn>& GoneHooks() {
  // Never freed: windows destroyed during process exit still read it.
  static auto* hooks = new std::vector<UiWindowGoneFn>();
  return *hooks;
}

UiInvalidateFn invalidate_hook = nullptr;

}  // namespace

void UiAddWindowGoneHook(UiWindowGoneFn fn) {
  auto& hooks = GoneHooks();
  if (fn != nullptr && std::find(hooks.begin(), hooks.end(), fn) == hooks.end()) hooks.push_back(fn);
}

void UiRemoveWindowGoneHook(UiWindowGoneFn fn) { std::erase(GoneHooks(), fn); }

void UiNotifyWindowGone(const CUiWindow* window) {
  // A copy: a hook may remove itself.
  std::vector<UiWindowGoneFn> hooks = GoneHooks();
  for (UiWindowGoneFn fn : hooks) fn(window);
}

UiInvalidateFn UiSetInvalidateHook(UiInvalidateFn fn) { return std::exchange(invalidate_hook, fn); }

void UiNotifyInvalidate(const CUiWindow* window, const UiRect& rect) {
  if (invalidate_hook != nullptr) invalidate_hook(window, rect);
}

}  // namespace ui
