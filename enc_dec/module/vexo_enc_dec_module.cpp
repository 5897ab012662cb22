// The two exports of "vexo_enc_dec.dll". The module host binds both and
// calls the create function with its root; nothing else of the plug-in is
// visible (module/vexo_enc_dec.map).

#include <atomic>
#include <new>
#include <string>

#include "enc_dec/enc_dec_setting.h"
#include "enc_dec/vexo_enc_dec_factory.h"
#include "host/api/vexo_enc_dec.h"

namespace {

// The host of the first create call that passed one; never reset.
std::atomic<void*> g_host{nullptr};

void KeepFirstHost(void* host) {
  void* none = nullptr;
  if (host != nullptr) g_host.compare_exchange_strong(none, host);
}

// A new factory with the kept host and the parameters of the setting file
// beside the plug-in; null when memory runs out.
CVexoEncDecFactory* NewFactory() {
  try {
    const enc_dec::EncDecSetting setting = enc_dec::ReadEncDecSetting(enc_dec::SettingPathBesideModule().c_str());
    CVexoEncDecFactoryImpl* factory = new (std::nothrow) CVexoEncDecFactoryImpl(g_host.load());
    if (factory != nullptr && !factory->Init(setting)) {
      factory->Release();
      factory = nullptr;
    }
    return factory;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

}  // namespace

extern "C" {

// Stores the plug-in's version text; always true.
bool __vexo_enc_dec_version(const char** text) {
  *text = "this is vexo enc_dec dll, version = 0.00";
  return true;
}

// Keeps `host` when no host is kept yet and stores a new factory in
// *factory (null when none could be made); `interface_name` is not read.
// Always true: the out value tells the caller.
bool __vexo_enc_dec_create(void* host, const char* /*interface_name*/, CVexoEncDecFactory** factory) {
  KeepFirstHost(host);
  *factory = NewFactory();
  return true;
}
}
