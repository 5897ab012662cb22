/*
 * Implements the root object that reads the configuration and hands out the host's services and
 * modules. Services are built on first request through GetOrCreate, while modules, the encryption
 * factory and the frame are built under module_mutex_. LoadConfig must run before modules are
 * requested, because it fills in the paths they load from. HalcorRootInstance creates the one
 * process-wide root and ends the process if no configuration can be read.
 */
#include "host/root/halcor_root_impl.h"

#include <tinyxml2.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "base/system/alloc_boundary.h"
#include "base/text/fixed_field.h"
#include "host/clock/vexo_timer_impl.h"
#include "host/frame/biz_fa_frame_impl.h"
#include "host/logs/log_factory_impl.h"
#include "host/logs/vexo_debug_report_impl.h"
#include "host/registry/const_string_impl.h"
#include "host/registry/metadata_manager_impl.h"
#include "host/registry/trans_object_factory_impl.h"
#include "host/root/halcor_module_impl.h"
#include "host/threads/lock_factory_impl.h"
#include "host/threads/thread_factory_impl.h"
#include "platform/exe_path.h"
#include "platform/message_box.h"

namespace {

// Element names in the configuration file, indexed by module key. The order must match the key
// constants, because the same index selects the path in module_paths_.
const char* const kModuleKeyNames[kHalcorModuleKeyCount] = {"dll_net_srv",   "dll_vexo_xml",    "dll_vexo_cttf",
                                                            "dll_vexo_json", "dll_vexo_zora",   "dll_rpc_client",
                                                            "dll_rpc_srv",   "dll_http_module", "dll_vexo_enc_dec"};

// Guards the three override values below, which are read and replaced as a set.
std::mutex g_lookup_mutex;
std::string g_primary_override;
std::string g_fallback_override;
bool g_lookup_overridden = false;

}  // namespace

// An out-of-range key gives an empty string, not null.
const char* HalcorModuleKeyName(int key) { return key >= 0 && key < kHalcorModuleKeyCount ? kModuleKeyNames[key] : ""; }

std::string CHalcorRootImpl::DefaultConfigPath() {
  std::string path = platform::ExecutableDir() + "halcor.xml";
  // Keeps the path to at most 511 characters; a longer one is cut.
  if (path.size() > 511) path.resize(511);
  return path;
}

const char* CHalcorRootImpl::FallbackConfigPath() { return "/etc/halcor.xml"; }

// A null primary switches the override off and brings back the default paths. A null fallback
// becomes an empty string, which LoadConfig takes as having no fallback.
void CHalcorRootImpl::SetConfigLookupForTest(const char* primary, const char* fallback) {
  std::lock_guard<std::mutex> hold(g_lookup_mutex);
  g_lookup_overridden = primary != nullptr;
  g_primary_override = primary ? primary : "";
  g_fallback_override = fallback ? fallback : "";
}

// Returns a copy made under the lock, so a later override cannot change the string in the caller's
// hands.
std::string CHalcorRootImpl::ConfigPathInUse() {
  std::lock_guard<std::mutex> hold(g_lookup_mutex);
  return g_lookup_overridden ? g_primary_override : DefaultConfigPath();
}

static std::string FallbackPathInUse() {
  std::lock_guard<std::mutex> hold(g_lookup_mutex);
  return g_lookup_overridden ? g_fallback_override : CHalcorRootImpl::FallbackConfigPath();
}

// Zeroed paths read as empty strings, so a module requested before LoadConfig counts as not
// configured.
CHalcorRootImpl::CHalcorRootImpl() { std::memset(module_paths_, 0, sizeof(module_paths_)); }

CHalcorRootImpl::~CHalcorRootImpl() { clock_.Stop(); }

