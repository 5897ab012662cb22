/*
 * Loads the module host library, binds its two exports and makes root objects through one of them.
 * One static binding serves the process: ProcessHalcorRoot loads it on first use, and a mutex
 * covers both that and the reading of the failure text. A failed load leaves the binding unloaded,
 * so the next call tries again.
 */
#include "biz_fa_src/system/halcor_lib.h"

#include <cerrno>
#include <cstdio>
#include <mutex>
#include <string>

#include "base/text/fixed_field.h"
#include "platform/dynamic_library.h"
#include "platform/message_box.h"

const char kHalcorLibraryFile[] = "halcor 0.00.dll";

namespace {

// Released when the process ends.
struct ProcessBinding {
  CHalcorLib lib;
  ~ProcessBinding() { lib.Unload(); }
};

}  // namespace

bool CHalcorLib::Load(const char* library_path) {
  Unload();
  base::CopyToField(path, library_path != nullptr ? library_path : "");
  // Cleared first, so that the code reported below cannot be left over from an earlier call.
  errno = 0;
  std::string error;
  module = platform::LoadLibraryAbsolute(path, &error);
  if (module == nullptr) {
    const int code = errno;
    char text[512];
    std::snprintf(text, sizeof(text), "faile to load '%s', error code = %d", path, code);
    failure = text;
    platform::ShowMessageBox(text, "", 0);
    return false;
  }
  failure.clear();
  version = reinterpret_cast<HalcorVersionFn>(platform::FindLibrarySymbol(module, "__halcor_version"));
  create = reinterpret_cast<HalcorCreateFn>(platform::FindLibrarySymbol(module, "__halcor_create"));
  return true;
}

void CHalcorLib::Unload() {
  // Both pointers lead into the library, so they are forgotten before it is released. With module
  // null the rest does nothing, which lets Unload be called repeatedly.
  version = nullptr;
  create = nullptr;
  if (module != nullptr) platform::FreeLibraryHandle(module);
  module = nullptr;
}

namespace {

ProcessBinding& Binding() {
  static ProcessBinding binding;
  return binding;
}

std::mutex& BindingMutex() {
  static std::mutex mutex;
  return mutex;
}

}  // namespace

CHalcorRoot* ProcessHalcorRoot() {
  ProcessBinding& binding = Binding();
  std::lock_guard<std::mutex> hold(BindingMutex());
  if (!binding.lib.IsLoaded() && !binding.lib.Load(kHalcorLibraryFile)) return nullptr;
  CHalcorRoot* root = nullptr;
  // Load succeeds even when an export is absent, so create is checked here; in that case the
  // failure text stays empty.
  if (binding.lib.create == nullptr || !binding.lib.create(&root)) return nullptr;
  return root;
}

std::string ProcessHalcorFailure() {
  std::lock_guard<std::mutex> hold(BindingMutex());
  return Binding().lib.failure;
}
