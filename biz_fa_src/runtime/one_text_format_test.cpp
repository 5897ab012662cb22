// Filling a file-name format of the start data without printf.

#include "biz_fa_src/runtime/one_text_format.h"

#include <gtest/gtest.h>

namespace {

TEST(OneTextFormat, FillsOneTextAndRefusesEveryOtherConversion) {
  const struct {
    const char* format;
    bool ok;
    const char* expected;
  } cases[] = {
      {"%s/local_actions.xml", true, "./acc_data/S/local_actions.xml"},
      {"%s/100%%.xml", true, "./acc_data/S/100%.xml"},
      {"fixed.xml", true, "fixed.xml"},
      {"%s/%s", false, ""},
      {"%d.xml", false, ""},
      {"%s%n", false, ""},
      {"%s/%", false, ""},
  };
  // The second %s of "%s/%s" and the last % of "%s/%" come after text was already filled in, so
  // these cases check a refusal in the middle of the work.
  for (const auto& c : cases) {
    std::string out = "untouched";
    EXPECT_EQ(FormatOneText(c.format, "./acc_data/S", 255, &out), c.ok) << c.format;
    EXPECT_EQ(out, c.ok ? c.expected : "untouched") << c.format;
  }
  std::string cut;
  // A text of 300 bytes against a limit of 255: the cut counts as success, not as a refusal.
  ASSERT_TRUE(FormatOneText("%s", std::string(300, 'a'), 255, &cut));
  EXPECT_EQ(cut.size(), 255u);
}

}  // namespace
