/*
 * Collects a transfer between two accounts, checks it and hands it to the current user object.
 * Enter and the transfer button both end in Transfer, which calls ReadForm, submits the request
 * and closes the dialog if the result is 0. Both account lists are subscribed to the data pool
 * when the dialog opens and must be unsubscribed before the combo boxes are gone. The pool and the
 * user object may be absent, and both are checked before use.
 */
#include "gui/master/dlg_pop_acc_transfer.h"

#include <cstring>
#include <optional>
#include <string>
#include <utility>

#include "base/text/fixed_field.h"
#include "biz_fa_src/pool/gui_data_pool.h"
#include "biz_fa_src/user/object/zel_user.h"
#include "gui/controls/helpers/ctrl_helper.h"
#include "gui/kit/amount_box.h"
#include "gui/kit/dialog_factory.h"
#include "gui/zel_gui_dis_func/pages/user_call_result.h"
#include "gui/zel_gui_dis_func/trees/combo_display.h"
#include "ui/windows/ui_form.h"
#include "ui/windows/ui_modal_hook.h"

namespace {

constexpr int kFormId = 520;
constexpr int kComboFrom = 1274;
constexpr int kComboTo = 1035;
constexpr int kEditMoney = 1038;
constexpr int kTime = 1039;
constexpr int kEditComment = 1005;
constexpr int kBtnTransfer = 1247;

constexpr uint32_t kTab = ui::WS_VISIBLE | ui::WS_TABSTOP;

CGuiDataPool* Pool() { return CZELUser::GetDataPool(); }

}  // namespace

CDlgPopAccTransfer::CDlgPopAccTransfer(ui::CUiWindow* parent) : CDlgBase(kFormId, parent) {}

// A dialog destroyed without its window going first still leaves the pool.
CDlgPopAccTransfer::~CDlgPopAccTransfer() { UnsubscribeLists(); }

void CDlgPopAccTransfer::DoDataExchange(ui::CUiDdx& dx) {
  dx.Bind(kComboFrom, m_ComboFrom);
  dx.Bind(kComboTo, m_ComboTo);
  dx.Bind(kEditMoney, m_EditMoney);
  dx.Bind(kTime, m_Time);
  dx.Bind(kEditComment, m_EditComment);
}

bool CDlgPopAccTransfer::OnInitDialog() {
  CDlgBase::OnInitDialog();
  // Minutes and seconds are fixed text in the picture: 14:37 shows as 14:00:00.
  m_Time.SetFormat("yyy-MM-dd HH:00:00");
  // One byte of the field is kept for the terminating zero.
  m_EditComment.SetLimitText(sizeof(AccTransInfo::comment) - 1);
  CGuiDataPool* pool = Pool();
  // Without a pool the dialog still opens, with nothing to fill its lists; ReadForm then stops at
  // the empty source account.
  if (pool == nullptr) return true;
  for (ui::CUiComboBox* combo : {&m_ComboFrom, &m_ComboTo})
    pool->Subscribe(combo, &FillAccountCombo, MdClassOf<VEC_AccountingAccount>(), "VEC_AccountingAccount", 1, 0);
  return true;
}

// The base handler is not called, so Enter does not close the dialog by itself; a refused transfer
// leaves the input in place.
void CDlgPopAccTransfer::OnOK() { Transfer(); }

bool CDlgPopAccTransfer::OnCommand(int id, int code) {
  if (id == kBtnTransfer && code == ui::BN_CLICKED) {
    Transfer();
    return true;
  }
  return CDlgBase::OnCommand(id, code);
}

void CDlgPopAccTransfer::OnDestroy() {
  CDlgBase::OnDestroy();
  UnsubscribeLists();
}

