/*
 * Keeps list callbacks in maps keyed by name, one map for each callback type. The public functions
 * only pick the type, and shared templates do the storing and finding. The three function types
 * must differ, since two identical ones would share a map and overwrite each other's names.
 */
#include "gui/data/list_callback_registry.h"

#include <map>
#include <string>

namespace gui_data {
namespace {

template <class Fn>
std::map<std::string, Fn>& Registry() {
  // Built on first use, so a registration made during another file's static initialisation already
  // finds a working map.
  static std::map<std::string, Fn> registry;
  return registry;
}

template <class Fn>
void Register(const char* name, Fn fn) {
  if (name == nullptr) return;
  if (fn == nullptr) {
    Registry<Fn>().erase(name);
  } else {
    Registry<Fn>()[name] = fn;
  }
}

template <class Fn>
Fn Find(const char* name) {
  if (name == nullptr || name[0] == '\0') return nullptr;
  const auto& registry = Registry<Fn>();
  const auto found = registry.find(name);
  return found != registry.end() ? found->second : nullptr;
}

}  // namespace

void RegisterListPopTip(const char* name, ListPopTipFn fn) { Register(name, fn); }
void RegisterListDispInfo(const char* name, ListDispInfoFn fn) { Register(name, fn); }
void RegisterListColumnClick(const char* name, ListColumnClickFn fn) { Register(name, fn); }

ListPopTipFn FindListPopTip(const char* name) { return Find<ListPopTipFn>(name); }
ListDispInfoFn FindListDispInfo(const char* name) { return Find<ListDispInfoFn>(name); }
ListColumnClickFn FindListColumnClick(const char* name) { return Find<ListColumnClickFn>(name); }

void ClearListCallbacks() {
  Registry<ListPopTipFn>().clear();
  Registry<ListDispInfoFn>().clear();
  Registry<ListColumnClickFn>().clear();
}

}  // namespace gui_data
