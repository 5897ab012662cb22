#pragma once
// The metadata manager of the host: a name-sorted index of the registered
// packages and the same packages in registration order.

#include <memory>
#include <vector>

#include "host/api/metadata_manager.h"

class CMdPackageImpl;

class CMetaDataManagerImpl : public CMetaDataManager {
 public:
  // An empty registry (the root's).
  explicit CMetaDataManagerImpl(CHalcorRoot* root);
  // A registry holding `package`, or the `count` packages of `packages`
  // registered in their order (duplicates are refused as by RegisterPackage).
  CMetaDataManagerImpl(CHalcorRoot* root, const MdPackageDef* package);
  CMetaDataManagerImpl(CHalcorRoot* root, const MdPackageDef* const* packages, int count);
  ~CMetaDataManagerImpl() override;
  CMetaDataManagerImpl(const CMetaDataManagerImpl&) = delete;
  CMetaDataManagerImpl& operator=(const CMetaDataManagerImpl&) = delete;

  bool RegisterPackage(const MdPackageDef* package) override;
  CMdPackage* FindPackage(const char* name) override;
  CMdPackage* const* GetPackages(int* count) override;
  CHalcorRoot* GetRoot() override { return root_; }
  CMdClass* FindNestedClass(CMdClass* owner, const MdFieldDef& field, CMdPackage** package) override;

 private:
  struct IndexEntry {
    char name[128];
    CMdPackage* package;
  };
  // Position in index_ of the first entry not less than `key`.
  size_t LowerBound(const char* key) const;

  std::vector<IndexEntry> index_;      // sorted by name
  std::vector<CMdPackage*> packages_;  // registration order
  std::vector<std::unique_ptr<CMdPackageImpl>> owned_;
  CHalcorRoot* root_;
};
