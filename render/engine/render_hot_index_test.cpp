/*
 * Builds hit-test indexes from hand-made elements and checks which element a point finds: on
 * shared edges, outside the page, under overlaps and, for random elements, against a plain scan.
 * The last test goes through the engine, where the elements come from running a script. Hits are
 * pointers into the indexed list, so that list has to outlive the index and stay unchanged.
 */
#include "render/engine/render_hot_index.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "render/testing/render_test_page.h"

namespace {

PrintedElement Element(int32_t number, RenderRect bounds) {
  PrintedElement element{};
  element.number = number;
  element.bounds = bounds;
  return element;
}

// Numbers of the elements hit at the points, -1 for none.
std::vector<int32_t> Hits(const RenderHotIndex& index, const std::vector<std::pair<int32_t, int32_t>>& points) {
  std::vector<int32_t> numbers;
  for (auto [x, y] : points) {
    const PrintedElement* hit = index.HitTest(x, y);
    numbers.push_back(hit == nullptr ? -1 : hit->number);
  }
  return numbers;
}

TEST(RenderHotIndex, EdgesBelongToTheCellBeforeThem) {
  // Two columns side by side, 0..100 and 100..150, and below them a wide
  // element 0..150 from y 200 to 250.
  std::vector<PrintedElement> elements = {Element(7, {0, 0, 100, 200}), Element(8, {100, 0, 150, 200}),
                                          Element(9, {0, 200, 150, 250})};
  RenderHotIndex index;
  index.Build(elements);
  // x = 100 is the shared edge and belongs to 7, while 101 is already in 8. Likewise y = 200 still
  // hits 8 and 201 hits 9. (-5, -5) falls to the first cell, which 7 covers.
  EXPECT_EQ(Hits(index, {{50, 50}, {100, 50}, {101, 50}, {150, 50}, {-5, -5}, {0, 0}, {120, 200}, {120, 201}}),
            (std::vector<int32_t>{7, 7, 8, 8, 7, 7, 8, 9}));
  // Past the last edge on either axis, nothing.
  EXPECT_EQ(Hits(index, {{151, 50}, {50, 251}, {1000, 1000}}), (std::vector<int32_t>{-1, -1, -1}));
}

TEST(RenderHotIndex, LaterElementWinsWhereTheyOverlap) {
  std::vector<PrintedElement> elements = {Element(3, {0, 0, 100, 100}), Element(4, {50, 50, 150, 150}),
                                          Element(2, {0, 0, 10, 10})};
  RenderHotIndex index;
  index.Build(elements);
  // At (5, 5) element 2 was printed last, but 3 has the higher number and wins. (125, 25) lies
  // between the outer edges, yet no element covers it.
  EXPECT_EQ(Hits(index, {{25, 25}, {75, 75}, {125, 125}, {5, 5}, {125, 25}}), (std::vector<int32_t>{3, 4, 4, 3, -1}));
  index.Clear();
  EXPECT_TRUE(index.Empty());
  EXPECT_EQ(index.HitTest(5, 5), nullptr);
}

// Against a scan of all elements, on overlapping elements of random sizes
// (some empty): inside the edges a point hits the highest-numbered element
// with left < x <= right and top < y <= bottom.
TEST(RenderHotIndex, HitsMatchAScanOfAllElements) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int32_t> coordinate(0, 400);
  std::vector<PrintedElement> elements;
  for (int32_t i = 0; i < 300; ++i) {
    int32_t x = coordinate(random), y = coordinate(random);
    // Numbers repeat every 50 elements, so six elements share each number and ties do occur. The
    // divisions can give a width or height of 0, and such an element must never be hit.
    elements.push_back(Element(i % 50, {x, y, x + coordinate(random) / (i % 3 + 1), y + coordinate(random) / 4}));
  }
  RenderHotIndex index;
  index.Build(elements);
  std::uniform_int_distribution<int32_t> inside(index.x_edges().front() + 1, index.y_edges().back());
  for (int k = 0; k < 5000; ++k) {
    int32_t x = inside(random), y = inside(random);
    const PrintedElement* expected = nullptr;
    for (const PrintedElement& e : elements) {
      const RenderRect& b = e.bounds;
      bool covers = b.left < x && x <= b.right && b.top < y && y <= b.bottom;
      // With >= the later of two equal numbers replaces the earlier, the same tie rule the index
      // follows.
      if (covers && (expected == nullptr || e.number >= expected->number)) expected = &e;
    }
    // Compares addresses, since equal numbers would hide a hit on the wrong one of two tied
    // elements.
    ASSERT_EQ(index.HitTest(x, y), expected) << x << "," << y;
  }
}

TEST(RenderHotIndex, EngineHitsThePrintedPage) {
  RenderTestPage page;
  ASSERT_TRUE(page.Compile(
      "layer = \"L\" : table = \"t\" : { row [0] = {10, 1}; cell [0][0] = {100}, { print(\"a\"); print(\"b\"); };"
      " cell [0][1] = {50}, { print(\"c\"); }; };"));
  EXPECT_EQ(page.engine.HitTest(10, 10), nullptr) << "nothing before the first run";
  ASSERT_TRUE(page.Run());
  ASSERT_NE(page.engine.HitTest(10, 10), nullptr);
  // "a" and "b" share a cell, and "b" wins as the later print. The result is the engine's own
  // element, not a copy.
  EXPECT_EQ(page.engine.HitTest(10, 10), &page.engine.printed_elements()[1]);
  // The edge between the two cells still belongs to the first one.
  EXPECT_EQ(page.engine.HitTest(100, 10), &page.engine.printed_elements()[1]);
  EXPECT_EQ(page.engine.HitTest(120, 10), &page.engine.printed_elements()[2]);
  EXPECT_EQ(page.engine.HitTest(200, 10), nullptr);
}

}  // namespace
