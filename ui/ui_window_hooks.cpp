#include "ui/ui_window_hooks.h"

#include <algorithm>
#include <vector>

namespace ui {
namespace {

std::vector<UiWindowGoneFn>& GoneHooks() {
  // Never freed: windows destroyed during process exit still read it.
  static auto* hooks = new std::vector<UiWindowGoneFn>();
  return *hooks;
}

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

}  // namespace ui
