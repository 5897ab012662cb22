#pragma once
// A small interface base whose hooks answer "not handled" until a derived
// class overrides them. Objects end through Release.

#include <cstdint>

class CInterfaceStub {
 public:
  CInterfaceStub() = default;
  CInterfaceStub(const CInterfaceStub&) = delete;
  CInterfaceStub& operator=(const CInterfaceStub&) = delete;

  // Deletes the object.
  virtual void Release() { delete this; }
  // Hooks: false, 0 and false here.
  virtual bool OnCheck(intptr_t /*value*/) { return false; }
  virtual intptr_t OnQuery(intptr_t /*value*/) { return 0; }
  virtual bool OnCall(intptr_t /*a*/, intptr_t /*b*/, intptr_t /*c*/) { return false; }

 protected:
  virtual ~CInterfaceStub() = default;
};
