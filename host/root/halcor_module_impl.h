#pragma once
// Loading of module libraries named by the host configuration, and the
// wrappers that call their create functions.

#include <string>

#include "host/api/halcor_module.h"
#include "host/api/vexo_enc_dec.h"

// The five modules reached through a wrapper, with their export names and
// the arguments their create functions take.
enum HalcorModuleKind { kModuleNetSrv, kModuleXml, kModuleRpcSrv, kModuleRpcClient, kModuleHttp };

class CHalcorModuleImpl : public CHalcorModule {
 public:
  CHalcorModuleImpl(CHalcorRoot* root, HalcorModuleKind kind, const char* path);
  ~CHalcorModuleImpl() override;
  CHalcorModuleImpl(const CHalcorModuleImpl&) = delete;
  CHalcorModuleImpl& operator=(const CHalcorModuleImpl&) = delete;

  // Loads the library and binds both exports; false (nothing kept loaded)
  // when the library is missing or lacks an export.
  bool Load();

  const char* GetPath() override { return path_; }
  void* Create(intptr_t a = 0, intptr_t b = 0) override;
  CHalcorRoot* GetRoot() override { return root_; }

 private:
  void* library_ = nullptr;
  void* version_ = nullptr;
  void* create_ = nullptr;
  char path_[256];
  HalcorModuleKind kind_;
  CHalcorRoot* root_;
};

// Loads the module of `kind` from `path`; on failure shows `failure_text`
// (a format with one %s for the path) in a message box and answers null.
// Running out of memory throws std::bad_alloc for the root's boundary.
CHalcorModule* LoadHalcorModule(CHalcorRoot* root, HalcorModuleKind kind, const char* path, const char* failure_text);

// Loads the encryption library from `path` (again on every call until a
// factory is made) and asks it for a factory; shows "fail to load vexo
// enc_dec module: '%s' !" and answers null when it cannot be loaded. The
// library stays loaded until the process exits.
CVexoEncDecFactory* LoadEncDecFactory(CHalcorRoot* root, const char* path);
