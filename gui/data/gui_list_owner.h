#pragma once

#include <cstdint>

// A list window as the data dispatcher sees it. Bill lists and list layouts
// are subscribed with the list as their listener owner; the dispatcher reads
// the list's type from it to pick which bills and which layout to fill in.
class IGuiListOwner {
 public:
  virtual ~IGuiListOwner() = default;
  virtual int32_t GetListType() const = 0;
};
