// The shared resource block, the dialog id table and the result box.

#include <gtest/gtest.h>

#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "gui/kit/dlg_ids.h"
#include "gui/kit/gui_resources.h"
#include "gui/kit/result_box.h"
#include "ui/testing/ui_test_driver.h"

namespace {

// Shared by every Counted instance, in call order; a test clears it before it counts.
std::vector<int> g_calls;
template <class T, int N>
T& Counted() {
  static T* object = reinterpret_cast<T*>(uintptr_t{0x1000} * N);
  g_calls.push_back(N);
  return *object;
}

TEST(GuiResources, FilledOnceInFieldOrder) {
  g_calls.clear();
  // The numbers follow the order in which the calls are expected, so a maker called twice, left
  // out or out of turn changes g_calls.
  const GuiResourceMakers makers = {&Counted<CBrushCache, 1>, &Counted<CFontCache, 2>, &Counted<CPenCache, 3>,
                                    &Counted<CImageCache, 4>, &Counted<CTreeItemAttrTable, 5>};
  CGuiResources block;
  FillGuiResources(makers, &block);
  EXPECT_EQ(g_calls, (std::vector<int>{1, 2, 3, 4, 5}));
  // The fifth maker's address must arrive in attrs, which shows that the block keeps what the
  // maker returned and not a copy.
  EXPECT_EQ(reinterpret_cast<uintptr_t>(block.attrs), 0x5000u);

  // The second call must leave the block pointing at the same singletons.
  InitGuiResources();
  InitGuiResources();
  EXPECT_EQ(g_GuiResourcesPtr->brushes, &CBrushCache::Instance());
  EXPECT_EQ(g_GuiResourcesPtr->images, &CImageCache::Instance());
  EXPECT_EQ(g_GuiResourcesPtr->attrs, &CTreeItemAttrTable::Instance());
}

// Every row, read against the list of the client's dialogs: a wrong class
// or form in any row, a repeated id, form or class, a used gap or a row the
// lookups cannot find fails here.
TEST(DlgIds, FiftyEightUniqueRowsWithTheGapsUnused) {
  // clang-format off
  const DlgIdEntry kExpected[] = {
      {1, "CDlgAddBillRecordSingle", 138},
      {2, "CDlgAlerts", 154},
      {3, "CDlgMgrBRAutomation", 176},
      {4, "CDlgContact", 155},
      {5, "CDlgCreateBillBook", 145},
      {6, "CDlgDiary", 156},
      {7, "CDlgError", 169},
      {8, "CDlgLiveUpdate", 168},
      {9, "CDlgLogin", 132},
      {10, "CDlgMgrAccountingAccount", 134},
      {11, "CDlgMgrAccPerson", 170},
      {12, "CDlgMgrBillBook", 135},
      {13, "CDlgMgrBillType", 136},
      {14, "CDlgMgrCompany", 140},
      {15, "CDlgMgrProfile", 144},
      {16, "CDlgMgrProject", 137},
      {17, "CDlgMgrUser", 133},
      {18, "CDlgMgrRole", 143},
      {19, "CDlgNavAccounting", 141},
      {20, "CDlgNavManage", 501},
      {22, "CDlgPopAddAlerts", 159},
      {23, "CDlgPopAddContact", 158},
      {24, "CDlgPopAddDiary", 157},
      {26, "CDlgPopBillRecordView", 152},
      {27, "CDlgPopBRAutomation", 506},
      {28, "CDlgPopBRCnt", 503},
      {29, "CDlgPopBRTemplate", 502},
      {30, "CDlgPopFieldSel", 504},
      {31, "CDlgPopRebuildDL", 505},
      {32, "CDlgPopTip", 167},
      {33, "CDlgRecentlyBillRecord", 146},
      {34, "CDlgRegister", 130},
      {35, "CDlgSingleAccountingAccount", 148},
      {36, "CDlgSingleBillType", 149},
      {37, "CDlgSingleProject", 147},
      {38, "CDlgSingleAccPerson", 508},
      {39, "CDlgSingleBRAutomation", 509},
      {44, "CDlgTabBraWorkTime", 177},
      {45, "CDlgTabBraExcludeTime", 179},
      {46, "CDlgTabBraPoint", 180},
      {47, "CDlgPopBRComplexFind", 181},
      {48, "CDlgPopBRTransfer", 510},
      {49, "CDlgTabFindType", 511},
      {50, "CDlgTabFindConExclude", 513},
      {51, "CDlgTabFindConInclude", 512},
      {52, "CDlgPopBRList", 514},
      {53, "CDlgBarNav", 515},
      {54, "CDlgPopAddBillBook", 516},
      {55, "CDlgFunctionNav", 517},
      {56, "CDlgFace", 518},
      {57, "CDlgPopAddAccType", 519},
      {58, "CDlgPopAccTransfer", 520},
      {59, "CDlgPopOneKeySync", 184},
      {60, "CDlgPopNetRegister", 522},
      {61, "CDlgPopNetLogin", 521},
      {62, "CDlgPopTryDemo", 523},
      {63, "CDlgPopUpdateMsg", 524},
      {64, "CDlgPopQuickStatDetail", 525},
  };
  // clang-format on
  ASSERT_EQ(std::size(kExpected), kDlgIds.size());
  // A set drops duplicates, so a repeated id, form or class name leaves its set smaller than the
  // 58 rows.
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
  const std::set<int> kGaps = {21, 25, 40, 41, 42, 43};
  // Walks kExpected beside the ids and moves on only at a used id, so the expected rows must stay
  // in ascending id order.
  const DlgIdEntry* next = std::begin(kExpected);
  // Runs one id past each end of the table's 1 to 64. Of these 66 ids, 0, 65 and the six gaps are
  // skipped, which leaves 58, one for each expected row, so `next` is not read past the end.
  for (int id = 0; id <= 65; ++id) {
    SCOPED_TRACE(id);
    const DlgIdEntry* found = FindDlgId(id);
    if (id == 0 || id == 65 || kGaps.count(id) > 0) {
      EXPECT_EQ(found, nullptr);
      continue;
    }
    // Both checks stop the test: `found` is read just below, and once the ids are out of step
    // every later row would fail too.
    ASSERT_NE(found, nullptr);
    ASSERT_EQ(next->dlg_id, id);
    EXPECT_STREQ(found->class_name, next->class_name);
    EXPECT_EQ(found->form_id, next->form_id);
    // Compares addresses: both lookups must reach the same row of kDlgIds, not just equal
    // contents.
    EXPECT_EQ(FindDlgIdByClass(next->class_name), found);
    ++next;
  }
  EXPECT_EQ(next, std::end(kExpected));
  EXPECT_EQ(FindDlgIdByClass("CDlgNone"), nullptr);
}

TEST(ResultBox, ShowsTheCodesTextWithAnEmptyCaption) {
  ui::CUiTestDriver driver;
  // Code 0 opens no box at all, unlike code 19 below, which opens one with an empty text.
  ShowResultBox(nullptr, 0);
  EXPECT_TRUE(driver.BoxTexts().empty());
  // The expected text and the answer are set up before the call that opens the box.
  driver.ExpectMessageBox("重复的数据，禁止接受", ui::IDOK);
  ShowResultBox(nullptr, 9);
  driver.ExpectMessageBox("", ui::IDOK);
  ShowResultBox(nullptr, 19);  // a code without a text
  // The texts pile up over the whole test: codes 9 and 19 leave one entry each, code 0 none.
  EXPECT_EQ(driver.BoxTexts(), (std::vector<std::string>{"重复的数据，禁止接受", ""}));
}

}  // namespace
