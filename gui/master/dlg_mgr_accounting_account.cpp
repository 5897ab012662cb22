/*
 * Runs the accounts page: it moves one account between the pool's view and the form, and adds two
 * things to the common record page, a balance recomputation and an account-type picker that can
 * create types. Both combo boxes are filled by pool subscriptions, so their items can change while
 * the form is open. That is why selections are restored by text and not by index, and why
 * chosen_type_ remembers the last real type. The subscriptions are dropped in the destructor,
 * before the combo boxes are destroyed.
 */
#include "gui/master/dlg_mgr_accounting_account.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "base/text/amount_text.h"
#include "base/text/fixed_field.h"
#include "biz_fa_src/pool/gui_data_pool.h"
#include "biz_fa_src/user/object/zel_user.h"
#include "gui/kit/amount_box.h"
#include "gui/kit/dialog_factory.h"
#include "gui/kit/gui_resources.h"
#include "gui/kit/result_box.h"
#include "gui/zel_gui_dis_func/pages/master_page_parts.h"
#include "gui/zel_gui_dis_func/trees/combo_display.h"
#include "md/gui_src.h"
#include "tables/master/tb_accounting_account.h"
#include "ui/windows/ui_form.h"
#include "ui/windows/ui_modal_hook.h"

namespace {

using base::CopyToField;
using namespace master_page;

constexpr int kFormId = 134;
constexpr const char* kListKey = "CDlgMgrAccountingAccount::m_ListAcc";
constexpr int kDlgAddAccType = 57;

enum : int {
  kComboPerson = 1017,
  kComboType = 1019,
  kEditName = 1004,
  kEditMoney = 1018,
  kBtnFix = 1284,
  kList = 1020,
};

LayoutRow g_rows[] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}, {5, 0, 0}, {6, 0, 0}, {7, 0, 100}};
// Within a row the shares add up: in row 2 the name grows by 50 percent of the extra width, the
// amount moves by 50 and grows by 25, and 1072 moves by 75 and grows by 25.
LayoutControl g_controls[] = {
    {0, 1121, 0, 100}, {1, 1122, 0, 0},   {1, 1017, 0, 50},  {1, 1101, 50, 0},  {1, 1019, 50, 50}, {1, 1016, 100, 0},
    {2, 1123, 0, 0},   {2, 1004, 0, 50},  {2, 1124, 50, 0},  {2, 1018, 50, 25}, {2, 1103, 75, 0},  {2, 1072, 75, 25},
    {2, 1012, 100, 0}, {3, 1104, 0, 0},   {3, 1005, 0, 100}, {3, 1011, 100, 0}, {4, 1083, 0, 0},   {4, 1125, 0, 50},
    {4, 1081, 50, 0},  {4, 1126, 50, 50}, {5, 1127, 0, 0},   {5, 1128, 0, 50},  {5, 1129, 50, 0},  {5, 1130, 50, 50},
    {5, 1284, 100, 0}, {6, 1131, 0, 100}, {7, 1020, 0, 100},
};

// The text of the item a combo box shows; "" for its fixed last item when
// that stands for a command.
std::string PickedText(const ui::CUiComboBox& combo, bool last_is_command) {
  const int picked = combo.GetCurSel();
  // With three items of which the last is the command, index 2 gives "" while 0 and 1 give their
  // texts. A negative index means that nothing is selected.
  if (picked < 0 || (last_is_command && picked == combo.GetCount() - 1)) return std::string();
  return combo.GetLBText(picked);
}

// Copies the texts, so the result stays valid when the combo box is refilled.
std::vector<std::string> ItemTexts(const ui::CUiComboBox& combo) {
  std::vector<std::string> texts;
  for (int i = 0; i < combo.GetCount(); ++i) texts.push_back(combo.GetLBText(i));
  return texts;
}

}  // namespace

CDlgMgrAccountingAccount::CDlgMgrAccountingAccount(ui::CUiWindow* parent)
    : CRecordPage(kFormId, parent, kList, kListKey, 22),
      m_ComboPerson(g_GuiResourcesPtr),
      m_ComboType(g_GuiResourcesPtr) {}

