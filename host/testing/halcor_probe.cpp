// Loads "halcor 0.00.dll" from the program's own folder by absolute path,
// as the client does, and asks it twice for the root.
#include <cstdio>
#include <string>

#include "host/api/halcor_exports.h"
#include "platform/dynamic_library.h"

int main() {
  std::string error;
  void* module = platform::LoadLibraryAbsolute("halcor 0.00.dll", &error);
  if (module == nullptr) {
    std::printf("faile to load 'halcor 0.00.dll': %s\n", error.c_str());
    return 2;
  }
  auto version = reinterpret_cast<HalcorVersionFn>(platform::FindLibrarySymbol(module, "__halcor_version"));
  auto create = reinterpret_cast<HalcorCreateFn>(platform::FindLibrarySymbol(module, "__halcor_create"));
  if (version == nullptr || create == nullptr) return 3;
  const char* text = nullptr;
  version(&text);
  CHalcorRoot* first = nullptr;
  CHalcorRoot* second = nullptr;
  bool ok1 = create(&first);
  bool ok2 = create(&second);
  std::printf("version %s\n", text ? text : "");
  std::printf("%s %s\n", ok1 && ok2 ? "created" : "failed", first != nullptr && first == second ? "same" : "different");
  std::printf("lock factory %s\n", first && first->GetLockFactory() == second->GetLockFactory() ? "cached" : "missing");
  return 0;
}
