#pragma once
// The host's registry of record packages. A program registers the static
// descriptors of its packages at start-up (before other threads use the
// registry; the manager takes no lock); from then on the host's services find
// record types and fields by name. Names compare bytewise (strcmp),
// case-sensitive. The manager, its package and class objects live until the
// process ends, and hold pointers into the registered descriptors, which must
// stay in memory as long.

#include "md_model/md_def.h"

class CHalcorRoot;
class CMetaDataManager;
class CMdPackage;

// One record type of a registered package.
class CMdClass {
 public:
  virtual ~CMdClass() {}
  virtual const MdClassDef* GetDef() = 0;
  // The field named exactly `name`, or null. A name that occurs twice in one
  // type answers one of its fields.
  virtual const MdFieldDef* FindField(const char* name) = 0;
  // The type's fields in declaration order (the descriptor's own array); the
  // count goes to *count.
  virtual const MdFieldDef* GetFields(int* count) = 0;
  // The same array as GetFields.
  virtual const MdFieldDef* GetFieldArray() = 0;
  virtual int GetFieldCount() = 0;
  virtual int GetSize() = 0;
  virtual CMdPackage* GetPackage() = 0;
  virtual const char* GetName() = 0;
};

// One registered package.
class CMdPackage {
 public:
  virtual ~CMdPackage() {}
  // The type named exactly `name` among the package's types, or null.
  virtual CMdClass* FindClass(const char* name) = 0;
  virtual CMetaDataManager* GetManager() = 0;
  // The registered descriptor; its first bytes are the package name.
  virtual const MdPackageDef* GetDef() = 0;
};

class CMetaDataManager {
 public:
  virtual ~CMetaDataManager() {}
  // Adds the package. False, with "CMetaDataManager::RegisterPackage -
  // duplicate package register '<name>'" on standard output, when a package
  // of the same name (its first 127 characters) is registered already; false
  // without a message for a null descriptor or when memory runs out. A
  // refusal changes nothing.
  virtual bool RegisterPackage(const MdPackageDef* package) = 0;
  // The package whose name equals `name` cut to 127 characters, or null.
  virtual CMdPackage* FindPackage(const char* name) = 0;
  // The packages in registration order; the count goes to *count. The array
  // belongs to the manager and stays valid until the next registration.
  virtual CMdPackage* const* GetPackages(int* count) = 0;
  virtual CHalcorRoot* GetRoot() = 0;
  // The type of the nested record field `field` of `owner`: `field.type_name`
  // in the package named by `field.type_package` (as FindPackage finds it),
  // or in `owner`'s own package when that name is null or empty. Null when
  // the package or the type is not found or `type_name` is null. When
  // `package` is not null, *package is set to the package searched (null
  // when none was found), so that a caller can tell which lookup failed.
  virtual CMdClass* FindNestedClass(CMdClass* owner, const MdFieldDef& field, CMdPackage** package) = 0;
};

// The type named `name` as the host's services resolve it: asking each
// package in registration order, the first that knows the name wins. Null
// when none does.
inline CMdClass* MdFindClassInPackages(CMetaDataManager* manager, const char* name) {
  int count = 0;
  CMdPackage* const* packages = manager->GetPackages(&count);
  for (int i = 0; i < count; ++i) {
    if (CMdClass* found = packages[i]->FindClass(name)) return found;
  }
  return nullptr;
}
