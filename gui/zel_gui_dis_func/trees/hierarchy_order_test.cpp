// The hierarchy ordering: levels, the order of siblings, and what is left
// out (missing parents, cycles and everything below them).

#include "gui/zel_gui_dis_func/trees/hierarchy_order.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "md/accounting_dto.h"

namespace {

// `position` is wider than the record's own field, so a row can give its value in unsigned form,
// up to 65535.
struct Node {
  int32_t id, parent_id;
  int position;
};

// "id:level" of every ordered record, "-" for no level.
std::string OrderOf(const std::vector<Node>& nodes) {
  std::vector<ProjectInfo> records;
  for (const Node& n : nodes) {
    ProjectInfo p{};
    p.id = n.id;
    p.parent_id = n.parent_id;
    // The two casts keep the low 16 bits: 65535 is stored as -1, while 21845 stays positive. A
    // signed comparison would therefore put the 65535 row first, and the expected "3:0 2:0 1:0"
    // rules that out.
    p.position = static_cast<int16_t>(static_cast<uint16_t>(n.position));
    records.push_back(p);
  }
  std::string order;
  for (const ProjectInfo& p : OrderHierarchy(records)) {
    if (!order.empty()) order += " ";
    order += std::to_string(p.id) + ":" + (HasHierarchyLevel(p) ? std::to_string(p.depth) : "-");
  }
  return order;
}

TEST(HierarchyOrder, LevelsSiblingsAndWhatIsLeftOut) {
  const struct {
    const char* what;
    std::vector<Node> nodes;
    const char* order;
  } kCases[] = {
      {"empty", {}, ""},
      {"tops by id", {{3, 0, 0}, {1, 0, 0}, {2, 0, 0}}, "1:0 2:0 3:0"},
      {"positions compare unsigned", {{1, 0, 65535}, {2, 0, 21845}, {3, 0, 0}}, "3:0 2:0 1:0"},
      {"a child with a lower id than its parent", {{5, 0, 0}, {2, 5, 0}, {1, 2, 0}}, "5:0 2:1 1:2"},
      {"a parent before its children, level before position", {{1, 0, 9}, {2, 1, 0}, {3, 0, 5}}, "3:0 1:0 2:1"},
      {"a missing parent and its children", {{1, 0, 0}, {2, 7, 0}, {3, 2, 0}}, "1:0 2:- 3:-"},
      {"a cycle and its children", {{1, 2, 0}, {2, 1, 0}, {3, 1, 0}, {4, 0, 0}}, "4:0 1:- 2:- 3:-"},
      {"its own parent", {{1, 1, 0}, {2, 0, 0}}, "2:0 1:-"},
  };
  // In the cycle row, 1 and 2 name each other and 3 hangs from 1. None of them leads up to a top
  // record, so all three follow 4 with no level.
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(OrderOf(c.nodes), c.order);
  }
}

TEST(HierarchyOrder, TheRecordsGivenStayAsTheyAre) {
  std::vector<BillType> records(2);
  records[0].id = 2;
  // A stale level in the input: the ordered copy has to get 0 here, and this record has to keep
  // its 7.
  records[0].depth = 7;
  records[1].id = 1;
  const std::vector<BillType> ordered = OrderHierarchy(records);
  ASSERT_EQ(ordered.size(), 2u);
  EXPECT_EQ(ordered[0].id, 1);
  EXPECT_EQ(ordered[1].depth, 0);
  EXPECT_EQ(records[0].id, 2);
  EXPECT_EQ(records[0].depth, 7);
}

TEST(HierarchyOrder, ALongChainWhoseIdsFallTowardsTheTopGetsEveryLevel) {
  constexpr int32_t kLength = 20000;
  std::vector<HierarchyLink> links;
  // Each id names the next higher one as its parent and 20000 is the top, so every parent stands
  // after its child in the input. The result is the input reversed: index 19999 comes first at
  // level 0, and id 1 comes last at level 19999.
  for (int32_t id = 1; id <= kLength; ++id) links.push_back({id, id == kLength ? 0 : id + 1, 0});
  const std::vector<HierarchyPlace> places = OrderHierarchyLinks(links);
  ASSERT_EQ(places.size(), static_cast<size_t>(kLength));
  EXPECT_EQ(places.front().index, static_cast<size_t>(kLength - 1));
  EXPECT_EQ(places.back().level, kLength - 1);
}

}  // namespace
