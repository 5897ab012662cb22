/*
 * Registers record packages and finds them, their types and their fields by name. RegisterPackage
 * wraps a descriptor in a package object, which wraps each type in a class object; both sort their
 * members once, and later lookups are binary searches with bytewise, case-sensitive comparison.
 * The descriptors are pointed to and not copied, so they must outlive the manager. There is no
 * lock here, so callers must keep registration apart from lookups on other threads.
 */
#include "host/registry/metadata_manager_impl.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "base/system/alloc_boundary.h"

namespace {

bool NameLess(const char* a, const char* b) { return std::strcmp(a, b) < 0; }

// Copies at most 127 characters of `name` into a 128-byte key.
void MakeKey(const char* name, char key[128]) {
  // Zeroing the whole key first leaves byte 127 as a terminator even when the name is cut.
  std::memset(key, 0, 128);
  std::memcpy(key, name, strnlen(name, 127));
}

}  // namespace

// A record type: its descriptor and its fields sorted by name.
class CMdClassImpl : public CMdClass {
 public:
  CMdClassImpl(const MdClassDef* def, CMdPackage* package) : def_(def), package_(package) {
    sorted_fields_.reserve(static_cast<size_t>(std::max(def->field_count, 0)));
    for (int32_t i = 0; i < def->field_count; ++i) sorted_fields_.push_back(&def->fields[i]);
    // Sorts pointers only, so the descriptor's array keeps its declaration order for GetFields.
    // Being stable, it puts the first declared of two equal names first, and that is the one
    // FindField answers.
    std::stable_sort(sorted_fields_.begin(), sorted_fields_.end(),
                     [](const MdFieldDef* a, const MdFieldDef* b) { return NameLess(a->name, b->name); });
  }
  CMdClassImpl(const CMdClassImpl&) = delete;
  CMdClassImpl& operator=(const CMdClassImpl&) = delete;

  const MdClassDef* GetDef() override { return def_; }
  const MdFieldDef* FindField(const char* name) override {
    auto found = std::lower_bound(sorted_fields_.begin(), sorted_fields_.end(), name,
                                  [](const MdFieldDef* field, const char* n) { return NameLess(field->name, n); });
    // lower_bound gives the first name not less than the wanted one, which may be a different
    // name: a search for "alph" stops at "alpha". The comparison turns such a near hit into null.
    return found != sorted_fields_.end() && std::strcmp((*found)->name, name) == 0 ? *found : nullptr;
  }
  const MdFieldDef* GetFields(int* count) override {
    *count = def_->field_count;
    return def_->fields;
  }
  const MdFieldDef* GetFieldArray() override { return def_->fields; }
  int GetFieldCount() override { return def_->field_count; }
  int GetSize() override { return def_->size; }
  CMdPackage* GetPackage() override { return package_; }
  const char* GetName() override { return def_->name; }

 private:
  const MdClassDef* def_;
  std::vector<const MdFieldDef*> sorted_fields_;
  CMdPackage* package_;
};

// A registered package: its descriptor and one class object per type,
// sorted by type name.
class CMdPackageImpl : public CMdPackage {
 public:
  CMdPackageImpl(const MdPackageDef* def, CMetaDataManager* manager) : def_(def), manager_(manager) {
    classes_.reserve(static_cast<size_t>(std::max(def->class_count, 0)));
    for (int32_t i = 0; i < def->class_count; ++i) {
      classes_.push_back(std::make_unique<CMdClassImpl>(&def->classes[i], this));
    }
    // Only the owning pointers move; the class objects stay where they are, so their addresses
    // hold for the life of the package.
    std::stable_sort(classes_.begin(), classes_.end(),
                     [](const auto& a, const auto& b) { return NameLess(a->GetName(), b->GetName()); });
  }
  CMdPackageImpl(const CMdPackageImpl&) = delete;
  CMdPackageImpl& operator=(const CMdPackageImpl&) = delete;

  CMdClass* FindClass(const char* name) override {
    auto found = std::lower_bound(classes_.begin(), classes_.end(), name,
                                  [](const auto& type, const char* n) { return NameLess(type->GetName(), n); });
    return found != classes_.end() && std::strcmp((*found)->GetName(), name) == 0 ? found->get() : nullptr;
  }
  CMetaDataManager* GetManager() override { return manager_; }
  const MdPackageDef* GetDef() override { return def_; }

