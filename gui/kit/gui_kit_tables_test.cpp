// The shared resource block, the dialog id table and the result box.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "gui/kit/dlg_ids.h"
#include "gui/kit/gui_resources.h"
#include "gui/kit/result_box.h"
#include "ui/testing/ui_test_driver.h"

namespace {

std::vector<int> g_calls;
template <class T, int N>
T& Counted() {
  static T* object = reinterpret_cast<T*>(uintptr_t{0x1000} * N);
  g_calls.push_back(N);
  return *object;
}

TEST(GuiResources, FilledOnceInFieldOrder) {
  g_calls.clear();
  const GuiResourceMakers makers = {&Counted<CBrushCache, 1>, &Counted<CFontCache, 2>, &Counted<CPenCache, 3>,
                                    &Counted<CImageCache, 4>, &Counted<CTreeItemAttrTable, 5>};
  CGuiResources block;
  FillGuiResources(makers, &block);
  EXPECT_EQ(g_calls, (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(reinterpret_cast<uintptr_t>(block.attrs), 0x5000u);

  InitGuiResources();
  InitGuiResources();
  EXPECT_EQ(g_GuiResourcesPtr->brushes, &CBrushCache::Instance());
  EXPECT_EQ(g_GuiResourcesPtr->images, &CImageCache::Instance());
  EXPECT_EQ(g_GuiResourcesPtr->attrs, &CTreeItemAttrTable::Instance());
}

TEST(DlgIds, FiftyEightUniqueRowsWithTheGapsUnused) {
  std::set<int> ids, forms;
  std::set<std::string> names;
  for (const DlgIdEntry& e : kDlgIds) {
    ids.insert(e.dlg_id);
    forms.insert(e.form_id);
    names.insert(e.class_name);
  }
  EXPECT_EQ(ids.size(), 58u);
  EXPECT_EQ(forms.size(), 58u);
  EXPECT_EQ(names.size(), 58u);
  for (int unused : {21, 25, 40, 41, 42, 43, 0, 65}) EXPECT_EQ(FindDlgId(unused), nullptr) << unused;
  EXPECT_STREQ(FindDlgId(1)->class_name, "CDlgAddBillRecordSingle");
  EXPECT_EQ(FindDlgId(64)->form_id, 525);
  EXPECT_EQ(FindDlgIdByClass("CDlgLogin")->dlg_id, 9);
}

TEST(ResultBox, ShowsTheCodesTextWithAnEmptyCaption) {
  ui::CUiTestDriver driver;
  ShowResultBox(nullptr, 0);
  EXPECT_TRUE(driver.BoxTexts().empty());
  driver.ExpectMessageBox("重复的数据，禁止接受", ui::IDOK);
  ShowResultBox(nullptr, 9);
  driver.ExpectMessageBox("", ui::IDOK);
  ShowResultBox(nullptr, 18);
  EXPECT_EQ(driver.BoxTexts(), (std::vector<std::string>{"重复的数据，禁止接受", ""}));
}

}  // namespace
