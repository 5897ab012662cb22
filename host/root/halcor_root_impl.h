#pragma once
// The module host's root: reads "halcor.xml" from the executable's folder,
// creates each service on its first request and keeps it for the life of
// the process, and runs the clock.

#include <atomic>
#include <mutex>

#include "host/api/halcor_root.h"
#include "host/clock/host_clock.h"

// The nine configuration keys, in the order their paths are kept.
enum HalcorModuleKey {
  kDllNetSrv,
  kDllVexoXml,
  kDllVexoCttf,
  kDllVexoJson,
  kDllVexoZora,
  kDllRpcClient,
  kDllRpcSrv,
  kDllHttpModule,
  kDllVexoEncDec,
  kHalcorModuleKeyCount
};

// Element name of a configuration key ("dll_net_srv" ...).
const char* HalcorModuleKeyName(int key);

class CHalcorRootImpl : public CHalcorRoot {
 public:
  CHalcorRootImpl();
  ~CHalcorRootImpl() override;

  CHalcorModule* GetNetSrvModule() override;
  CBizFAFrame* GetBizFAFrame() override;
  CHalcorModule* GetXmlModule() override;
  CHalcorModule* GetCttfModule() override { return nullptr; }
  CHalcorModule* GetJsonModule() override { return nullptr; }
  CHalcorModule* GetZoraModule() override { return nullptr; }
  CHalcorModule* GetRpcSrvModule() override;
  CHalcorModule* GetRpcClientModule() override;
  CHalcorModule* GetHttpModule() override;
  CLockFactory* GetLockFactory() override;
  CThreadFactory* GetThreadFactory() override;
  CConstString* GetConstString() override;
  CLogFactory* GetLogFactory() override;
  CVexoEncDecFactory* GetEncDecFactory() override;
  CMetaDataManager* GetMetaDataManager() override;
  CVexoDebugReport* GetDebugReport() override;
  CVexoTimer* GetTimer() override;
  CTransObjectFactory* GetTransObjectFactory() override;
  const std::atomic<int32_t>* GetNowTime() override { return clock_.GetNowTime(); }
  const std::atomic<const HostTm*>* GetNowTm() override { return clock_.GetNowTm(); }
  const std::atomic<const HostTm*>* GetNowTm2() override { return clock_.GetNowTm2(); }
  const std::atomic<const char*>* GetNowText(int format_id, uint8_t set) override {
    return clock_.GetNowText(format_id, set);
  }

  // Reads the configuration at `path`, or at the machine-wide fallback when
  // that fails. False when neither parses or the document has no root element.
  bool LoadConfig(const char* path);
  // The library path kept for `key` (empty when not configured).
  const char* GetModulePath(int key) const { return module_paths_[key]; }
  HostClock& Clock() { return clock_; }

  // The configuration next to the running program, at most 511 characters.
  static std::string DefaultConfigPath();
  // Machine-wide fallback configuration.
  static const char* FallbackConfigPath();
  // Test only: replaces both configuration paths (null restores the default).
  static void SetConfigLookupForTest(const char* primary, const char* fallback);
  static std::string ConfigPathInUse();

 private:
  // A service made on first request; concurrent first requests make one.
  template <typename T>
  struct Lazy {
    std::once_flag once;
    std::atomic<T*> object{nullptr};
  };
  template <typename Service, typename Impl>
  Service* GetOrCreate(Lazy<Service>& slot);

  // A module wrapper: kept once loaded; a failed load is tried again.
  CHalcorModule* GetModule(int key, int kind, const char* failure_text);

  char module_paths_[kHalcorModuleKeyCount][256];
  std::mutex module_mutex_;
  std::atomic<CHalcorModule*> modules_[kHalcorModuleKeyCount] = {};
  std::atomic<CVexoEncDecFactory*> enc_dec_factory_{nullptr};
  std::atomic<CBizFAFrame*> biz_frame_{nullptr};  // made on first request, never released
  Lazy<CLockFactory> lock_factory_;
  Lazy<CThreadFactory> thread_factory_;
  Lazy<CLogFactory> log_factory_;
  Lazy<CMetaDataManager> metadata_manager_;
  Lazy<CVexoTimer> timer_;
  Lazy<CConstString> const_string_;
  Lazy<CTransObjectFactory> trans_object_factory_;
  Lazy<CVexoDebugReport> debug_report_;
  HostClock clock_;
};

// The process-wide root, created on the first call. Null when it could not
// be allocated. Ends the process (status 1) when the configuration is missing.
CHalcorRoot* HalcorRootInstance();