// Answers false only when neither file gives a usable document. An element that is absent does not
// fail the load; the module simply has no path.
bool CHalcorRootImpl::LoadConfig(const char* path) {
  // Element texts lose leading, trailing and repeated blanks, as they always have.
  tinyxml2::XMLDocument doc(true, tinyxml2::COLLAPSE_WHITESPACE);
  // The fallback is tried when the first file is missing and also when it exists but cannot be
  // parsed.
  if (path == nullptr || doc.LoadFile(path) != tinyxml2::XML_SUCCESS) {
    std::string fallback = FallbackPathInUse();
    doc.Clear();
    if (fallback.empty() || doc.LoadFile(fallback.c_str()) != tinyxml2::XML_SUCCESS) return false;
  }
  const tinyxml2::XMLElement* root = doc.RootElement();
  if (root == nullptr) return false;
  for (int key = 0; key < kHalcorModuleKeyCount; ++key) {
    const tinyxml2::XMLElement* element = root->FirstChildElement(kModuleKeyNames[key]);
    // GetText also gives null for an element without text, so an absent element and an empty one
    // are handled alike.
    base::CopyToField(module_paths_[key], element != nullptr ? element->GetText() : nullptr);
  }
  return true;
}

// Builds a service once per slot and returns the stored pointer afterwards. Each slot has its own
// once flag, so a constructor may ask the root for another service, as the record factory does for
// the lock factory. It must not ask for its own, directly or through a chain, because call_once
// would wait on itself.
template <typename Service, typename Impl>
Service* CHalcorRootImpl::GetOrCreate(Lazy<Service>& slot) {
  // A failed creation leaves the once flag unset: the next request tries again.
  return base::AnswerOnAllocFailure<Service*>(nullptr, [&]() -> Service* {
    // Concurrent first callers wait here until the object is stored, so the load below sees it.
    std::call_once(slot.once, [&] { slot.object.store(new Impl(this)); });
    return slot.object.load();
  });
}

// Other services ask for this one while they are being built, so its own constructor must not
// depend on them.
CLockFactory* CHalcorRootImpl::GetLockFactory() { return GetOrCreate<CLockFactory, CLockFactoryImpl>(lock_factory_); }

CLogFactory* CHalcorRootImpl::GetLogFactory() { return GetOrCreate<CLogFactory, CLogFactoryImpl>(log_factory_); }

CThreadFactory* CHalcorRootImpl::GetThreadFactory() {
  return GetOrCreate<CThreadFactory, CThreadFactoryImpl>(thread_factory_);
}

CMetaDataManager* CHalcorRootImpl::GetMetaDataManager() {
  return GetOrCreate<CMetaDataManager, CMetaDataManagerImpl>(metadata_manager_);
}

CVexoTimer* CHalcorRootImpl::GetTimer() { return GetOrCreate<CVexoTimer, CVexoTimerImpl>(timer_); }

CConstString* CHalcorRootImpl::GetConstString() { return GetOrCreate<CConstString, CConstStringImpl>(const_string_); }

CTransObjectFactory* CHalcorRootImpl::GetTransObjectFactory() {
  return GetOrCreate<CTransObjectFactory, CTransObjectFactoryImpl>(trans_object_factory_);
}

CVexoDebugReport* CHalcorRootImpl::GetDebugReport() {
  return GetOrCreate<CVexoDebugReport, CVexoDebugReportImpl>(debug_report_);
}

// Checks the slot without the lock first, then again under it, so a loaded module costs later
// callers no locking. The key selects path and slot, the kind selects the exports; the two number
// the modules differently, so both are passed.
CHalcorModule* CHalcorRootImpl::GetModule(int key, int kind, const char* failure_text) {
  return base::AnswerOnAllocFailure<CHalcorModule*>(nullptr, [&]() -> CHalcorModule* {
    CHalcorModule* module = modules_[key].load();
    if (module != nullptr) return module;
    std::lock_guard<std::mutex> hold(module_mutex_);
    // Another thread may have loaded the module while this one waited for the mutex.
    module = modules_[key].load();
    if (module == nullptr) {
      module = LoadHalcorModule(this, static_cast<HalcorModuleKind>(kind), module_paths_[key], failure_text);
      // A failed load stores null again, so the next request makes a new attempt and shows the
      // message again.
      modules_[key].store(module);
    }
    return module;
  });
}

