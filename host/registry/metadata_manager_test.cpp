// The registry of record packages: registration order, duplicates and
// lookups by name.

#include "host/api/metadata_manager.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>

#include "host/api/halcor_root.h"
#include "host/registry/metadata_manager_impl.h"
#include "host/testing/countdown_new.h"
#include "host/testing/test_root.h"

namespace {

// Descriptors made by hand: the manager reads only names and counts.
const MdFieldDef kRowFields[] = {
    {0, "zeta", 0,       0,       MD_INT,  nullptr, "int",   0,       4,       1,
     0, {},     nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
    {1, "Alpha", 0,       0,       MD_INT,  nullptr, "int",   4,       4,       1,
     0, {},      nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
    {2, "alpha", 0,       0,       MD_INT,  nullptr, "int",   8,       4,       1,
     0, {},      nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
    {3, "mid", 0,       0,       MD_INT,  nullptr, "int",   12,      4,       1,
     0, {},    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
};
// "Shared" is in both packages with different sizes, so a test can tell which package answered.
const MdClassDef kFirstClasses[] = {
    {"Shared", nullptr, 16, 4, kRowFields, nullptr, nullptr, nullptr},
    {"OnlyFirst", "only_first", 16, 4, kRowFields, nullptr, nullptr, nullptr},
};
// Declared out of order on purpose of the lookup: bytewise they sort as "Shared", "Zeta",
// "shared", since capitals come before small letters.
const MdClassDef kSecondClasses[] = {
    {"Zeta", nullptr, 4, 1, kRowFields, nullptr, nullptr, nullptr},
    {"Shared", nullptr, 8, 2, kRowFields, nullptr, nullptr, nullptr},
    {"shared", nullptr, 12, 3, kRowFields, nullptr, nullptr, nullptr},
};
const MdPackageDef kFirst = {"pkg_first", 64, 2, kFirstClasses};
const MdPackageDef kSecond = {"pkg_second", 64, 3, kSecondClasses};

// Makes a package with the given name, cut to 127 characters; the zeroed descriptor supplies the
// terminator. Its class count of 1 exposes just "Zeta" from the shared array.
MdPackageDef Named(const std::string& name) {
  MdPackageDef def = {};
  std::memcpy(def.name, name.data(), std::min<size_t>(name.size(), 127));
  def.class_count = 1;
  def.classes = kSecondClasses;
  return def;
}

TEST(MetaDataManager, RootHandsOutOneManagerThatKnowsTheRoot) {
  CHalcorRoot* root = zel_test::TestRoot();
  ASSERT_NE(root, nullptr);
  CMetaDataManager* manager = root->GetMetaDataManager();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(root->GetMetaDataManager(), manager);
  EXPECT_EQ(manager->GetRoot(), root);
}

TEST(MetaDataManager, DuplicateNameIsRefusedWithItsMessage) {
  CMetaDataManagerImpl manager(nullptr);
  // Registered against name order, so the checks below can tell registration order from the sorted
  // index.
  ASSERT_TRUE(manager.RegisterPackage(&kSecond));
  ASSERT_TRUE(manager.RegisterPackage(&kFirst));
  testing::internal::CaptureStdout();
  EXPECT_FALSE(manager.RegisterPackage(&kFirst));
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "CMetaDataManager::RegisterPackage - duplicate package register 'pkg_first'\n");
  int count = 0;
  CMdPackage* const* packages = manager.GetPackages(&count);
  ASSERT_EQ(count, 2);
  EXPECT_EQ(packages[0]->GetDef(), &kSecond);  // registration order, not name order
  EXPECT_EQ(packages[1]->GetDef(), &kFirst);
  EXPECT_EQ(manager.FindPackage("pkg_first"), packages[1]);
  EXPECT_EQ(packages[1]->GetManager(), &manager);
  EXPECT_EQ(manager.FindPackage("PKG_FIRST"), nullptr);
  // A prefix is not a match: the search stops at "pkg_first" and the final comparison refuses it.
  EXPECT_EQ(manager.FindPackage("pkg_firs"), nullptr);
  EXPECT_FALSE(manager.RegisterPackage(nullptr));
}

TEST(MetaDataManager, NamesAreComparedOnTheirFirst127Characters) {
  std::string long_name(127, 'n');
  // Declared before the manager, which keeps a pointer to it and so must be destroyed first.
  MdPackageDef one = Named(long_name);
  CMetaDataManagerImpl manager(nullptr, &one);
  MdPackageDef other = Named(long_name);  // same first 127 characters
  testing::internal::CaptureStdout();
  // A different descriptor object with an equal name: the name decides, not the address.
  EXPECT_FALSE(manager.RegisterPackage(&other));
  testing::internal::GetCapturedStdout();
  // 131 characters are cut to the 127 that were registered and match, while 126 stay a different,
  // shorter name.
  EXPECT_NE(manager.FindPackage((long_name + "tail").c_str()), nullptr);
  EXPECT_EQ(manager.FindPackage(long_name.substr(0, 126).c_str()), nullptr);
}

TEST(MetaDataManager, TypeNamesResolveInRegistrationOrder) {
  // The third entry repeats the first. It is refused during construction, so two packages remain,
  // and capturing the output swallows its message.
  const MdPackageDef* both[] = {&kFirst, &kSecond, &kFirst};
  testing::internal::CaptureStdout();
  CMetaDataManagerImpl manager(nullptr, both, 3);
  testing::internal::GetCapturedStdout();
  int count = 0;
  manager.GetPackages(&count);
  EXPECT_EQ(count, 2);
  CMdClass* shared = MdFindClassInPackages(&manager, "Shared");
  ASSERT_NE(shared, nullptr);
  // Both packages have a "Shared"; the one registered first wins.
  EXPECT_EQ(shared->GetDef(), &kFirstClasses[0]);
  EXPECT_EQ(shared->GetPackage(), manager.FindPackage("pkg_first"));
  CMdClass* lower = MdFindClassInPackages(&manager, "shared");  // case matters
  ASSERT_NE(lower, nullptr);
  EXPECT_EQ(lower->GetDef(), &kSecondClasses[2]);
  EXPECT_EQ(MdFindClassInPackages(&manager, "Missing"), nullptr);
  // A package searches its own types and does not fall back to the others.
  EXPECT_EQ(manager.FindPackage("pkg_second")->FindClass("OnlyFirst"), nullptr);
  EXPECT_STREQ(manager.FindPackage("pkg_second")->FindClass("Zeta")->GetName(), "Zeta");
}

TEST(MetaDataManager, FieldsKeepDeclarationOrderButAreFoundByName) {
  CMetaDataManagerImpl manager(nullptr, &kFirst);
  CMdClass* type = manager.FindPackage("pkg_first")->FindClass("OnlyFirst");
  ASSERT_NE(type, nullptr);
  int count = 0;
  // The same array comes back, not a copy, still in the order zeta, Alpha, alpha, mid.
  EXPECT_EQ(type->GetFields(&count), kRowFields);
  EXPECT_EQ(count, 4);
  EXPECT_EQ(type->GetFieldArray(), kRowFields);
  EXPECT_EQ(type->GetFieldCount(), 4);
  EXPECT_EQ(type->GetSize(), 16);
  // Declaration order is not sorted order (Alpha, alpha, mid, zeta), so finding all four shows
  // that the lookup uses the sorted list. The address check shows that it answers the original
  // descriptor.
  for (const MdFieldDef& field : kRowFields) EXPECT_EQ(type->FindField(field.name), &field);
  EXPECT_EQ(type->FindField("ALPHA"), nullptr);
  EXPECT_EQ(type->FindField("alph"), nullptr);
  // The empty name sorts before all the others, so the search stops at the first field, "Alpha",
  // and must still answer null.
  EXPECT_EQ(type->FindField(""), nullptr);
}

// Each allocation of a registration fails in turn: the registration answers
// false and leaves the registry as it was. (The sorts' scratch buffers may
// fail without harm: they sort in place instead.)
TEST(MetaDataManager, RegistrationThatRunsOutOfMemoryChangesNothing) {
  auto manager = std::make_unique<CMetaDataManagerImpl>(nullptr, &kFirst);
  // Both lambdas capture the pointer by reference, so a run registers into whichever manager the
  // check has left there.
  const int64_t covered = zel_test::SweepAllocationFailures(
      [&] { return manager->RegisterPackage(&kSecond); },
      [&](int64_t allocation, bool answer) {
        int count = 0;
        manager->GetPackages(&count);
        // The count and the lookup are checked against the answer, because they read different
        // vectors: a half-done registration could show in one and not in the other.
        EXPECT_EQ(count, answer ? 2 : 1) << "allocation " << allocation;
        CMdPackage* second = manager->FindPackage("pkg_second");
        EXPECT_EQ(second != nullptr, answer) << "allocation " << allocation;
        if (second != nullptr) {
          EXPECT_NE(second->FindClass("Zeta"), nullptr) << "allocation " << allocation;
        }
        // The next run must start again with pkg_first alone. Otherwise a registration that
        // succeeded would make the following one a duplicate, which answers false for another
        // reason.
        manager = std::make_unique<CMetaDataManagerImpl>(nullptr, &kFirst);
      });
  EXPECT_GT(covered, 3);
  std::printf("package registration: %lld allocation failure points covered\n", static_cast<long long>(covered));
  ASSERT_NE(manager->FindPackage("pkg_second"), nullptr);  // the last run, where nothing failed
}

TEST(MetaDataManager, NestedTypesResolveInTheNamedPackageOrTheOwnersOwn) {
  const MdPackageDef* both[] = {&kFirst, &kSecond};
  CMetaDataManagerImpl manager(nullptr, both, 2);
  CMdPackage* first = manager.FindPackage("pkg_first");
  CMdPackage* second = manager.FindPackage("pkg_second");
  // The owner lives in pkg_second, so a result from pkg_first can only come from the package name
  // in the field.
  CMdClass* owner = second->FindClass("Zeta");
  // `searched` is the package the lookup should report, and `found` the type it should answer.
  // They differ on purpose where the package exists but lacks the type, or where the field has no
  // type name.
  const struct {
    const char* package;
    const char* type;
    CMdPackage* searched;
    CMdClass* found;
  } cases[] = {
      {nullptr, "Shared", second, second->FindClass("Shared")},  // no name: the owner's package
      {"", "Shared", second, second->FindClass("Shared")},       // an empty name means the same
      {"pkg_first", "Shared", first, first->FindClass("Shared")},
      {"pkg_first", "OnlyFirst", first, first->FindClass("OnlyFirst")},
      {nullptr, "OnlyFirst", second, nullptr},
      {"pkg_first", "Zeta", first, nullptr},
      {"pkg_first", nullptr, first, nullptr},
      {"pkg_missing", "Shared", nullptr, nullptr},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    const auto& c = cases[i];
    MdFieldDef field = {};
    field.type = MD_CLASS;
    field.type_package = c.package;
    field.type_name = c.type;
    CMdPackage* searched = first;  // overwritten in every case
    EXPECT_EQ(manager.FindNestedClass(owner, field, &searched), c.found) << "case " << i;
    EXPECT_EQ(searched, c.searched) << "case " << i;
    // The package output is optional, and leaving it out must not change the answer.
    EXPECT_EQ(manager.FindNestedClass(owner, field, nullptr), c.found) << "case " << i;
  }
  // The expected values come from FindClass themselves, so two nulls would compare equal; this
  // makes sure that a real type was found.
  ASSERT_NE(cases[0].found, nullptr);
  // The same type name gives different classes in the two packages.
  EXPECT_NE(cases[2].found, cases[0].found);
}

}  // namespace