CDlgMgrAccountingAccount::~CDlgMgrAccountingAccount() {
  CGuiDataPool* pool = CZELUser::GetDataPool();
  // The pool may already be gone when the page is destroyed; then there is nothing to leave.
  if (pool == nullptr) return;
  // The cast gives the same base pointer that SubscribeFields passed, so the pool finds the
  // subscription by it.
  pool->UnsubscribeAll(static_cast<ui::CUiComboBox*>(&m_ComboType));
  pool->UnsubscribeAll(static_cast<ui::CUiComboBox*>(&m_ComboPerson));
}

void CDlgMgrAccountingAccount::DoDataExchange(ui::CUiDdx& dx) {
  dx.Bind(kComboPerson, m_ComboPerson);
  dx.Bind(kComboType, m_ComboType);
  CRecordPage::DoDataExchange(dx);
}

bool CDlgMgrAccountingAccount::OnInitDialog() {
  InitLayout(g_rows, static_cast<int>(std::size(g_rows)), g_controls, static_cast<int>(std::size(g_controls)));
  return CRecordPage::OnInitDialog();
}

void CDlgMgrAccountingAccount::SubscribeFields(CGuiDataPool& pool) {
  // Each publication of the types refills the box, also while the pop-up of OnTypePicked is
  // running, which that method relies on.
  pool.Subscribe(static_cast<ui::CUiComboBox*>(&m_ComboType), &FillAccTypeCombo, MdClassOf<VEC_AccType>(),
                 "VEC_AccType", 1, 0);
  pool.Subscribe(static_cast<ui::CUiComboBox*>(&m_ComboPerson), &FillPersonCombo, MdClassOf<VEC_AccPerson>(),
                 "VEC_AccPerson", 1, 0);
}

void CDlgMgrAccountingAccount::ShowFields(const View_MgrAccountingAccount& view) {
  const AccountingAccount& account = view.aa;
  char money[64];
  // Two decimals are always written, so 1234.5 is shown as "1234.50". snprintf cuts a text longer
  // than the buffer instead of writing past it.
  std::snprintf(money, sizeof money, "%.2lf", account.initial_money);
  GetDlgItem(kEditMoney)->SetWindowText(money);
  SelectByText(m_ComboType, base::FieldText(account.type).c_str());
  SelectByText(m_ComboPerson, base::FieldText(account.person).c_str());
  // Reads back what the box really shows: for a type that is no longer listed this is "", and a
  // cancelled pop-up then returns to no type.
  chosen_type_ = PickedText(m_ComboType, true);
}

void CDlgMgrAccountingAccount::ReadFields(View_MgrAccountingAccount* view) {
  AccountingAccount& account = view->aa;
  // The persons' box has no command item, so its last entry is an ordinary person and must not be
  // dropped.
  CopyToField(account.person, base::CutGbk(PickedText(m_ComboPerson, false), 14));
  // What the account keeps of its type: the page then shows what it stored.
  CopyToField(account.type, base::CutGbk(PickedText(m_ComboType, true), sizeof(TB_AccountingAccount::type) - 1));
  // The value is taken without looking at whether the text was valid; FieldsAccepted parses the
  // same text and reports a bad one to the user.
  account.initial_money = base::ReadAmountText(GetDlgItem(kEditMoney)->GetWindowText(), true).value;
}

// An opening balance may be below 0 (a card that owes) or 0.
bool CDlgMgrAccountingAccount::FieldsAccepted() {
  return ReadAmountField(this, "初始金额", GetDlgItem(kEditMoney)->GetWindowText(), true).has_value();
}

// The button stays disabled for 500 ms from the press, whatever the
// recomputation takes; the page's timer enables it again.
void CDlgMgrAccountingAccount::OnFixBalance() {
  // Leaves before the button is touched, so without a user it stays enabled.
  if (g_curUser == nullptr) return;
  GetDlgItem(kBtnFix)->EnableWindow(false);
  // Set before the recomputation, so whichever way the result is reported below, the button is
  // already due to be enabled again.
  SetTimer(kFixTimer, 500);
  const int32_t result = g_curUser->fix_acc_balance();
  if (result == kBizResultRefused) {
    // Refused because change journals wait: the user object says why.
    ui::UiMessageBox(this, g_curUser->get_extend_err_description(), "", platform::MB_OK);
  } else {
    ShowResultBox(this, result);
  }
}

void CDlgMgrAccountingAccount::OnTimer(uintptr_t id) {
  if (id != kFixTimer) return CDlgBase::OnTimer(id);
  // A timer repeats until it is killed; killing it on its first tick makes it single-shot.
  KillTimer(kFixTimer);
  GetDlgItem(kBtnFix)->EnableWindow(true);
}

