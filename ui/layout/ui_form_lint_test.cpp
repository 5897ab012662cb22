/*
 * Runs UiFormLint over forms held in UiFormCatalog. The sample forms must give no faults at their
 * own size or 16 pixels smaller each way, and a form built with known faults must give exactly
 * those. Check reports each fault as a string, so the tests compare texts.
 */
#include "ui/testing/ui_form_lint.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "ui/testing/ui_sample_forms.h"
#include "ui/windows/ui_form.h"

namespace ui {
namespace {

bool Has(const std::vector<std::string>& faults, const std::string& fault) {
  return std::find(faults.begin(), faults.end(), fault) != faults.end();
}

TEST(UiFormLint, SampleFormsPassAtTheirSizeAndSmaller) {
  AddSampleForms();
  for (int id : {kSampleForm, kInnerForm}) {
    const UiForm* form = UiFormCatalog::Find(id);
    // Stops the test here on a missing form, since form->width is read below.
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(UiFormLint::Check(id), std::vector<std::string>{}) << id;
    EXPECT_EQ(UiFormLint::Check(id, form->width - 16, form->height - 16), std::vector<std::string>{}) << id;
  }
}

TEST(UiFormLint, ReportsSeededFaults) {
  constexpr int kBad = 9100;
  UiForm bad{kBad, "坏", 200, 100};
  bad.items = {
      {1, UiItemKind::kButton, "确定", {8, 8, 60, 32}},
      {2, UiItemKind::kEdit, "", {40, 20, 120, 44}},                    // over item 1
      {3, UiItemKind::kButton, "很长很长的按钮标题", {8, 60, 40, 84}},  // caption too wide
      {4, UiItemKind::kStatic, "外面", {150, 8, 250, 24}},              // past the right edge
      {5, UiItemKind::kStatic, "页一", {130, 60, 190, 76}, WS_VISIBLE, 1},
      {6, UiItemKind::kStatic, "页二", {130, 60, 190, 76}, WS_VISIBLE, 1},  // one stack: may overlap
      {7, UiItemKind::kStatic, "藏", {8, 8, 40, 24}, 0},                    // hidden: never overlaps
  };
  UiFormCatalog::Add(bad);
  std::vector<std::string> faults = UiFormLint::Check(kBad);
  // Item 1 spans 8..60 by 8..32 and item 2 spans 40..120 by 20..44, so they share 40..60 by
  // 20..32.
  EXPECT_TRUE(Has(faults, "form 9100 item 1 overlaps item 2"));
  EXPECT_TRUE(Has(faults, "form 9100 item 3 caption clipped"));
  EXPECT_TRUE(Has(faults, "form 9100 item 4 outside"));
  // The exact count shows that stacked items 5 and 6 and hidden item 7 add no faults.
  EXPECT_EQ(faults.size(), 3u) << testing::PrintToString(faults);
}

}  // namespace
}  // namespace ui
