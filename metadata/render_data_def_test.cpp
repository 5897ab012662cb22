// The page records of render_data_def: the type table, the enumerations'
// texts, the lifecycle of a whole page and the XML form of every type.

#include "md/render_data_def.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "md_model/md_enum_text.h"
#include "md_model/md_walk.h"
#include "metadata/testing/package_xml.h"

namespace {

void RegisterRender() { zel_test::EnsureRegistered({&md_package_render_data_def}); }

// Adds five styles named by the prefix and a number, such as "text0" to "text4". Works for any
// style type whose name is a character array, since the size is taken from the array itself.
template <class Style>
void AddStyles(std::vector<Style>* styles, const char* prefix) {
  for (int i = 0; i < 5; ++i) {
    Style style;
    std::snprintf(style.name, sizeof(style.name), "%s%d", prefix, i);
    styles->push_back(style);
  }
}

// A page with 2 layouts, 3 layers of 4 elements and 5 styles of each kind.
RenderRoot* NewPage() {
  // The page comes from the descriptor's create, so the caller owns it and has to give it back
  // through the matching destroy. The result is null if the creation fails.
  auto* page = static_cast<RenderRoot*>(MdClassOf<RenderRoot>()->create());
  if (page == nullptr) return nullptr;
  std::strcpy(page->name, "face");
  std::strcpy(page->hot_layout, "main");
  for (int l = 0; l < 2; ++l) {
    Renderlayout layout;
    std::snprintf(layout.name, sizeof(layout.name), "layout%d", l);
    layout.vec_layout_tb.resize(2);
    // Only the second table gets columns and rows, so the page has both empty and filled vectors
    // at the third level below the header.
    layout.vec_layout_tb[1].vec_col.resize(3);
    layout.vec_layout_tb[1].vec_row.resize(4);
    layout.vec_rect.resize(2);
    page->header.vec_layout.push_back(layout);
  }
  StyleZone& styles = page->header.style_zone;
  AddStyles(&styles.vec_text_style, "text");
  AddStyles(&styles.vec_line_style, "line");
  AddStyles(&styles.vec_image_style, "image");
  AddStyles(&styles.vec_rectange_style, "rect");
  AddStyles(&styles.vec_table_style, "table");
  for (int l = 0; l < 3; ++l) {
    RenderLayer layer;
    layer.idx = l;
    layer.vec_element.resize(4);
    page->vec_layer.push_back(layer);
  }
  // The 200 characters do not fit into the usual in-object buffer of a string, so a page also
  // holds memory for a text.
  page->data.vec_dat_text.push_back({"title", std::string(200, 't')});
  page->data.vec_dat_line.resize(1);
  page->data.vec_dat_line[0].vec_pt.resize(10);
  page->data.vec_dat_image.push_back({"logo", "./pic/logo.png"});
  page->data.vec_dat_rectangle.resize(2);
  return page;
}

TEST(RenderDataDef, PackageListsItsTypesAndEnumerations) {
  const char* const names[] = {"RenderPos",    "RenderRC",      "TableCol",     "TableRow",   "RenderTable",
                               "Renderlayout", "TextStyle",     "LineStyle",    "ImageStyle", "RectangleStyle",
                               "TableStyle",   "RenderAction",  "ElementPlace", "DataText",   "LinePt",
                               "DataLine",     "DataRectangle", "DataImage",    "RenderData", "RenderElement",
                               "RenderLayer",  "StyleZone",     "RenderHeader", "RenderRoot"};
  EXPECT_STREQ(md_package_render_data_def.name, "render_data_def");
  EXPECT_EQ(md_package_render_data_def.version, 64);
  ASSERT_EQ(md_package_render_data_def.class_count, 24);
  // Compares by position, so the order of the types is fixed along with their names.
  for (int i = 0; i < 24; ++i) EXPECT_STREQ(md_classes_render_data_def[i]->name, names[i]);
  EXPECT_EQ(MdClassOf<RenderElement>()->field_count, 6);  // the bound pointers have no descriptor

  const MdEnumDef* align = MdFindFieldDef(MdClassOf<TextStyle>(), "text_align")->enum_def;
  EXPECT_EQ(align->sorted, 0);
  EXPECT_EQ(align->bit_flags, 1);
  // Alignments combine as bits: 5 is 4 + 1 and 6 is 4 + 2, where 4 is the shared ALIGN_VCENTER.
  // Zero has no bit to name and is written as the digit.
  EXPECT_EQ(MdEnumValueToText(align, 5), "ALIGN_CENTER | ALIGN_VCENTER");
  EXPECT_EQ(MdEnumValueToText(align, 6), "ALIGN_RIGHT | ALIGN_VCENTER");
  EXPECT_EQ(MdEnumValueToText(align, 0), "0");
  EXPECT_EQ(MdEnumTextToValue(align, "ALIGN_CENTER | ALIGN_VCENTER"), 5);
  // Without bit_flags a value stands for a single name as a whole, so 2 is PEN_DOT and not a set
  // of bits.
  const MdEnumDef* pen = MdFindFieldDef(MdClassOf<LineStyle>(), "pen_style")->enum_def;
  EXPECT_EQ(pen->sorted, 0);
  EXPECT_EQ(pen->bit_flags, 0);
  EXPECT_EQ(MdEnumValueToText(pen, 2), "PEN_DOT");
  EXPECT_EQ(MdEnumValueToText(MdFindFieldDef(MdClassOf<RenderElement>(), "type")->enum_def, 3), "ELE_TEXT");
  EXPECT_EQ(MdEnumValueToText(MdFindFieldDef(MdClassOf<ElementPlace>(), "type")->enum_def, 2), "PLACE_RECT");
}

TEST(RenderDataDef, TextAlignmentReadsAndWritesByName) {
  RegisterRender();
  zel_test::EnginePtr engine = zel_test::NewEngine();
  ASSERT_NE(engine, nullptr);
  TextStyle style;
  std::strcpy(style.name, "title");
  style.text_align = ALIGN_CENTER | ALIGN_VCENTER;
  // Both XML forms must write the names and not the number, and reading either must give 4 + 1 = 5
  // again.
  for (int form : {kVexoXmlAttributeForm, kVexoXmlElementForm}) {
    const std::string text = zel_test::SaveText(engine.get(), MdClassOf<TextStyle>(), &style, form);
    EXPECT_NE(text.find("ALIGN_CENTER | ALIGN_VCENTER"), std::string::npos) << text;
    const auto* read = static_cast<const TextStyle*>(zel_test::LoadText(engine.get(), text));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->text_align, 5);
  }
  // With no bit set the attribute holds "0", and no name such as ALIGN_TOP may appear in its
  // place.
  style.text_align = 0;
  const std::string zero = zel_test::SaveText(engine.get(), MdClassOf<TextStyle>(), &style, kVexoXmlAttributeForm);
  EXPECT_NE(zero.find("text_align = \"0\""), std::string::npos) << zero;
  EXPECT_EQ(zero.find("ALIGN_TOP"), std::string::npos);
}