// "新增类别..." runs the account-type pop-up; afterwards the combo box shows
// the type just added, or the type it showed before.
void CDlgMgrAccountingAccount::OnTypePicked() {
  const int picked = m_ComboType.GetCurSel();
  // Picking a real type, or having none selected, needs no pop-up and only updates the type to
  // fall back on.
  if (picked < 0 || picked != m_ComboType.GetCount() - 1) {
    chosen_type_ = PickedText(m_ComboType, true);
    return;
  }
  // Has to be taken before the pop-up runs, because adding a type there refills the box and the
  // new entry could no longer be told apart.
  const std::vector<std::string> before = ItemTexts(m_ComboType);
  std::unique_ptr<CDlgBase> popup(NewDialogById(kDlgAddAccType));
  const bool added = popup->DoModal() == ui::IDOK;
  // The previous type stays the answer when the pop-up is cancelled, or when it ends with OK but
  // no new text turns up in the list.
  std::string shown = chosen_type_;
  if (added) {
    const std::vector<std::string> after = ItemTexts(m_ComboType);
    // Stops before the last item, the command itself. Writing i + 1 < size() also keeps an empty
    // list from wrapping around, as size() - 1 would.
    for (size_t i = 0; i + 1 < after.size(); ++i) {
      // With 现金, 银行卡 and the command before, and 信用卡 added ahead of the command, the first two are
      // found in the old list and index 2 is not, so 信用卡 is picked.
      if (std::find(before.begin(), before.end(), after[i]) == before.end()) {
        shown = after[i];
        break;
      }
    }
  }
  SelectByText(m_ComboType, shown.c_str());
  // Read back from the box and not copied from shown, so that a text the list does not hold is not
  // remembered as the current type.
  chosen_type_ = PickedText(m_ComboType, true);
}

// Every notification of these two controls ends here, also the ones that cause no action; the
// record page sees only the other ids.
bool CDlgMgrAccountingAccount::OnCommand(int id, int code) {
  switch (id) {
    case kBtnFix:
      if (code == ui::BN_CLICKED) OnFixBalance();
      return true;
    case kComboType:
      if (code == ui::CBN_SELCHANGE) OnTypePicked();
      return true;
    default: return CRecordPage::OnCommand(id, code);
  }
}

void AddDlgMgrAccountingAccount() {
  using ui::UiItemKind;
  const uint32_t shown = ui::WS_VISIBLE;
  const uint32_t tab = ui::WS_VISIBLE | ui::WS_TABSTOP;
  // CBS_DROPDOWNLIST allows picking but no typing, so the text always comes from the list.
  // CBS_HASSTRINGS makes the owner-drawn box keep its strings, which GetLBText needs.
  const uint32_t picker = tab | ui::CBS_DROPDOWNLIST | ui::CBS_OWNERDRAWFIXED | ui::CBS_HASSTRINGS;
  CDlgMgrAccountingAccount::AddForm(
      kFormId, "账户管理", kList,
      {
          {1121, UiItemKind::kStatic, "账户信息", {8, 8, 412, 24}, shown},
          {1122, UiItemKind::kStatic, "从属：", {8, 32, 68, 48}, shown},
          {kComboPerson, UiItemKind::kComboBox, "", {72, 28, 188, 52}, picker},
          {1101, UiItemKind::kStatic, "类型：", {192, 32, 252, 48}, shown},
          {kComboType, UiItemKind::kComboBox, "", {256, 28, 412, 52}, picker},
          {kBtnAdd, UiItemKind::kButton, "新增", {420, 28, 472, 52}, tab},
          {1123, UiItemKind::kStatic, "账户名字：", {8, 60, 68, 76}, shown},
          {kEditName, UiItemKind::kEdit, "", {72, 56, 188, 80}, tab | ui::ES_AUTOHSCROLL},
          {1124, UiItemKind::kStatic, "初始金额：", {192, 60, 252, 76}, shown},
          {kEditMoney, UiItemKind::kEdit, "", {256, 56, 324, 80}, tab | ui::ES_AUTOHSCROLL},
      });
  // The number has to equal GetDlgId(). The factory returns a page made with new, which its caller
  // has to own.
  RegisterDialogFactory(10, [] { return new CDlgMgrAccountingAccount(nullptr); });
}
