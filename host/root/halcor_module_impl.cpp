/*
 * Loads module libraries by path, binds their version and create exports, and calls create with
 * the arguments that fit the kind of module. LoadHalcorModule wraps one library in an object that
 * unloads it when destroyed. LoadEncDecFactory instead keeps its library in one process-wide
 * record guarded by a mutex. Both report a failed load in a message box and answer null.
 */
#include "host/root/halcor_module_impl.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>

#include "base/text/fixed_field.h"
#include "host/api/halcor_root.h"
#include "host/api/vexo_xml_exports.h"
#include "platform/dynamic_library.h"
#include "platform/message_box.h"

namespace {

struct ModuleExports {
  const char* version;
  const char* create;
};

// Indexed by HalcorModuleKind, so the rows must keep the order of that enum: kModuleRpcClient is 3
// and picks the fourth row, "__rpc_client_version" and "__rpc_client_create".
const ModuleExports kExports[] = {
    {"__net_srv_version", "__net_srv_create"},         {"__vexo_xml_version", "__vexo_xml_create"},
    {"__rpc_srv_version", "__rpc_srv_create"},         {"__rpc_client_version", "__rpc_client_create"},
    {"__http_module_version", "__http_module_create"},
};

using CreateOneArg = bool (*)(CHalcorRoot*, intptr_t, void**);
using CreateTwoArgs = bool (*)(CHalcorRoot*, intptr_t, intptr_t, void**);

// The failure text is used as a format and must hold exactly one %s. Longer results are cut to 255
// characters.
void ShowLoadFailure(const char* failure_text, const char* path) {
  char text[256];
  std::snprintf(text, sizeof(text), failure_text, path);
  platform::ShowMessageBox(text, nullptr, platform::MB_OK | platform::MB_ICONERROR);
}

void CopyPath(char (&out)[256], const char* path) { base::CopyToField(out, path); }

}  // namespace

CHalcorModuleImpl::CHalcorModuleImpl(CHalcorRoot* root, HalcorModuleKind kind, const char* path)
    : kind_(kind), root_(root) {
  CopyPath(path_, path);
}

CHalcorModuleImpl::~CHalcorModuleImpl() { platform::FreeLibraryHandle(library_); }

bool CHalcorModuleImpl::Load() {
  // An empty path means the module is not configured, and the loader is not called.
  if (path_[0] == '\0') return false;
  std::string error;
  library_ = platform::LoadLibraryAbsolute(path_, &error);
  if (library_ == nullptr) return false;
  version_ = platform::FindLibrarySymbol(library_, kExports[kind_].version);
  create_ = platform::FindLibrarySymbol(library_, kExports[kind_].create);
  if (version_ != nullptr && create_ != nullptr) return true;
  platform::FreeLibraryHandle(library_);
  // Clearing the handle keeps a later Load or the destructor from freeing the same library again,
  // and a null create_ makes Create answer null.
  library_ = version_ = create_ = nullptr;
  return false;
}

// The kind decides the signature: the XML module takes only the root, the RPC client takes a and
// b, and the others take a alone. The result stays null if the export does not set it.
void* CHalcorModuleImpl::Create(intptr_t a, intptr_t b) {
  if (create_ == nullptr) return nullptr;
  void* result = nullptr;
  switch (kind_) {
    case kModuleXml: {  // called through its own type: a cast one is undefined behaviour
      CVexoXML* engine = nullptr;
      reinterpret_cast<VexoXmlCreateFn>(create_)(root_, &engine);
      result = engine;
      break;
    }
    case kModuleRpcClient: reinterpret_cast<CreateTwoArgs>(create_)(root_, a, b, &result); break;
    default: reinterpret_cast<CreateOneArg>(create_)(root_, a, &result); break;
  }
  return result;
}

CHalcorModule* LoadHalcorModule(CHalcorRoot* root, HalcorModuleKind kind, const char* path, const char* failure_text) {
  // Called inside the root's allocation boundary.
  std::unique_ptr<CHalcorModuleImpl> module(new CHalcorModuleImpl(root, kind, path));
  // Ownership passes to the caller only on success; otherwise the unique_ptr deletes the wrapper.
  if (module->Load()) return module.release();
  ShowLoadFailure(failure_text, module->GetPath());
  return nullptr;
}

namespace {

// The process-wide encryption library: kept loaded until exit.
struct EncDecLibrary {
  // Held for the whole of LoadEncDecFactory, so the path, handle and both functions always change
  // together.
  std::mutex mutex;
  void* library = nullptr;
  VexoEncDecVersionFn version = nullptr;
  VexoEncDecCreateFn create = nullptr;
  char path[256] = {0};

  ~EncDecLibrary() {
    version = nullptr;
    create = nullptr;
    platform::FreeLibraryHandle(library);
  }
};

// A function-local static is built on first use, and the language makes that first use
// thread-safe.
EncDecLibrary& TheEncDecLibrary() {
  static EncDecLibrary library;
  return library;
}

}  // namespace

CVexoEncDecFactory* LoadEncDecFactory(CHalcorRoot* root, const char* path) {
  EncDecLibrary& lib = TheEncDecLibrary();
  std::lock_guard<std::mutex> hold(lib.mutex);
  // A library once loaded stays loaded: objects of an earlier factory may
  // still be alive, so a new attempt with the same path reuses it, and one
  // with another path loads beside it (the old handle is kept on purpose).
  bool same_path = lib.library != nullptr && path != nullptr && std::strcmp(lib.path, path) == 0;
  if (!same_path) {
    CopyPath(lib.path, path);
    // The old functions must go with the old handle, or the test for a null create below would
    // skip the lookup and call into the earlier library.
    lib.library = nullptr;
    lib.version = nullptr;
    lib.create = nullptr;
    std::string error;
    if (lib.path[0] != '\0') lib.library = platform::LoadLibraryAbsolute(lib.path, &error);
  }
  // Also reached with the same path when an earlier lookup found no create function; the symbols
  // are then looked up again without loading the library twice.
  if (lib.library != nullptr && lib.create == nullptr) {
    lib.version =
        reinterpret_cast<VexoEncDecVersionFn>(platform::FindLibrarySymbol(lib.library, "__vexo_enc_dec_version"));
    lib.create =
        reinterpret_cast<VexoEncDecCreateFn>(platform::FindLibrarySymbol(lib.library, "__vexo_enc_dec_create"));
  }
  // Covers three cases with one message: no path, a library that did not load, and a missing
  // export.
  if (lib.version == nullptr || lib.create == nullptr) {
    ShowLoadFailure("fail to load vexo enc_dec module: '%s' !", lib.path);
    return nullptr;
  }
  CVexoEncDecFactory* factory = nullptr;
  lib.create(root, "CVexoEncDecFactoryInterface", &factory);
  // Null without a message box if the library loaded but its create function set no factory.
  return factory;
}
