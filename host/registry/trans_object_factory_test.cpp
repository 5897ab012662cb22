// The shared-record registry: ids, reference counts, copies and listings.

#include "host/api/trans_object_factory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "host/api/halcor_root.h"
#include "host/registry/trans_object_factory_impl.h"
#include "host/testing/test_root.h"
#include "md_model/md_type_ops.h"

namespace {

// A record with owned parts, so that a shallow copy would show.
struct Shapes {
  int32_t i = 0;
  std::string s;
  std::vector<std::string> names;
};

// Assigns member by member through Shapes' own operator, so the string and the vector are
// duplicated and not shared.
void AssignShapes(void* destination, const void* source) {
  *static_cast<Shapes*>(destination) = *static_cast<const Shapes*>(source);
}

// Supplies create, destroy and assign, so this type can be registered by copy and can make new
// records.
const MdClassDef kShapesType = {"Shapes", nullptr,           sizeof(Shapes),     0,
                                nullptr,  &MdCreate<Shapes>, &MdDestroy<Shapes>, &AssignShapes};

const MdClassDef* ShapesType() { return &kShapesType; }

class TransObjectFactoryTest : public ::testing::Test {
 protected:
  // No root is needed here: ids, counts and copies do not depend on one, and the creation time
  // comes from the system clock.
  void SetUp() override { factory_ = new CTransObjectFactoryImpl(nullptr); }
  // Release deletes the factory; its destructor is private, so a plain delete would not compile.
  void TearDown() override { factory_->Release(); }
  CTransObjectFactory* factory_ = nullptr;
};

TEST_F(TransObjectFactoryTest, IdsCountUpFromZero) {
  Shapes record;
  EXPECT_EQ(factory_->Register(ShapesType(), &record, false), 0u);
  EXPECT_EQ(factory_->Register(ShapesType(), &record, false), 1u);
  // The refused call must not use up an id, which the 2 expected next confirms.
  EXPECT_EQ(factory_->Register(nullptr, &record, false), kTransObjectNoId);
  EXPECT_EQ(factory_->Register(ShapesType(), &record, false), 2u);
}

// Follows the count from 1 after Register to 2 after Acquire, then through two drops to 0, and
// checks what each call answers once the entry is gone.
TEST_F(TransObjectFactoryTest, ReferencesKeepTheEntryUntilTheLastGoes) {
  Shapes record;
  uint32_t id = factory_->Register(ShapesType(), &record, false);
  TransObjectRef ref = factory_->Acquire(id);
  EXPECT_EQ(ref.missing, 0);
  EXPECT_EQ(ref.type, ShapesType());
  // Registered without a copy, so the very same address comes back.
  EXPECT_EQ(ref.record, &record);
  EXPECT_EQ(factory_->GetRefCount(id), 2);
  // Takes the count from 2 to 1, so the entry stays in the listing, now marked.
  EXPECT_EQ(factory_->Unregister(id), 0);

  int count = -1;
  TransObjectEntry* entries = factory_->GetEntries(&count);
  ASSERT_EQ(count, 1);
  EXPECT_EQ(entries[0].id, id);
  EXPECT_EQ(entries[0].ref_count, 1);
  EXPECT_EQ(entries[0].flags & kTransObjectUnregistered, kTransObjectUnregistered);
  // Without a root the time is std::time in seconds, which is above zero.
  EXPECT_GT(entries[0].created, 0);
  factory_->FreeBuffer(entries);

  // The second drop brings the count to 0 and erases the entry; from here on the id is unknown.
  EXPECT_EQ(factory_->Unregister(id), 0);
  EXPECT_EQ(factory_->GetRefCount(id), 0);
  EXPECT_EQ(factory_->Acquire(id).missing, 1);
  EXPECT_EQ(factory_->NewRecord(id).record, nullptr);
  EXPECT_EQ(factory_->Unregister(id), 1);
  EXPECT_EQ(factory_->Unref(id), 1);
  entries = factory_->GetEntries(&count);
  // An empty listing is still a real block, which has to be freed like a full one.
  ASSERT_NE(entries, nullptr);
  EXPECT_EQ(count, 0);
  factory_->FreeBuffer(entries);
}

// Unref takes the count from 2 to 1 like Unregister would, but must leave the flags at 0.
TEST_F(TransObjectFactoryTest, UnrefLeavesTheEntryUnmarked) {
  Shapes record;
  uint32_t id = factory_->Register(ShapesType(), &record, false);
  factory_->Acquire(id);
  EXPECT_EQ(factory_->Unref(id), 0);
  int count = 0;
  TransObjectEntry* entries = factory_->GetEntries(&count);
  ASSERT_EQ(count, 1);
  EXPECT_EQ(entries[0].flags, 0u);
  factory_->FreeBuffer(entries);
}

TEST_F(TransObjectFactoryTest, CopyIsIsolatedFromTheOriginal) {
  Shapes original;
  original.i = 7;
  original.s = "before";
  original.names = {"a", "b"};
  uint32_t id = factory_->Register(ShapesType(), &original, true);
  // Changes all three members after registering; the copy must still show 7, "before" and two
  // names.
  original.i = 8;
  original.s = "after";
  original.names.push_back("c");

  TransObjectRef ref = factory_->Acquire(id);
  ASSERT_EQ(ref.missing, 0);
  ASSERT_NE(ref.record, &original);
  const auto* copy = static_cast<const Shapes*>(ref.record);
  EXPECT_EQ(copy->i, 7);
  EXPECT_EQ(copy->s, "before");
  EXPECT_EQ(copy->names.size(), 2u);

  TransObjectRef fresh = factory_->NewRecord(id);
  ASSERT_NE(fresh.record, nullptr);
  // NewRecord builds from the type and not from the registered record, so i is 0 and not 7.
  EXPECT_EQ(static_cast<const Shapes*>(fresh.record)->i, 0);
  // A new record belongs to the caller and has no entry of its own to release.
  ShapesType()->destroy(fresh.record);
  // The registry never destroys a record: the holder does.
  factory_->Unref(id);
  // Two drops are needed, one for Acquire and one for the reference Register started with.
  factory_->Unref(id);
  EXPECT_EQ(factory_->GetRefCount(id), 0);
  // Erasing the entry left the copy alive, so the pointer taken earlier is still good and must be
  // destroyed here.
  ShapesType()->destroy(ref.record);
}

// Uses the factory made by a root, which has to be the same object on each request and has to know
// its root.
TEST(TransObjectFactory, RootHandsOutOneFactory) {
  CHalcorRoot* root = zel_test::TestRoot();
  ASSERT_NE(root, nullptr);
  CTransObjectFactory* factory = root->GetTransObjectFactory();
  ASSERT_NE(factory, nullptr);
  EXPECT_EQ(root->GetTransObjectFactory(), factory);
  EXPECT_EQ(factory->GetRoot(), root);
}

}  // namespace
