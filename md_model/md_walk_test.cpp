// Descriptors as the generator emits them, and walking a record through them.

#include "md_model/md_walk.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string>

#include "md/md_test_shapes.h"

namespace {

const MdFieldDef& FieldAt(const MdClassDef* type, int32_t index) { return type->fields[index]; }

const MdFieldDef* Field(const MdClassDef* type, const char* name) { return MdFindFieldDef(type, name); }

TEST(MdDescriptors, PackageAndClassTablesFollowTheSchema) {
  EXPECT_STREQ(md_package_md_test_shapes.name, "md_test_shapes");
  EXPECT_EQ(md_package_md_test_shapes.version, 65);
  ASSERT_EQ(md_package_md_test_shapes.class_count, 3);
  // The table of class pointers and the package's class array must list the same descriptors in
  // the same order.
  for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(md_classes_md_test_shapes[i], &md_package_md_test_shapes.classes[i]);
  const MdClassDef* shapes = MdClassOf<Shapes>();
  EXPECT_STREQ(shapes->name, "Shapes");
  EXPECT_EQ(shapes->table, nullptr);
  EXPECT_EQ(shapes->size, static_cast<int32_t>(sizeof(Shapes)));
  // The count covers described fields only, so on_change is absent from it and a lookup of its
  // name gives null.
  EXPECT_EQ(shapes->field_count, 22);  // the runtime member has no descriptor
  EXPECT_EQ(Field(shapes, "on_change"), nullptr);
  // A field's index equals its position in the array, so code holding a field can get back to its
  // place in the class.
  for (int32_t i = 0; i < shapes->field_count; ++i) EXPECT_EQ(FieldAt(shapes, i).index, i);
}

TEST(MdDescriptors, FieldWordsDescribeTheDeclaredLayout) {
  const MdClassDef* shapes = MdClassOf<Shapes>();
  struct Expected {
    const char* name;
    int32_t type;
    const char* type_name;
    size_t offset;
    size_t elem_size;
    int32_t count;
    int32_t dim_count;
  };
  // A count of 0 marks a vector in this table, since its length lives in the record. For fixed
  // arrays, count is the product of the dimensions: grid is 2 by 3, giving 6 elements of 2 bytes.
  // A plain scalar has count 1 and dim_count 0.
  const Expected table[] = {
      {"position", MD_SHORT, "short", offsetof(Shapes, position), 2, 1, 0},
      {"l", MD_LONG, "long", offsetof(Shapes, l), 4, 1, 0},
      {"f", MD_FLOAT, "float", offsetof(Shapes, f), 4, 1, 0},
      {"t", MD_TIME, "time_t", offsetof(Shapes, t), 4, 1, 0},
      {"s", MD_STRING, "string", offsetof(Shapes, s), sizeof(std::string), 1, 0},
      {"kind", MD_ENUM, "int", offsetof(Shapes, kind), 4, 1, 0},
      {"text", MD_CHAR, "char", offsetof(Shapes, text), 1, 16, 1},
      {"grid", MD_SHORT, "short", offsetof(Shapes, grid), 2, 6, 2},
      {"corners", MD_CLASS, "Point", offsetof(Shapes, corners), sizeof(Point), 3, 1},
      {"base", MD_CLASS, "BaseRow", offsetof(Shapes, base), sizeof(BaseRow), 1, 0},
      {"ids", MD_LONG, "long", offsetof(Shapes, ids), 4, 0, 0},
      {"rows", MD_CLASS, "BaseRow", offsetof(Shapes, rows), sizeof(BaseRow), 0, 0},
  };
  for (const Expected& e : table) {
    SCOPED_TRACE(e.name);
    const MdFieldDef* field = Field(shapes, e.name);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->type, e.type);
    EXPECT_STREQ(field->type_name, e.type_name);
    EXPECT_EQ(field->offset, static_cast<int32_t>(e.offset));
    EXPECT_EQ(field->elem_size, static_cast<int32_t>(e.elem_size));
    EXPECT_EQ(field->count, e.count);
    EXPECT_EQ(field->dim_count, e.dim_count);
    bool vector = field->container == MD_VECTOR;
    EXPECT_EQ(vector, e.count == 0);
    // A vector field needs all four operations set; for other fields the check asks that they are
    // not all present.
    EXPECT_EQ(field->vec_size != nullptr && field->vec_resize != nullptr && field->vec_append != nullptr &&
                  field->vec_at != nullptr,
              vector);
  }
  EXPECT_EQ(Field(shapes, "grid")->dims[0], 2);
  EXPECT_EQ(Field(shapes, "grid")->dims[1], 3);
  // Unsignedness is carried by the flag alone, while the type code stays MD_SHORT. MdLoadInteger
  // sees just the code, so it reads such a field as signed.
  EXPECT_EQ(Field(shapes, "position")->flags, MD_FLAG_UNSIGNED);
  EXPECT_EQ(Field(shapes, "i")->flags, 0);
  // Nested types of another package name it; those of the own package do not.
  EXPECT_STREQ(Field(shapes, "base")->type_package, "md_test_base");
  EXPECT_STREQ(Field(shapes, "rows")->type_package, "md_test_base");
  EXPECT_EQ(Field(shapes, "corners")->type_package, nullptr);
  EXPECT_EQ(Field(shapes, "kind")->enum_def, &md_enum_ShapeKind);
  EXPECT_EQ(Field(shapes, "align")->enum_def, &md_enum_TestAlign);
  EXPECT_EQ(Field(shapes, "align")->enum_def->reserved, md_enum_reserved);
  // The reference is stored as two names, a type and one of its fields, not as a pointer to a
  // descriptor; a field without a reference has null there.
  EXPECT_STREQ(Field(shapes, "l")->ref_type, "Point");
  EXPECT_STREQ(Field(shapes, "l")->ref_field, "x");
  EXPECT_EQ(Field(shapes, "i")->ref_type, nullptr);
}

