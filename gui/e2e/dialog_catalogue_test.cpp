// The whole catalogue of the client's dialog classes: every dialog id the
// client knows makes its own class through the factory, on its own form.

#include <gtest/gtest.h>

#include <iterator>
#include <memory>

#include "gui/kit/dialog_factory.h"
#include "gui/shell/client_globals.h"
#include "ui/ui_form.h"
#include "ui/ui_window.h"

namespace {

struct CatalogueEntry {
  int dlg_id;
  const char* class_name;
  int form_id;
};

// Every dialog id with its class and form; 21, 25 and 40 to 43 are unused.
constexpr CatalogueEntry kCatalogue[] = {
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

constexpr int kAboutForm = 100;

TEST(DialogCatalogue, EveryIdMakesItsClassOnItsCataloguedForm) {
  ASSERT_TRUE(ClientGlobals::Init());
  EXPECT_EQ(std::size(kCatalogue), 58u);
  ui::CUiWindow parent;
  ASSERT_TRUE(parent.Create(nullptr, 0, "", ui::UiRect{0, 0, 1000, 700}, 0));
  for (const CatalogueEntry& entry : kCatalogue) {
    SCOPED_TRACE(entry.class_name);
    if (!IsDialogRegistered(entry.dlg_id)) {
      ADD_FAILURE() << "no class registered for " << entry.dlg_id;
      continue;
    }
    // Looked up before any window is made: a class's own Add... call
    // catalogued it, not the factory's empty stand-in form.
    EXPECT_NE(ui::UiFormCatalog::Find(entry.form_id), nullptr);
    std::unique_ptr<CDlgBase> dialog(CreateDialogById(entry.dlg_id, &parent));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetDlgId(), entry.dlg_id);
    EXPECT_STREQ(dialog->GetDlgClassName(), entry.class_name);
    EXPECT_EQ(dialog->GetFormId(), entry.form_id);
    // Freed with its window, never through DestroyWindow: the tip frees
    // itself when its window is destroyed.
  }
  EXPECT_NE(ui::UiFormCatalog::Find(kAboutForm), nullptr);
}

}  // namespace
