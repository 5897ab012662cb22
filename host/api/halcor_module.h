#pragma once
// A loaded module library, through which callers create module objects.
// The root owns every wrapper it hands out; callers never free one.

#include <cstdint>

class CHalcorRoot;

class CHalcorModule {
 public:
  // The library path from the configuration (at most 255 characters).
  virtual const char* GetPath() = 0;
  // Calls the library's create function with the root, the arguments the
  // module takes (`a`, and `b` for the RPC client; the XML engine takes
  // none: an owner name given as `a` is not passed on) and a result pointer
  // set to null first. Answers what the function stored there, or null.
  // What it makes is released through its own operations, never by the host.
  virtual void* Create(intptr_t a = 0, intptr_t b = 0) = 0;
  // The root passed to every create call.
  virtual CHalcorRoot* GetRoot() = 0;

  virtual ~CHalcorModule() {}
};
