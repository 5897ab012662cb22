#pragma once
// Storage for drawing objects the caches hand out: each lives until the
// process ends and is never freed, so a control may keep what it was given.
// The store itself is never destroyed, so the objects stay reachable.

#include <deque>
#include <utility>

namespace render {

// A new `T` made of `args`, kept for the life of the process.
template <class T, class... Args>
T* KeepForever(Args&&... args) {
  static auto* store = new std::deque<T>();
  return &store->emplace_back(std::forward<Args>(args)...);
}

}  // namespace render