CHalcorModule* CHalcorRootImpl::GetNetSrvModule() {
  return GetModule(kDllNetSrv, kModuleNetSrv, "fail to load net server module: '%s' !");
}

CHalcorModule* CHalcorRootImpl::GetXmlModule() {
  // The kind must be kModuleXml here, as Create calls that module through a different signature.
  return GetModule(kDllVexoXml, kModuleXml, "fail to load vexo xml module: '%s' !");
}

CHalcorModule* CHalcorRootImpl::GetRpcSrvModule() {
  return GetModule(kDllRpcSrv, kModuleRpcSrv, "fail to load rpc server module: '%s' !");
}

CHalcorModule* CHalcorRootImpl::GetRpcClientModule() {
  return GetModule(kDllRpcClient, kModuleRpcClient, "fail to load rpc client module: '%s' !");
}

CHalcorModule* CHalcorRootImpl::GetHttpModule() {
  return GetModule(kDllHttpModule, kModuleHttp, "fail to load http module: '%s' !");
}

// Same double check as GetModule, but the result is the factory itself and not a wrapper around
// the library.
CVexoEncDecFactory* CHalcorRootImpl::GetEncDecFactory() {
  return base::AnswerOnAllocFailure<CVexoEncDecFactory*>(nullptr, [&]() -> CVexoEncDecFactory* {
    CVexoEncDecFactory* factory = enc_dec_factory_.load();
    if (factory != nullptr) return factory;
    std::lock_guard<std::mutex> hold(module_mutex_);
    factory = enc_dec_factory_.load();
    if (factory == nullptr) {
      // LoadEncDecFactory takes its own mutex while module_mutex_ is held; keep that order
      // wherever both are needed.
      factory = LoadEncDecFactory(this, module_paths_[kDllVexoEncDec]);
      enc_dec_factory_.store(factory);
    }
    return factory;
  });
}

CBizFAFrame* CHalcorRootImpl::GetBizFAFrame() {
  return base::AnswerOnAllocFailure<CBizFAFrame*>(nullptr, [&]() -> CBizFAFrame* {
    CBizFAFrame* frame = biz_frame_.load();
    if (frame != nullptr) return frame;
    std::lock_guard<std::mutex> hold(module_mutex_);
    // The frame's constructor runs with module_mutex_ held. That mutex is not recursive, so the
    // constructor must not request a module, the encryption factory or the frame from this root.
    if (biz_frame_.load() == nullptr) biz_frame_.store(new CBizFAFrameImpl(this));
    return biz_frame_.load();
  });
}

namespace {

std::once_flag g_root_once;
// Stays null until CreateRoot has finished, and is never deleted here.
CHalcorRootImpl* g_root = nullptr;

// Builds and configures the root before publishing it, so g_root never points at one without its
// configuration.
void CreateRoot() {
  std::unique_ptr<CHalcorRootImpl> root(new CHalcorRootImpl());
  std::string path = CHalcorRootImpl::ConfigPathInUse();
  if (!root->LoadConfig(path.c_str())) {
    // The fixed text takes 37 characters, so a default path of 511 gives 548 and fits; anything
    // longer would be cut by snprintf.
    char text[600];
    // Names the first path even if the fallback was tried and failed as well.
    std::snprintf(text, sizeof(text), "fail to load / parse halcor cfg: '%s' !", path.c_str());
    platform::ShowMessageBox(text, nullptr, platform::MB_OK | platform::MB_ICONERROR);
    // The host cannot run without a configuration, so callers never see a root whose LoadConfig
    // failed.
    std::exit(1);
  }
  g_root = root.release();
}

}  // namespace

// Gives null only if creation ran out of memory.
CHalcorRoot* HalcorRootInstance() {
  // An exception leaving CreateRoot keeps the once flag unset, so a later call tries again from
  // the start.
  base::RunOnAllocFailureQuietly([] { std::call_once(g_root_once, CreateRoot); });
  return g_root;
}
