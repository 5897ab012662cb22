#pragma once
// For the tests of the tables: the process's test root with the record
// packages of the tables registered, seen through a root whose XML module
// makes engines of the XML engine linked into the test (the test root's
// own configuration names no module library). Also a scope that makes a
// temporary folder the working folder, for code that works relative to it.

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "host/api/halcor_module.h"
#include "host/api/halcor_root.h"
#include "host/api/metadata_manager.h"
#include "host/api/vexo_xml_exports.h"
#include "host/testing/test_log_folder.h"
#include "host/testing/test_root.h"
#include "md/accounting_cfg.h"
#include "md/accounting_db_def.h"
#include "tools/testing/test_support.h"

namespace zel_test {

// Every service of the test root, with an XML module of its own.
class TablesTestRoot : public CHalcorRoot, private CHalcorModule {
 public:
  explicit TablesTestRoot(CHalcorRoot* inner) : inner_(inner) {}

  CHalcorModule* GetXmlModule() override { return this; }
  CHalcorModule* GetNetSrvModule() override { return inner_->GetNetSrvModule(); }
  CBizFAFrame* GetBizFAFrame() override { return inner_->GetBizFAFrame(); }
  CHalcorModule* GetCttfModule() override { return nullptr; }
  CHalcorModule* GetJsonModule() override { return nullptr; }
  CHalcorModule* GetZoraModule() override { return nullptr; }
  CHalcorModule* GetRpcSrvModule() override { return inner_->GetRpcSrvModule(); }
  CHalcorModule* GetRpcClientModule() override { return inner_->GetRpcClientModule(); }
  CHalcorModule* GetHttpModule() override { return inner_->GetHttpModule(); }
  CLockFactory* GetLockFactory() override { return inner_->GetLockFactory(); }
  CThreadFactory* GetThreadFactory() override { return inner_->GetThreadFactory(); }
  CConstString* GetConstString() override { return inner_->GetConstString(); }
  CLogFactory* GetLogFactory() override { return inner_->GetLogFactory(); }
  CVexoEncDecFactory* GetEncDecFactory() override { return inner_->GetEncDecFactory(); }
  CMetaDataManager* GetMetaDataManager() override { return inner_->GetMetaDataManager(); }
  CVexoDebugReport* GetDebugReport() override { return inner_->GetDebugReport(); }
  CVexoTimer* GetTimer() override { return inner_->GetTimer(); }
  CTransObjectFactory* GetTransObjectFactory() override { return inner_->GetTransObjectFactory(); }
  const std::atomic<int32_t>* GetNowTime() override { return inner_->GetNowTime(); }
  const std::atomic<const HostTm*>* GetNowTm() override { return inner_->GetNowTm(); }
  const std::atomic<const HostTm*>* GetNowTm2() override { return inner_->GetNowTm2(); }
  const std::atomic<const char*>* GetNowText(int format_id, uint8_t set) override {
    return inner_->GetNowText(format_id, set);
  }

 private:
  const char* GetPath() override { return "in-process xml engine"; }
  void* Create(intptr_t, intptr_t) override {
    CVexoXML* engine = nullptr;
    __vexo_xml_create(this, &engine);
    return engine;
  }
  CHalcorRoot* GetRoot() override { return this; }

  CHalcorRoot* inner_;
};

// The root the table tests hand to the tables, made on the first call with
// the packages of the tables registered; it lives until the process ends.
inline CHalcorRoot* TablesRoot() {
  static CHalcorRoot* root = [] {
    CHalcorRoot* inner = TestRoot();
    UseOwnLogFolder(inner);
    CMetaDataManager* manager = inner->GetMetaDataManager();
    for (const MdPackageDef* package : {&md_package_accounting_db_def, &md_package_accounting_cfg}) {
      if (manager->FindPackage(package->name) == nullptr) manager->RegisterPackage(package);
    }
    return new TablesTestRoot(inner);
  }();
  return root;
}

// Makes a fresh temporary folder the working folder for its lifetime.
class ScopedWorkDir {
 public:
  ScopedWorkDir() {
    char* old = getcwd(nullptr, 0);
    if (old != nullptr) old_ = old;
    free(old);
    if (chdir(dir_.path().c_str()) != 0) old_.clear();
  }
  ~ScopedWorkDir() {
    if (!old_.empty() && chdir(old_.c_str()) != 0) return;
  }
  ScopedWorkDir(const ScopedWorkDir&) = delete;
  ScopedWorkDir& operator=(const ScopedWorkDir&) = delete;
  const TempDir& dir() const { return dir_; }

 private:
  TempDir dir_;
  std::string old_;
};

}  // namespace zel_test