TEST(MdDescriptors, PredicatesAreGeneratedAsDeclared) {
  const MdClassDef* shapes = MdClassOf<Shapes>();
  Shapes record;
  const MdFieldDef* t = Field(shapes, "t");
  record.t = -1;
  // A predicate takes the address of the field's value, not of the record, and answers 0 for a
  // value it rejects. Here -1 is rejected and 0 accepted.
  EXPECT_EQ(t->check(&record.t), 0);
  record.t = 0;
  EXPECT_NE(t->check(&record.t), 0);
  const MdFieldDef* text = Field(shapes, "text");
  std::strcpy(record.text, "four");
  EXPECT_EQ(text->check(record.text), 0);
  // The predicate has to stop at the array's width by itself, since no NUL ends the text. Four
  // characters were rejected above; sixteen pass.
  std::memset(record.text, 'x', sizeof(record.text));  // no NUL: 16 bytes long
  EXPECT_NE(text->check(record.text), 0);
  int32_t any = 12345;
  EXPECT_EQ(MdClassOf<Hooked>()->fields[0].check(&any), 0);
  // A field declared without a predicate has a null check, so the pointer must be tested before it
  // is called.
  EXPECT_EQ(Field(shapes, "i")->check, nullptr);
}

TEST(MdWalk, ElementsAreFoundByOffsetOrThroughTheVector) {
  const MdClassDef* type = MdClassOf<Shapes>();
  Shapes record;
  record.corners[1].y = 5;
  record.points.resize(2);
  record.points[1].x = 8;
  const MdFieldDef& corners = *Field(type, "corners");
  const MdFieldDef& points = *Field(type, "points");
  EXPECT_EQ(MdElementCount(corners, &record), 3);
  EXPECT_EQ(MdElementCount(points, &record), 2);
  // A fixed array lies inside the record, so the address is offset plus index times element size;
  // an element of points lies in the vector's own storage and is found through vec_at. Both must
  // give the address that plain C++ indexing gives, and null for an index equal to the count.
  EXPECT_EQ(MdElementAt(corners, &record, 1), &record.corners[1]);
  EXPECT_EQ(MdElementAt(corners, &record, 3), nullptr);
  EXPECT_EQ(MdElementAt(corners, &record, -1), nullptr);
  EXPECT_EQ(MdElementAt(points, &record, 1), &record.points[1]);
  EXPECT_EQ(MdElementAt(points, &record, 2), nullptr);
  // A scalar counts as one element, so a loop over MdElementCount and MdElementAt handles it like
  // an array of length 1.
  EXPECT_EQ(MdElementCount(*Field(type, "i"), &record), 1);
}

