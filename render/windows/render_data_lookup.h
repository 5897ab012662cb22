#pragma once
// Name order and name lookup over the lists of a render data page: every
// list is sorted in ascending byte order of its entries' names, and a
// lookup is a binary search for the name cut to 31 bytes.

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace render {

template <class T>
void SortByName(std::vector<T>* list) {
  std::stable_sort(list->begin(), list->end(), [](const T& a, const T& b) { return std::strcmp(a.name, b.name) < 0; });
}

// The first entry of sorted `list` named `name` (cut to 31 bytes), or null.
template <class T>
T* FindByName(std::vector<T>& list, const char* name) {
  const std::string key(name, strnlen(name, 31));
  auto found = std::lower_bound(list.begin(), list.end(), key, [](const T& entry, const std::string& k) {
    return std::strcmp(entry.name, k.c_str()) < 0;
  });
  return found != list.end() && key == found->name ? &*found : nullptr;
}

}  // namespace render
