// The count prompt: what the typed text gives, what Cancel leaves, and its
// form on the grid.

#include "gui/bills/dlg_pop_br_cnt.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ui/testing/ui_form_lint.h"
#include "ui/testing/ui_test_driver.h"

namespace {

constexpr int kCombo = 1194;

class DlgPopBRCntTest : public ::testing::Test {
 protected:
  void SetUp() override { AddDlgPopBRCnt(); }

  // Runs the prompt, types `typed` and presses 选择; the count it gives, or
  // none when it refused the text: it then said so in a box and stayed open
  // (until Esc), leaving the count alone.
  std::optional<int32_t> RunPrompt(const std::u8string& typed, bool refused) {
    int32_t count = -7;
    bool stayed_open = false;
    driver_.ExpectDialog(503, [&](ui::CUiDialog& dialog) {
      items_ = driver_.Items(kCombo);
      driver_.TypeText(kCombo, typed);
      if (refused) driver_.ExpectMessageBox("0 ~ 10000 之间的整数", ui::IDOK);
      driver_.Click(ui::IDOK);
      stayed_open = dialog.IsRunningModal();
      if (stayed_open) driver_.KeyClick(kCombo, ui::VK_ESCAPE);
    });
    CDlgPopBRCnt dialog(&count, nullptr);
    const int result = dialog.DoModal();
    EXPECT_EQ(stayed_open, refused);
    EXPECT_EQ(result, refused ? ui::IDCANCEL : ui::IDOK);
    if (result != ui::IDOK) {
      EXPECT_EQ(count, -7);
      return std::nullopt;
    }
    return count;
  }

  ui::CUiTestDriver driver_;
  std::vector<std::string> items_;
};

// Regression: the prompt said 0 ~ 10000 but took 50000, took "abc" as 0 and
// "12ab" as 12.
TEST_F(DlgPopBRCntTest, OnlyAWholeNumberWithinItsLabelsRangeBecomesACount) {
  const struct {
    const char8_t* typed;
    std::optional<int32_t> count;
  } kCases[] = {{u8"250", 250},
                {u8"2", 2},  // once completed to the list's "200"
                {u8"0", 0},
                {u8" 10000 ", 10000},
                {u8"0005000", 5000},
                {u8"10001", std::nullopt},
                {u8"50000", std::nullopt},
                {u8"99999999999", std::nullopt},
                {u8"", std::nullopt},
                {u8"abc", std::nullopt},
                {u8"12ab", std::nullopt},
                {u8"-5", std::nullopt},
                {u8"+7", std::nullopt},
                {u8"1e3", std::nullopt},
                {u8"3.5", std::nullopt}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(reinterpret_cast<const char*>(c.typed));
    EXPECT_EQ(RunPrompt(c.typed, !c.count.has_value()), c.count);
  }
  EXPECT_EQ(items_, (std::vector<std::string>{"100", "200", "500", "1000", "2000", "5000"}));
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
