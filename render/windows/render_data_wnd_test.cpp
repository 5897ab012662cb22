// The render data window: table layout, binding, layer painting and the
// loading of pages.

#include "render/windows/render_data_wnd.h"

#include <gtest/gtest.h>

#include <QImage>
#include <cstring>
#include <string>
#include <vector>

#include "metadata/testing/package_xml.h"
#include "render/drawing/brush_cache.h"
#include "render/drawing/font_cache.h"
#include "render/drawing/image_cache.h"
#include "render/drawing/pen_cache.h"
#include "tools/testing/test_support.h"
#include "ui/drawing/ui_mem_dc.h"
#include "ui/testing/ui_test_driver.h"

namespace {

using ui::RGB;

constexpr int kId = 300;

RenderDataCaches Caches() {
  return RenderDataCaches{&CBrushCache::Instance(), &CFontCache::Instance(), &CPenCache::Instance(),
                          &CImageCache::Instance()};
}

void Name(char (&field)[32], const std::string& text) { std::snprintf(field, sizeof(field), "%s", text.c_str()); }

struct Span {
  int32_t start, end;
  bool operator==(const Span&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Span& s) { return out << "[" << s.start << "," << s.end << ")"; }

TableCol Col(int width, int rate = 0, int min = 0, int max = 0) {
  TableCol col;
  col.width = width;
  col.grown_rate = rate;
  col.min_width = min;
  col.max_width = max;
  return col;
}

RenderTable Table(const std::string& name, std::vector<TableCol> cols, int rows = 1, const std::string& parent = "",
                  int parent_col = 0, int parent_row = 0) {
  RenderTable table;
  Name(table.name, name);
  Name(table.parent, parent);
  table.parent_col = parent_col;
  table.parent_row = parent_row;
  table.vec_col = std::move(cols);
  for (int i = 0; i < rows; ++i) {
    TableRow row;
    row.height = 0;
    row.grown_rate = 1;
    table.vec_row.push_back(row);
  }
  return table;
}

RenderElement Element(int type, const std::string& style, const std::string& data, const std::string& place,
                      int place_type = PLACE_TABLE, int col = 0, int row = 0) {
  RenderElement element;
  element.type = type;
  Name(element.style, style);
  Name(element.data, data);
  Name(element.place.place, place);
  element.place.type = place_type;
  element.place.col = col;
  element.place.row = row;
  return element;
}

RenderLayer Layer(const std::string& name, std::vector<RenderElement> elements, bool hidden = false, int idx = 0) {
  RenderLayer layer;
  Name(layer.name, name);
  layer.b_hide = hidden;
  layer.idx = idx;
  layer.vec_element = std::move(elements);
  return layer;
}

RectangleStyle Fill(const std::string& name, ui::COLORREF color) {
  RectangleStyle style;
  Name(style.name, name);
  style.background_color = static_cast<int32_t>(color);
  style.background_alpha = 255;
  style.pen_color = -1;
  return style;
}

// A page whose layout "main" holds `tables`, with a fill style for each of
// red, green and blue and one rectangle data item "r".
RenderRoot Page(std::vector<RenderTable> tables) {
  RenderRoot page;
  Name(page.name, "page");
  Name(page.hot_layout, "main");
  Renderlayout layout;
  Name(layout.name, "main");
  layout.vec_layout_tb = std::move(tables);
  page.header.vec_layout.push_back(layout);
  StyleZone& styles = page.header.style_zone;
  styles.vec_rectange_style = {Fill("red", RGB(255, 0, 0)), Fill("green", RGB(0, 255, 0)),
                               Fill("blue", RGB(0, 0, 255))};
  DataRectangle r;
  Name(r.name, "r");
  page.data.vec_dat_rectangle.push_back(r);
  return page;
}

class RenderDataWndTest : public testing::Test {
 protected:
  RenderDataWndTest() : engine_(zel_test::NewEngine()), window_(engine_.get(), Caches()) {}
  void SetUp() override {
    ASSERT_NE(engine_, nullptr);
    ASSERT_TRUE(parent_.Create(nullptr, 0, "", ui::UiRect{0, 0, 600, 200}));
    ASSERT_TRUE(window_.CreateAsItem(&parent_, kId, ui::UiRect{0, 0, 600, 200}, 0));
  }
  const RenderTable* FindTable(const std::string& name) const {
    if (window_.CurrentLayout() == nullptr) return nullptr;
    for (const RenderTable& t : window_.CurrentLayout()->vec_layout_tb) {
      if (name == t.name) return &t;
    }
    return nullptr;
  }
  std::vector<Span> Cols(const std::string& name) const {
    std::vector<Span> spans;
    if (const RenderTable* t = FindTable(name)) {
      for (const TableCol& c : t->vec_col) spans.push_back({c.start, c.end});
    }
    return spans;
  }
  const RenderElement& ElementAt(const std::string& layer, size_t i) const {
    for (const RenderLayer& l : window_.Page().vec_layer) {
      if (layer == l.name) return l.vec_element.at(i);
    }
    throw std::out_of_range(layer);
  }
  ui::COLORREF Pixel(int x, int y) {
    driver_.Flush();
    const QRgb c = ui::CUiTestDriver::Grab(window_).pixel(x, y);
    return RGB(qRed(c), qGreen(c), qBlue(c));
  }