TEST(RenderDataDef, PagesAreCreatedCopiedAndDestroyedWhole) {
  const MdClassDef* type = MdClassOf<RenderRoot>();
  // A created page must start with empty names and empty vectors, the nested style vectors
  // included.
  auto* empty = static_cast<RenderRoot*>(type->create());
  ASSERT_NE(empty, nullptr);
  EXPECT_STREQ(empty->name, "");
  EXPECT_STREQ(empty->hot_layout, "");
  EXPECT_TRUE(empty->header.style_zone.vec_text_style.empty());
  EXPECT_TRUE(empty->header.style_zone.vec_rectange_style.empty());
  EXPECT_TRUE(empty->header.vec_layout.empty());
  EXPECT_TRUE(empty->data.vec_dat_text.empty());
  EXPECT_TRUE(empty->vec_layer.empty());
  type->destroy(empty);

  // Leaks would be reported by the sanitizers when the tests end.
  for (int round = 0; round < 1000; ++round) {
    RenderRoot* page = NewPage();
    ASSERT_NE(page, nullptr);
    auto* copy = static_cast<RenderRoot*>(type->create());
    ASSERT_NE(copy, nullptr);
    type->assign(copy, page);
    // The original is destroyed before the copy is examined, so a copy that shared any vector with
    // it would read freed memory here.
    type->destroy(page);
    ASSERT_EQ(copy->header.vec_layout.size(), 2u);
    // The layer count is asserted before layer 2 is indexed; with fewer than three layers the next
    // line would read past the end.
    ASSERT_EQ(copy->vec_layer.size(), 3u);
    ASSERT_EQ(copy->vec_layer[2].vec_element.size(), 4u);
    ASSERT_EQ(copy->header.style_zone.vec_table_style.size(), 5u);
    ASSERT_EQ(copy->data.vec_dat_line[0].vec_pt.size(), 10u);
    type->destroy(copy);
  }
}

