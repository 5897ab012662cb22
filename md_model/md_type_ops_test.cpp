// The generated operations of a record type, through its descriptors.

#include "md_model/md_type_ops.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "md/md_test_shapes.h"
#include "md_model/md_walk.h"

// The hand-written constructor and destructor of Hooked count their calls.
int g_hooked_alive = 0;
Hooked::Hooked() { ++g_hooked_alive; }
Hooked::~Hooked() { --g_hooked_alive; }

namespace {

const MdFieldDef* Field(const MdClassDef* type, const char* name) { return MdFindFieldDef(type, name); }

// The vec_ operations take the address of the vector member, not of the record; offset counts
// bytes, hence the char pointer.
void* VectorOf(void* record, const MdFieldDef* field) { return static_cast<char*>(record) + field->offset; }

TEST(MdTypeOps, CreateGivesTheDefaultValueAndDestroyOfNullDoesNothing) {
  const MdClassDef* type = MdClassOf<Shapes>();
  auto* shapes = static_cast<Shapes*>(type->create());
  ASSERT_NE(shapes, nullptr);
  // A default-constructed record on the stack supplies the expected bytes of the fixed arrays;
  // memcmp over their full size also checks the bytes behind the first NUL.
  Shapes zero;  // compare field by field: the record holds texts and vectors
  EXPECT_EQ(shapes->c, 0);
  EXPECT_FALSE(shapes->b);
  EXPECT_EQ(shapes->i, 0);
  EXPECT_EQ(shapes->d, 0.0);
  EXPECT_TRUE(shapes->s.empty());
  EXPECT_EQ(std::memcmp(shapes->text, zero.text, sizeof(zero.text)), 0);
  EXPECT_EQ(std::memcmp(shapes->grid, zero.grid, sizeof(zero.grid)), 0);
  EXPECT_EQ(shapes->corners[2].y, 0);
  EXPECT_EQ(shapes->base.amount, 0.0);
  EXPECT_TRUE(shapes->bytes.empty() && shapes->names.empty() && shapes->rows.empty());
  // on_change has no field descriptor, so a walk over the fields would miss it; create has to
  // leave it null all the same.
  EXPECT_EQ(shapes->on_change, nullptr);
  type->destroy(shapes);
  type->destroy(nullptr);
}

TEST(MdTypeOps, ResizeAppendAndAtKeepTheirContracts) {
  const MdClassDef* type = MdClassOf<Shapes>();
  auto* shapes = static_cast<Shapes*>(type->create());
  const MdFieldDef* points = Field(type, "points");
  void* vec = VectorOf(shapes, points);

  ASSERT_TRUE(points->vec_resize(vec, 2));
  EXPECT_EQ(points->vec_size(vec), 2);
  // The 7 marks element 1, so the next two resizes, to the same size and to a larger one, can show
  // that existing elements keep their values.
  static_cast<Point*>(points->vec_at(vec, 1))->x = 7;
  EXPECT_TRUE(points->vec_resize(vec, 2));  // same size: nothing changes
  EXPECT_EQ(shapes->points[1].x, 7);
  EXPECT_TRUE(points->vec_resize(vec, 3));
  EXPECT_EQ(shapes->points[1].x, 7);
  EXPECT_EQ(shapes->points[2].x, 0);
  EXPECT_EQ(points->vec_at(vec, 3), nullptr);   // i == size
  EXPECT_EQ(points->vec_at(vec, -1), nullptr);  // negative
  EXPECT_EQ(points->vec_at(vec, 2), &shapes->points[2]);
  EXPECT_TRUE(points->vec_resize(vec, 0));
  EXPECT_EQ(points->vec_size(vec), 0);
  EXPECT_EQ(points->vec_at(vec, 0), nullptr);
  // 0x80000000 is 2147483648, one more than the largest int32_t. MdVecResize refuses it before it
  // touches the vector, so the size stays 0.
  EXPECT_FALSE(points->vec_resize(vec, 0x80000000u));  // beyond what vec_size can count
  EXPECT_EQ(points->vec_size(vec), 0);

  const MdFieldDef* names = Field(type, "names");
  void* texts = VectorOf(shapes, names);
  shapes->names = {"a", "b"};
  ASSERT_TRUE(names->vec_append(texts));
  // The size is read after the append, so size - 1 is 2, the index of the new element behind "a"
  // and "b".
  auto* added = static_cast<std::string*>(names->vec_at(texts, names->vec_size(texts) - 1));
  ASSERT_NE(added, nullptr);
  EXPECT_TRUE(added->empty());
  EXPECT_EQ(shapes->names.size(), 3u);

  const MdFieldDef* bytes = Field(type, "bytes");
  shapes->bytes.assign({'x', 'y', 'z', '\0'});
  // The trailing NUL counts as an element here, whereas MdTextView would stop at it and see three
  // characters.
  EXPECT_EQ(bytes->vec_size(VectorOf(shapes, bytes)), 4);  // counts bytes
  type->destroy(shapes);
}

TEST(MdTypeOps, AssignCopiesDeeplyAndSelfAssignChangesNothing) {
  const MdClassDef* type = MdClassOf<Shapes>();
  auto* source = static_cast<Shapes*>(type->create());
  auto* target = static_cast<Shapes*>(type->create());
  source->s = std::string(100, 's');  // beyond the small-string buffer
  source->points.resize(3);
  source->points[2].y = 9;
  source->names = {"one", "two", "three"};
  source->base.id = 4;
  std::strcpy(source->text, "abc");
  // The target starts with more elements than the source and with other texts, so the assignment
  // has to shrink both vectors from 5 to 3 and replace what they held, not just fill an empty
  // record.
  target->points.resize(5);
  target->names.resize(5, std::string(50, 't'));

  type->assign(target, source);
  EXPECT_EQ(target->points.size(), 3u);
  EXPECT_EQ(target->points[2].y, 9);
  EXPECT_EQ(target->names.size(), 3u);
  EXPECT_EQ(target->s, source->s);
  // Equal contents at different addresses prove the copy is deep. Changing names[0] in the source
  // below checks the same for a string inside a vector.
  EXPECT_NE(target->s.data(), source->s.data());  // not shared
  EXPECT_EQ(target->base.id, 4);
  EXPECT_STREQ(target->text, "abc");
  source->names[0] = "changed";
  EXPECT_EQ(target->names[0], "one");

  // MdAssign compares the two addresses and skips the copy when they match, so the vectors and the
  // long string must come through intact.
  type->assign(target, target);
  EXPECT_EQ(target->points.size(), 3u);
  EXPECT_EQ(target->names[2], "three");
  EXPECT_EQ(target->s, std::string(100, 's'));

  // Init is called on a filled record, so it has to clear old contents: names held three texts and
  // base.id was 4.
  target->Init();
  EXPECT_TRUE(target->names.empty());
  EXPECT_EQ(target->base.id, 0);
  type->destroy(source);
  type->destroy(target);
}

TEST(MdTypeOps, HandWrittenConstructorAndDestructorRunInCreateAndDestroy) {
  const MdClassDef* type = MdClassOf<Hooked>();
  // The counter is global to the test program, so the checks are relative to its value at the
  // start rather than to 0.
  int before = g_hooked_alive;
  void* record = type->create();
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(g_hooked_alive, before + 1);
  // Strings of 40 characters normally exceed the small-string buffer, so destroy has heap memory
  // to release as well as the hand-written destructor to run.
  static_cast<Hooked*>(record)->lines.assign(3, std::string(40, 'l'));
  type->destroy(record);
  EXPECT_EQ(g_hooked_alive, before);
}

TEST(MdTypeOps, EveryTypeOfBothPackagesCreatesAssignsAndDestroys) {
  for (const MdPackageDef* package : {&md_package_md_test_base, &md_package_md_test_shapes}) {
    for (int32_t i = 0; i < package->class_count; ++i) {
      const MdClassDef& type = package->classes[i];
      SCOPED_TRACE(type.name);
      void* one = type.create();
      void* two = type.create();
      ASSERT_NE(one, nullptr);
      ASSERT_NE(two, nullptr);
      for (int32_t f = 0; f < type.field_count; ++f) {
        const MdFieldDef& field = type.fields[f];
        if (MdIsVector(field)) {
          // Two default elements in each vector field make the assign and both destroys below work
          // on filled vectors, including vectors of nested records. Fields that are not vectors
          // keep the value create gave them.
          EXPECT_TRUE(field.vec_resize(static_cast<char*>(one) + field.offset, 2));
        }
      }
      type.assign(two, one);
      type.destroy(one);
      type.destroy(two);
    }
  }
}

}  // namespace
