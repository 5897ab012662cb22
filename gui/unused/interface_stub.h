#pragma once
// A small interface base whose hooks answer "not handled" until a derived
// class overrides them, and the one derived class, which gives the same four
// operations their same answers. Objects end through Release.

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

class CInterfaceStubEx : public CInterfaceStub {
 public:
  CInterfaceStubEx() = default;

  void Release() override { delete this; }
  bool OnCheck(intptr_t /*value*/) override { return false; }
  intptr_t OnQuery(intptr_t /*value*/) override { return 0; }
  bool OnCall(intptr_t /*a*/, intptr_t /*b*/, intptr_t /*c*/) override { return false; }

 protected:
  ~CInterfaceStubEx() override = default;
};
