#pragma once
// The text pool: owned copies in a set ordered bytewise, under the service
// lock "CConstString".

#include <cstring>
#include <set>

#include "host/api/const_string.h"
#include "host/api/service_lock.h"

class CHalcorRoot;

class CConstStringImpl : public CConstString {
 public:
  explicit CConstStringImpl(CHalcorRoot* root);
  // Frees every pooled copy: addresses handed out become invalid.
  ~CConstStringImpl() override;
  CConstStringImpl(const CConstStringImpl&) = delete;
  CConstStringImpl& operator=(const CConstStringImpl&) = delete;

  const char* Intern(const char* text) override;
  // Number of pooled texts.
  size_t GetCount();

 private:
  struct Bytewise {
    bool operator()(const char* a, const char* b) const { return std::strcmp(a, b) < 0; }
  };

  CServiceLock lock_;
  std::set<const char*, Bytewise> pool_;
  CHalcorRoot* root_;
};
