#pragma once
// The dialogs of the client: each one's numeric id (what GetDlgId answers;
// pages use the same number as their page kind), class name (what
// GetDlgClassName answers) and form id. The ids 21, 25 and 40 to 43 are not
// used.

#include <array>
#include <cstring>

struct DlgIdEntry {
  int dlg_id;
  const char* class_name;
  int form_id;
};

// clang-format off
inline constexpr std::array<DlgIdEntry, 58> kDlgIds = {{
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
}};
// clang-format on

// The entry of dialog id `dlg_id`, or null for an unused id.
constexpr const DlgIdEntry* FindDlgId(int dlg_id) {
  for (const DlgIdEntry& entry : kDlgIds) {
    if (entry.dlg_id == dlg_id) return &entry;
  }
  return nullptr;
}

// The entry of the class named `class_name`, or null.
inline const DlgIdEntry* FindDlgIdByClass(const char* class_name) {
  for (const DlgIdEntry& entry : kDlgIds) {
    if (std::strcmp(entry.class_name, class_name) == 0) return &entry;
  }
  return nullptr;
}
