#include "biz_fa_src/user/zel_user_journal_name.h"

#include <gtest/gtest.h>

namespace {

TEST(FormatJournalName, FillsTheFolderAndNumbersOrRefusesTheFormat) {
  const int32_t numbers[] = {7, 2026, 1, 2, 3, 4, 5};
  const struct {
    const char* format;
    const char* expected;  // null: refused
  } cases[] = {
      {"%s/%08d_%04d%02d%02d%02d%02d%02d.act", "d/00000007_20260102030405.act"},
      {"%s/%d.act", "d/7.act"},
      {"%s/100%%_%d.act", "d/100%_7.act"},
      {"%s/%d.txt", nullptr},                // not a journal name
      {"%s/../%d.act", nullptr},             // outside the set folder
      {"%s/sub/%d.act", nullptr},            // in a subfolder
      {"%d/%s.act", nullptr},                // conversions out of order
      {"%s/%x.act", nullptr},                // another conversion
      {"%s/%s.act", nullptr},                // a second text
      {"%s/%d%d%d%d%d%d%d%d.act", nullptr},  // more numbers than given
      {"x/%d.act", nullptr},                 // no folder
  };
  for (const auto& c : cases) {
    std::string out = "untouched";
    const bool made = FormatJournalName(c.format, "d", numbers, 7, &out);
    EXPECT_EQ(made, c.expected != nullptr) << c.format;
    EXPECT_EQ(out, c.expected != nullptr ? c.expected : "untouched") << c.format;
  }
}

}  // namespace