  ui::CUiTestDriver driver_;
  zel_test::EnginePtr engine_;
  ui::CUiWindow parent_;
  CRenderDataWnd window_;
};

TEST_F(RenderDataWndTest, ColumnsShareTheFreeSpaceByRate) {
  const struct {
    const char* what;
    std::vector<TableCol> cols;
    std::vector<Span> spans;
  } kCases[] = {
      {"rates 1 and 3", {Col(100, 1), Col(100, 3)}, {{0, 200}, {200, 600}}},
      {"first at most 150", {Col(100, 1, 0, 150), Col(100, 3)}, {{0, 150}, {150, 550}}},
      {"raised to the minimum", {Col(10, 0, 300), Col(10)}, {{0, 300}, {300, 310}}},
      {"past the edge", {Col(400), Col(400), Col(100)}, {{0, 400}, {400, 600}, {600, 600}}},
      {"rates adding to 0", {Col(100, 1), Col(100, -1)}, {{0, 100}, {100, 200}}},
      {"negative size", {Col(-50), Col(100)}, {{0, 0}, {0, 100}}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    EXPECT_TRUE(window_.LoadRoot(Page({Table("t", c.cols)})));
    EXPECT_EQ(Cols("t"), c.spans);
  }
}

TEST_F(RenderDataWndTest, ChildTablesLieInTheirParentsCellAndBadParentsFail) {
  RenderRoot page =
      Page({Table("a_child", {Col(0, 1), Col(0, 1)}, 1, "b_parent", 1, 0), Table("b_parent", {Col(200), Col(100, 1)}),
            Table("c_loop", {Col(10)}, 1, "d_loop"), Table("d_loop", {Col(10)}, 1, "c_loop"),
            Table("e_self", {Col(10)}, 1, "e_self"), Table("f_missing", {Col(10)}, 1, "nowhere"),
            Table("g_column", {Col(10)}, 1, "b_parent", 2, 0), Table("h_row", {Col(10)}, 1, "b_parent", 0, 1),
            Table("i_failed", {Col(10)}, 1, "c_loop")});
  EXPECT_TRUE(window_.LoadRoot(page));
  EXPECT_EQ(Cols("b_parent"), (std::vector<Span>{{0, 200}, {200, 600}}));
  EXPECT_EQ(Cols("a_child"), (std::vector<Span>{{200, 400}, {400, 600}}));
  EXPECT_EQ(FindTable("a_child")->vec_row[0].end, 200);
  for (const char* name : {"c_loop", "d_loop", "e_self", "f_missing", "g_column", "h_row", "i_failed"}) {
    SCOPED_TRACE(name);
    ASSERT_NE(FindTable(name), nullptr);
    EXPECT_EQ(FindTable(name)->b_laid_out, 0);
    EXPECT_EQ(Cols(name), (std::vector<Span>{{0, 0}}));
  }
}

TEST_F(RenderDataWndTest, ElementsBindByNameOnlyInVisibleLayersAndValidCells) {
  RenderRoot page = Page({Table("t", {Col(100), Col(100)}, 2)});
  RenderRC rc;
  Name(rc.name, "box");
  rc.left_pos = {10, true};
  rc.right_pos = {50, true};
  rc.top_pos = {5, false};
  rc.bottom_pos = {50, true};
  page.header.vec_layout[0].vec_rect.push_back(rc);
  page.vec_layer = {Layer("shown", {Element(ELE_RECTANGLE, "red", "r", "t", PLACE_CELL, 1, 1),
                                    Element(ELE_RECTANGLE, "red", "r", "t", PLACE_CELL, 2, 0),
                                    Element(ELE_RECTANGLE, "nostyle", "r", "t"),
                                    Element(ELE_RECTANGLE, "red", "r", "box", PLACE_RECT),
                                    Element(ELE_TABLE, "none", "", "t"), Element(7, "red", "r", "t")}),
                    Layer("hidden", {Element(ELE_RECTANGLE, "red", "r", "t")}, true)};
  ASSERT_TRUE(window_.LoadRoot(page));
  const RenderElement& cell = ElementAt("shown", 0);
  EXPECT_NE(cell.bound_place, nullptr);
  EXPECT_NE(cell.bound_style, nullptr);
  EXPECT_NE(cell.bound_data, nullptr);
  EXPECT_EQ(ElementAt("shown", 1).bound_place, nullptr) << "col equal to the column count";
  EXPECT_EQ(ElementAt("shown", 2).bound_style, nullptr);
  const auto* box = static_cast<const RenderRC*>(ElementAt("shown", 3).bound_place);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ((std::vector<int32_t>{box->rect_left, box->rect_top, box->rect_right, box->rect_bottom}),
            (std::vector<int32_t>{60, 5, 300, 100}));
  EXPECT_NE(ElementAt("shown", 4).bound_data, nullptr) << "a table element's data is its place's table";
  EXPECT_EQ(ElementAt("shown", 5).bound_style, nullptr) << "unknown type";
  EXPECT_EQ(ElementAt("hidden", 0).bound_place, nullptr);
  EXPECT_EQ(ElementAt("hidden", 0).bound_style, nullptr);
}

TEST_F(RenderDataWndTest, LayersPaintInNameOrderAndHiddenOnesNot) {
  RenderRoot page = Page({Table("t", {Col(300), Col(300)})});
  page.vec_layer = {Layer("b_top", {Element(ELE_RECTANGLE, "blue", "r", "t", PLACE_CELL, 0, 0)}, false, 0),
                    Layer("a_below", {Element(ELE_RECTANGLE, "red", "r", "t")}, false, 9),
                    Layer("c_hidden", {Element(ELE_RECTANGLE, "green", "r", "t")}, true),
                    Layer("d_shown", {Element(ELE_RECTANGLE, "green", "r", "t", PLACE_CELL, 1, 0)})};
  page.vec_layer[3].vec_element[0].b_hide = true;
  ASSERT_TRUE(window_.LoadRoot(page));
  EXPECT_EQ(Pixel(100, 100), RGB(0, 0, 255));
  EXPECT_EQ(Pixel(400, 100), RGB(255, 0, 0));
}

TEST_F(RenderDataWndTest, TextBackgroundNeedsAColourAndAnAlpha) {
  for (int alpha : {0, 255}) {
    SCOPED_TRACE(alpha);
    RenderRoot page = Page({Table("t", {Col(600)})});
    TextStyle text;
    Name(text.name, "text");
    Name(text.font, "宋体");
    text.font_size = -12;
    text.text_color = 0;
    text.text_bkg_color = static_cast<int32_t>(RGB(0, 255, 0));
    text.text_bkg_alpha = alpha;
    page.header.style_zone.vec_text_style = {text};
    DataText data;
    Name(data.name, "hello");
    data.text = "hello";
    page.data.vec_dat_text = {data};
    page.vec_layer = {Layer("a", {Element(ELE_RECTANGLE, "red", "r", "t")}),
                      Layer("b", {Element(ELE_TEXT, "text", "hello", "t")})};
    ASSERT_TRUE(window_.LoadRoot(page));
    driver_.Flush();
    const QImage look = ui::CUiTestDriver::Grab(window_);
    int green = 0;
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 60; ++x) green += look.pixel(x, y) == qRgb(0, 255, 0);
    EXPECT_EQ(green > 0, alpha != 0);
    if (alpha == 0) {
      EXPECT_EQ(look.pixel(300, 100), qRgb(255, 0, 0));
    }
  }
}

// A text wider than its cell was once drawn uncut and clipped at the
// cell's edge, so 123456.78 in a 50-pixel cell showed as "12345": another
// number. It ends in "..." after its first digits, as the lists cut it.
TEST_F(RenderDataWndTest, ATextTooWideForItsPlaceEndsInDots) {
  RenderRoot page = Page({Table("t", {Col(50), Col(0, 1)})});
  TextStyle text;
  Name(text.name, "text");
  Name(text.font, "宋体");
  text.font_size = -12;
  text.text_color = 0;
  text.text_bkg_color = -1;
  text.text_align = static_cast<int32_t>(ui::DT_LEFT | ui::DT_VCENTER | ui::DT_SINGLELINE);
  page.header.style_zone.vec_text_style = {text};
  DataText data;
  Name(data.name, "amount");
  data.text = "123456.78";
  page.data.vec_dat_text = {data};
  page.vec_layer = {Layer("a", {Element(ELE_TEXT, "text", "amount", "t", PLACE_CELL, 0, 0)})};
  ASSERT_TRUE(window_.LoadRoot(page));
  driver_.Flush();

  ui::CUiMemDC expected(600, 200);
  expected.SelectObject(CFontCache::Instance().GetFont("宋体", -12));
  std::string shown = data.text;
  while (expected.GetTextExtent((shown + "...").c_str()).x > 50) shown.pop_back();
  ASSERT_GE(shown.size(), 2u);
  expected.SetBkMode(ui::TRANSPARENT);
  expected.DrawText((shown + "...").c_str(), ui::UiRect{0, 0, 50, 200}, static_cast<uint32_t>(text.text_align));
  const QImage look = ui::CUiTestDriver::Grab(window_);
  int differ = 0;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 60; ++x) {
      const QRgb c = look.pixel(x, y);
      differ += RGB(qRed(c), qGreen(c), qBlue(c)) != expected.GetPixel(x, y);
    }
  EXPECT_EQ(differ, 0);
}

TEST_F(RenderDataWndTest, NoHotLayoutBindsNothing) {
  RenderRoot page = Page({Table("t", {Col(600)})});
  Name(page.hot_layout, "other");
  page.vec_layer = {Layer("a", {Element(ELE_RECTANGLE, "red", "r", "t")})};
  // Bound elsewhere: the copy must not keep the caller's pointers.
  page.vec_layer[0].vec_element[0].bound_place = &page.header.vec_layout[0].vec_layout_tb[0];
  page.vec_layer.push_back(Layer("0_first", {}));
  EXPECT_FALSE(window_.LoadRoot(page));
  EXPECT_EQ(window_.CurrentLayout(), nullptr);
  EXPECT_EQ(ElementAt("a", 0).bound_place, nullptr);
  EXPECT_EQ(page.vec_layer[0].vec_element[0].bound_place, &page.header.vec_layout[0].vec_layout_tb[0]);
  EXPECT_STREQ(page.vec_layer[0].name, "a") << "the caller's lists keep their order";
  EXPECT_EQ(Pixel(300, 100), RGB(255, 255, 255));
}

TEST_F(RenderDataWndTest, FilesLoadAndOtherRootTypesAreRefused) {
  zel_test::TempDir dir;
  RenderRoot page = Page({Table("t", {Col(600)})});
  page.vec_layer = {Layer("a", {Element(ELE_RECTANGLE, "green", "r", "t")})};
  ASSERT_TRUE(engine_->SaveFile((dir / "page.xml").c_str(), MdClassOf<RenderRoot>(), &page, kVexoXmlAttributeForm));
  const TextStyle style;
  ASSERT_TRUE(engine_->SaveFile((dir / "style.xml").c_str(), MdClassOf<TextStyle>(), &style, kVexoXmlAttributeForm));

  ASSERT_TRUE(window_.LoadFile((dir / "page.xml").c_str()));
  EXPECT_STREQ(window_.Page().name, "page");
  EXPECT_EQ(Pixel(300, 100), RGB(0, 255, 0));
  EXPECT_FALSE(window_.LoadFile((dir / "style.xml").c_str()));
  EXPECT_FALSE(window_.LoadFile((dir / "none.xml").c_str()));
  EXPECT_STREQ(window_.Page().name, "page");
  EXPECT_NE(ElementAt("a", 0).bound_place, nullptr);
  EXPECT_EQ(Pixel(300, 100), RGB(0, 255, 0));
}

}  // namespace
