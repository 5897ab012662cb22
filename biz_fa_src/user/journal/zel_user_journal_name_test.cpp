#include "biz_fa_src/user/journal/zel_user_journal_name.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

TEST(JournalActionNumber, ReadsTheFirstNumberOfANameTheFormatMade) {
  const struct {
    const char* format;
    const char* path;
    int64_t expected;  // -1: the name does not fit
  } cases[] = {
      {"%s/%08d_%04d%02d%02d%02d%02d%02d.act", "d/00000012_20260102030405.act", 12},
      {"%s/%d%04d%02d%02d%02d%02d%02d.act", "d/1220260102030405.act", 12},  // no separator, unpadded
      {"%s/%d.act", "d/7.act", 7},
      {"%s/a.b%d.act", "d/a.b7.act", 7},
      {"%s/a.b%d.act", "d/axb7.act", -1},  // '.' is no wildcard
      {"%s/%08d.act", "d/x.act", -1},
      {"%s/%08d.act", "e/00000001.act", -1},  // another folder
      {"%s/%x.act", "d/7.act", -1},
  };
  for (const auto& c : cases) {
    int64_t number = -1;
    const bool read = JournalActionNumber(c.format, "d", c.path, &number);
    EXPECT_EQ(read, c.expected >= 0) << c.path;
    if (read) {
      EXPECT_EQ(number, c.expected) << c.path;
    }
  }
}

// A person's file in a set folder may hold a backslash in its name: only
// '/' ends a folder, so such a journal retires under its whole name.
TEST(SetFileNameOf, OnlyASlashSeparates) {
  EXPECT_EQ(SetFileNameOf("d/00000012.act"), "00000012.act");
  EXPECT_EQ(SetFileNameOf("d/notes\\old.act"), "notes\\old.act");
  EXPECT_EQ(SetFileNameOf("00000012.act"), "00000012.act");
  int64_t number = -1;
  ASSERT_TRUE(RetiredJournalActionNumber("%s/%08d.act", "d", "d/history/00000012.act", &number));
  EXPECT_EQ(number, 12);
}

// Regression: names without zero padding were replayed in text order, so
// journal 10 ran before journal 9.
TEST(SortJournalsForReplay, OrdersByActionNumberWithStrangersFirst) {
  std::vector<std::string> journals = {"d/10_20260101000000.act", "d/old.act", "d/9_20260101000000.act",
                                       "d/100_20250101000000.act"};
  SortJournalsForReplay("%s/%d_%04d%02d%02d%02d%02d%02d.act", "d", &journals);
  EXPECT_EQ(journals, (std::vector<std::string>{"d/old.act", "d/9_20260101000000.act", "d/10_20260101000000.act",
                                                "d/100_20250101000000.act"}));
}

}  // namespace
