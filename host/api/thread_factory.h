#pragma once
// Starts the named threads of the host and the client and keeps a record of
// each: created, started, ended. Every thread procedure reports its start and
// its end.

#include <cstdint>

#include "platform/thread.h"

class CHalcorRoot;

// A thread procedure: one pointer-sized argument, an exit code (0 here).
using ThreadProc = uint32_t (*)(intptr_t arg);

// The thread object CreateThread hands out: owned by the factory and valid
// for the rest of the process, so owners may wait on it at any time.
using CThreadObject = platform::Thread;

class CThreadFactory {
 public:
  // Starts `proc(arg)` at once and registers it under `name` (cut to 63
  // characters) before the thread can report its start. Null on failure.
  // An exception that leaves `proc` ends that thread only: its end is
  // reported to the factory and the process goes on.
  virtual CThreadObject* CreateThread(const char* name, ThreadProc proc, intptr_t arg) = 0;
  // Registers the calling thread under `name`; always true. An id already
  // registered keeps its start and end stamps and gets the new name and
  // creation time.
  virtual bool RegisterCurrentThread(const char* name) = 0;
  // Copies the registered name (at most 63 characters and a NUL) into out;
  // false, with out untouched, when `id` is not registered.
  virtual bool GetThreadName(uint32_t id, char out[64]) = 0;
  virtual bool IsThreadRegistered(uint32_t id) = 0;
  // Writes the thread report; false when the file cannot be created.
  virtual bool ShowReport(const char* file, uint8_t list_unknown, uint8_t open) = 0;
  virtual CHalcorRoot* GetRoot() = 0;
  // Stamp the start or end of a registered thread; false when not registered.
  virtual bool ThreadStarted(uint32_t id) = 0;
  virtual bool ThreadExited(uint32_t id) = 0;

  virtual ~CThreadFactory() {}
};