// The checks stop at the first failure, so the user deals with one problem at a time. On false the
// request is already partly filled and must not be used; the amount is written last, after every
// check has passed.
bool CDlgPopAccTransfer::ReadForm(AccTransInfo* request) {
  *request = AccTransInfo{};
  base::CopyToField(request->acc_from, m_ComboFrom.GetWindowText());
  base::CopyToField(request->acc_to, m_ComboTo.GetWindowText());
  base::CopyToField(request->comment, m_EditComment.GetWindowText());
  // The picture shows whole hours, so the time read back has them too.
  request->t_time = CCtrlHelper::GetWindowTime(m_Time);
  // A picker shows no account when the one picked was deleted since (or
  // none was ever listed): the field is named, as a bill's are.
  for (const auto& [text, field] : {std::pair{request->acc_from, "转出账户"}, std::pair{request->acc_to, "转入账户"}}) {
    // The text points into the request's own field, so this tests what was really copied.
    if (text[0] != '\0') continue;
    const std::string box = std::string("还没有选择") + field + "：请在“" + field + "”中选择一个账户。";
    ui::UiMessageBox(this, box.c_str(), "", platform::MB_OK);
    return false;
  }
  // Accounts are told apart by name, the same text that is sent in the request.
  if (request->acc_from[0] != '\0' && std::strcmp(request->acc_from, request->acc_to) == 0) {
    const std::string text = std::string("转出账户和转入账户都是“") + request->acc_from +
                             "”：一个账户不能转账给自己，请选择另一个转入账户。";
    ui::UiMessageBox(this, text.c_str(), "", platform::MB_OK);
    return false;
  }
  const std::optional<double> money = ReadAmountField(this, "金额", m_EditMoney.GetWindowText(), false);
  if (!money) return false;
  // Zero parses as a valid amount, so it needs its own refusal: "0.00" gets past the line above
  // and is stopped here.
  if (*money == 0) {
    ui::UiMessageBox(this, "转账的金额不能为0：请填写大于 0 的金额。", "", platform::MB_OK);
    return false;
  }
  request->money = *money;
  return true;
}

// How much the source account holds is known to the user object only: its
// refusal says so.
void CDlgPopAccTransfer::Transfer() {
  AccTransInfo request;
  if (g_curUser == nullptr || !ReadForm(&request)) return;
  const int32_t result = g_curUser->transfer_accounting_ac(&request);
  // Any non-zero result is a refusal. Returning without closing keeps the form as typed, so it can
  // be corrected and sent again.
  if (result != 0) {
    ShowUserCallResult(this, result);
    return;
  }
  OnCancel();
}

// The pool was given pointers to combo boxes that are members of this dialog, so a subscription
// that outlived them would leave it with dangling pointers. This normally runs twice, from
// OnDestroy and then from the destructor.
void CDlgPopAccTransfer::UnsubscribeLists() {
  CGuiDataPool* pool = Pool();
  if (pool == nullptr) return;
  pool->UnsubscribeAll(&m_ComboFrom);
  pool->UnsubscribeAll(&m_ComboTo);
}

void AddDlgPopAccTransfer() {
  // The labels share the id -1 because no code looks them up. The transfer button is the default
  // one, which ties it to the Enter key.
  ui::UiForm form{kFormId, "转账/存取", 304, 236};
  form.items = {
      {-1, ui::UiItemKind::kStatic, "转出账户:", {8, 12, 80, 28}},
      {kComboFrom, ui::UiItemKind::kComboBox, "", {88, 8, 296, 32}, kTab | ui::CBS_DROPDOWNLIST},
      {-1, ui::UiItemKind::kStatic, "转入账户:", {8, 40, 80, 56}},
      {kComboTo, ui::UiItemKind::kComboBox, "", {88, 36, 296, 60}, kTab | ui::CBS_DROPDOWNLIST},
      {-1, ui::UiItemKind::kStatic, "金额：", {8, 68, 80, 84}},
      {kEditMoney, ui::UiItemKind::kEdit, "", {88, 64, 296, 88}, kTab | ui::ES_AUTOHSCROLL},
      {-1, ui::UiItemKind::kStatic, "时间：", {8, 96, 80, 112}},
      {kTime, ui::UiItemKind::kDateTime, "", {88, 92, 296, 116}, kTab},
      {-1, ui::UiItemKind::kStatic, "备注：", {8, 124, 80, 140}},
      {kEditComment, ui::UiItemKind::kEdit, "", {88, 120, 296, 196}, kTab | ui::ES_MULTILINE | ui::ES_AUTOVSCROLL},
      {kBtnTransfer, ui::UiItemKind::kButton, "执行转账", {208, 204, 296, 228}, kTab | ui::BS_DEFPUSHBUTTON},
  };
  ui::UiFormCatalog::Add(form);
  // The id must equal GetDlgId.
  RegisterDialogFactory(58, [] { return new CDlgPopAccTransfer(nullptr); });
}