TEST(RenderDataDef, PageSavesWithTheStoredNamesAndWithoutBoundPointers) {
  RegisterRender();
  zel_test::EnginePtr engine = zel_test::NewEngine();
  ASSERT_NE(engine, nullptr);
  RenderRoot* page = NewPage();
  ASSERT_NE(page, nullptr);
  // The reference and the pointers set below lead into vectors of the page, so no element may be
  // added to those vectors while they are in use: growing would move the elements.
  RenderElement& element = page->vec_layer[0].vec_element[0];
  element.bound_data = &page->data.vec_dat_text[0];
  element.bound_style = &page->header.style_zone.vec_text_style[0];
  RenderElement copy;
  // Assigning an element copies the bound pointers as they are. They still lead into the original
  // page, so they own nothing and must not outlive it. The place was not bound and stays null.
  MdClassOf<RenderElement>()->assign(&copy, &element);
  EXPECT_EQ(copy.bound_data, element.bound_data);
  EXPECT_EQ(copy.bound_style, element.bound_style);
  EXPECT_EQ(copy.bound_place, nullptr);

  const std::string text = zel_test::SaveText(engine.get(), MdClassOf<RenderRoot>(), page, kVexoXmlAttributeForm);
  // Inside a page the XML element bears the field's name exactly as it is spelled, so renaming the
  // field would change the saved form.
  EXPECT_NE(text.find("<vec_rectange_style name = \"rect0\""), std::string::npos) << text;
  // A layout saved on its own is the root of its text and therefore bears the name of its type,
  // not of the field that held it.
  const std::string layout =
      zel_test::SaveText(engine.get(), MdClassOf<Renderlayout>(), &page->header.vec_layout[1], kVexoXmlAttributeForm);
  EXPECT_NE(layout.find("<Renderlayout name = \"layout1\""), std::string::npos) << layout;
  // Searching for the common prefix covers all the bound pointers at once.
  EXPECT_EQ(text.find("bound_"), std::string::npos);
  const auto* read = static_cast<const RenderRoot*>(zel_test::LoadText(engine.get(), text));
  ASSERT_NE(read, nullptr);
  // A page that was read has no bound pointers; they must be set again before use.
  EXPECT_EQ(read->vec_layer[0].vec_element[0].bound_data, nullptr);
  EXPECT_EQ(read->header.style_zone.vec_rectange_style.size(), 5u);
  EXPECT_EQ(read->data.vec_dat_text[0].text, std::string(200, 't'));
  // Only the page made by NewPage is destroyed here. The record that was read came from the engine
  // and is left alone.
  MdClassOf<RenderRoot>()->destroy(page);
}

// Takes the types from the package itself, so a new record type is checked without a change here.
TEST(RenderDataDef, EveryRecordTypeWritesReadsAndWritesTheSameText) {
  RegisterRender();
  zel_test::ExpectEveryTypeRoundTrips(md_package_render_data_def);
}

}  // namespace