 private:
  const MdPackageDef* def_;
  std::vector<std::unique_ptr<CMdClassImpl>> classes_;
  CMetaDataManager* manager_;
};

CMetaDataManagerImpl::CMetaDataManagerImpl(CHalcorRoot* root) : root_(root) {}

CMetaDataManagerImpl::CMetaDataManagerImpl(CHalcorRoot* root, const MdPackageDef* package) : root_(root) {
  RegisterPackage(package);
}

CMetaDataManagerImpl::CMetaDataManagerImpl(CHalcorRoot* root, const MdPackageDef* const* packages, int count)
    : root_(root) {
  // A null or duplicate entry is refused by RegisterPackage and skipped, and the rest are still
  // registered.
  for (int i = 0; packages != nullptr && i < count; ++i) RegisterPackage(packages[i]);
}

// Defined here because the header only declares CMdPackageImpl, and deleting the owned packages
// needs the full type.
CMetaDataManagerImpl::~CMetaDataManagerImpl() = default;

size_t CMetaDataManagerImpl::LowerBound(const char* key) const {
  auto found = std::lower_bound(index_.begin(), index_.end(), key,
                                [](const IndexEntry& entry, const char* k) { return NameLess(entry.name, k); });
  return static_cast<size_t>(found - index_.begin());
}

bool CMetaDataManagerImpl::RegisterPackage(const MdPackageDef* package) {
  if (package == nullptr) return false;
  IndexEntry entry;
  MakeKey(package->name, entry.name);
  // Serves both as the place to look for a duplicate and as the insertion point that keeps index_
  // sorted. It stays right because nothing changes index_ before the insertion.
  size_t at = LowerBound(entry.name);
  if (at < index_.size() && std::strcmp(index_[at].name, entry.name) == 0) {
    // The length is bounded by the array, so printing does not depend on a terminator inside it.
    int length = static_cast<int>(strnlen(package->name, sizeof(package->name)));
    std::printf("CMetaDataManager::RegisterPackage - duplicate package register '%.*s'\n", length, package->name);
    return false;
  }
  return base::AnswerOnAllocFailure(false, [&] {
    // Everything that allocates comes first: a failure leaves the registry as it was.
    auto object = std::make_unique<CMdPackageImpl>(package, this);
    // With room for one more in all three vectors, the insertions below do not reallocate and so
    // cannot fail halfway, leaving a package in one vector but not in another.
    index_.reserve(index_.size() + 1);
    packages_.reserve(packages_.size() + 1);
    owned_.reserve(owned_.size() + 1);
    entry.package = object.get();
    packages_.push_back(object.get());
    index_.insert(index_.begin() + static_cast<std::ptrdiff_t>(at), entry);
    // Moving the owner does not move the package, so the pointers stored just above stay valid.
    owned_.push_back(std::move(object));
    return true;
  });
}

CMdPackage* CMetaDataManagerImpl::FindPackage(const char* name) {
  char key[128];
  // Cut the same way as at registration, so a longer name matches on its first 127 characters. The
  // name must not be null.
  MakeKey(name, key);
  size_t at = LowerBound(key);
  return at < index_.size() && std::strcmp(index_[at].name, key) == 0 ? index_[at].package : nullptr;
}

CMdPackage* const* CMetaDataManagerImpl::GetPackages(int* count) {
  *count = static_cast<int>(packages_.size());
  // The array may move when another package is registered, so callers should not keep it across a
  // registration.
  return packages_.data();
}

CMdClass* CMetaDataManagerImpl::FindNestedClass(CMdClass* owner, const MdFieldDef& field, CMdPackage** package) {
  const bool own_package = field.type_package == nullptr || field.type_package[0] == '\0';
  CMdPackage* found = own_package ? owner->GetPackage() : FindPackage(field.type_package);
  // Reported even when the type is then not found, so a caller can tell an unknown package (null)
  // from a package without that type.
  if (package != nullptr) *package = found;
  return found != nullptr && field.type_name != nullptr ? found->FindClass(field.type_name) : nullptr;
}
