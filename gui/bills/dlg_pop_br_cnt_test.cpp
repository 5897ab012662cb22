// The count prompt: what the typed text gives, what Cancel leaves, and its
// form on the grid.

#include "gui/bills/dlg_pop_br_cnt.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "ui/testing/ui_form_lint.h"
#include "ui/testing/ui_test_driver.h"

namespace {

constexpr int kCombo = 1194;

class DlgPopBRCntTest : public ::testing::Test {
 protected:
  void SetUp() override { AddDlgPopBRCnt(); }

  // Runs the prompt, types `typed` and presses 选择; the count it gives.
  int32_t RunPrompt(const std::u8string& typed) {
    int32_t count = -7;
    driver_.ExpectDialog(503, [&](ui::CUiDialog&) {
      items_ = driver_.Items(kCombo);
      driver_.TypeText(kCombo, typed);
      driver_.Click(ui::IDOK);
    });
    CDlgPopBRCnt dialog(&count, nullptr);
    EXPECT_EQ(dialog.DoModal(), ui::IDOK);
    return count;
  }

  ui::CUiTestDriver driver_;
  std::vector<std::string> items_;
};

TEST_F(DlgPopBRCntTest, TypedTextBecomesACount) {
  const struct {
    const char8_t* typed;
    int32_t count;
  } kCases[] = {{u8"", 0},
                {u8"abc", 0},
                {u8"250", 250},
                {u8"2", 2},  // once completed to the list's "200"
                {u8"50", 50},
                {u8"99999999999", INT32_MAX},
                {u8"12ab", 12},
                {u8"-99999999999", INT32_MIN},
                {u8"2147483647", INT32_MAX}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(reinterpret_cast<const char*>(c.typed));
    EXPECT_EQ(RunPrompt(c.typed), c.count);
  }
  EXPECT_EQ(items_, (std::vector<std::string>{"100", "200", "500", "1000", "2000", "5000"}));
}

TEST_F(DlgPopBRCntTest, ParsingFollowsAtoiInsideTheIntRange) {
  const struct {
    const char* text;
    int32_t count;
  } kCases[] = {{"  42", 42},      {"+7", 7},   {"-15x", -15}, {"2147483648", INT32_MAX}, {"-2147483648", INT32_MIN},
                {"0005000", 5000}, {"现金", 0}, {nullptr, 0}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text != nullptr ? c.text : "null");
    EXPECT_EQ(ParseCountText(c.text), c.count);
  }
}

TEST_F(DlgPopBRCntTest, CancelLeavesTheCountAlone) {
  int32_t count = 300;
  driver_.ExpectDialog(503, [&](ui::CUiDialog&) {
    driver_.TypeText(kCombo, u8"42");
    driver_.KeyClick(kCombo, ui::VK_ESCAPE);
  });
  CDlgPopBRCnt dialog(&count, nullptr);
  EXPECT_EQ(dialog.DoModal(), ui::IDCANCEL);
  EXPECT_EQ(count, 300);
}

TEST_F(DlgPopBRCntTest, TheFormPassesTheLint) { EXPECT_EQ(ui::UiFormLint::Check(503), std::vector<std::string>{}); }

}  // namespace