TEST(MdWalk, TextFieldsReadUpToTheFirstNulOrTheirWidth) {
  const MdClassDef* type = MdClassOf<Shapes>();
  Shapes record;
  const MdFieldDef& text = *Field(type, "text");
  const MdFieldDef& bytes = *Field(type, "bytes");
  EXPECT_TRUE(MdIsText(text));
  EXPECT_TRUE(MdIsText(bytes));
  // A single char is a number rather than a text, and a vector of strings holds many texts, so
  // neither is a text field.
  EXPECT_FALSE(MdIsText(*Field(type, "c")));
  EXPECT_FALSE(MdIsText(*Field(type, "names")));
  EXPECT_EQ(MdTextView(text, &record), "");
  std::strcpy(record.text, "abc");
  EXPECT_EQ(MdTextView(text, &record), "abc");
  std::memset(record.text, 'q', sizeof(record.text));
  EXPECT_EQ(MdTextView(text, &record), std::string(16, 'q'));
  EXPECT_EQ(MdTextView(bytes, &record), "");
  // The view ends at the NUL although the vector has four elements; the 'x' behind it is not seen.
  // Without a NUL, as below, the vector's size is the limit.
  record.bytes = {'h', 'i', '\0', 'x'};
  EXPECT_EQ(MdTextView(bytes, &record), "hi");
  record.bytes = {'h', 'i'};
  EXPECT_EQ(MdTextView(bytes, &record), "hi");
}

TEST(MdWalk, IntegersLoadAndStoreByTypeCode) {
  // Nine bytes leave room for an 8-byte double starting at the odd address cell + 1.
  alignas(8) unsigned char cell[9] = {};
  unsigned char* odd = cell + 1;  // not aligned for any wider type
  struct Case {
    int32_t type;
    int64_t stored;
    int64_t loaded;
  };
  // The cases where stored and loaded differ show the narrowing: a bool turns 5 into 1, a short
  // keeps the low 16 bits of 65535 and reads them as -1, and a long keeps the low 32 bits of
  // 0x100000001, which are 1.
  const Case cases[] = {
      {MD_CHAR, -3, -3},
      {MD_BOOL, 5, 1},
      {MD_BOOL, 0, 0},
      {MD_SHORT, 65535, -1},
      {MD_INT, -70000, -70000},
      {MD_LONG, 0x100000001LL, 1},
      {MD_TIME, 2147483647, 2147483647},
      {MD_ENUM, 48, 48},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    ASSERT_TRUE(MdStoreInteger(c.type, odd, c.stored));
    int64_t value = 0;
    ASSERT_TRUE(MdLoadInteger(c.type, odd, &value));
    EXPECT_EQ(value, c.loaded);
  }
  // The 77 shows that a refused load leaves the output alone, so a caller must look at the result
  // before using the value.
  int64_t untouched = 77;
  EXPECT_FALSE(MdLoadInteger(MD_DOUBLE, odd, &untouched));
  EXPECT_FALSE(MdStoreInteger(MD_STRING, odd, 1));
  EXPECT_EQ(untouched, 77);
  // MdStore and MdLoad copy bytes with memcpy, so a double also survives the round trip at an
  // address not aligned for it.
  MdStore<double>(odd, -12.5);
  EXPECT_EQ(MdLoad<double>(odd), -12.5);
}

}  // namespace
