#pragma once
// The host's text pool: one copy of each distinct text for the life of the
// pool, so that callers can hold and compare texts by address.

class CConstString {
 public:
  // The pooled copy of `text` (bytewise, case-sensitive): equal texts give the
  // same address for the life of the pool. Null for a null text or when
  // memory runs out. The caller must not change or free the result.
  virtual const char* Intern(const char* text) = 0;

  virtual ~CConstString() {}
};
