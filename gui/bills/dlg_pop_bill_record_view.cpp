/*
 * Shows one bill in a modal pop-up and turns its buttons into update, delete and add calls on the
 * current user. The bill held by the dialog is the shared state: filling the form pushes it into
 * the controls, and collecting lays the controls' values over a copy of it, so a refused form
 * leaves the held bill as it was. Listeners join the data pool when the dialog opens and have to
 * leave it before the dialog ends. A successful update or delete closes the pop-up, while an add
 * or a failure keeps it open.
 */
#include "gui/bills/dlg_pop_bill_record_view.h"

#include <cstdio>
#include <cstring>
#include <iterator>

#include "base/text/fixed_field.h"
#include "biz_fa_src/pool/gui_data_pool.h"
#include "biz_fa_src/runtime/biz_fa_base.h"
#include "biz_fa_src/user/object/zel_user.h"
#include "gui/bills/bill_change_result.h"
#include "gui/bills/bill_form_fields.h"
#include "gui/kit/dialog_factory.h"
#include "gui/kit/gui_resources.h"
#include "gui/zel_gui_dis_func/pages/user_call_result.h"
#include "gui/zel_gui_dis_func/trees/check_tree_display.h"
#include "gui/zel_gui_dis_func/trees/combo_display.h"
#include "ui/controls/ui_combo_box.h"
#include "ui/windows/ui_form.h"

namespace {

constexpr int kFormId = 152;
// Key of this pop-up's kind item in the pool. Subscribe and SwitchKind have to use the same key,
// or a switch of kind would not reach the item the form listens to.
constexpr const char* kKindItem = "CDlgPopBillRecordView::ComboBillType";

using namespace bill_form_ids;

enum : int {
  kBtnAddContinue = 1016,
  kBtnModify = 1012,
  kBtnDelete = 1011,
};

// The form's two columns share what the pop-up grows by, as the entry
// page's do; the buttons keep to the right edge. The pop-up grows for a
// book's name that its label would cut, and never shrinks below its form.
LayoutRow g_rows[] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}, {5, 0, 0}};
// The last two numbers are percentages of the extra width: how far a control moves and how much it
// widens. With 40 more, the book's name widens by 20, the person picker moves by 20 and widens by
// 20, and the buttons move by 40.
LayoutControl g_controls[] = {
    {0, 1111, 0, 0},
    {0, kTextBook, 0, 50},
    {0, 1112, 50, 0},
    {0, kComboPerson, 50, 50},
    {1, 1113, 0, 0},
    {1, kComboAccount, 0, 50},
    {1, 1106, 50, 0},
    {1, kComboProject, 50, 50},
    {2, 1101, 0, 0},
    {2, kRadioIncome, 0, 0},
    {2, kRadioExpense, 0, 0},
    {2, 1103, 50, 0},
    {2, kBtnColor, 50, 0},
    {2, 1115, 50, 0},
    {2, kComboBillType, 50, 50},
    {3, 1102, 0, 0},
    {3, kEditMoney, 0, 50},
    {3, 1095, 50, 0},
    {3, kTime, 50, 50},
    {4, 1116, 0, 0},
    {4, kEditComment, 0, 100},
    {5, kBtnAddContinue, 100, 0},
    {5, kBtnModify, 100, 0},
    {5, kBtnDelete, 100, 0},
};

// Asked for afresh on each use and may be null, so callers check it.
CGuiDataPool* Pool() { return CZELUser::GetDataPool(); }

}  // namespace

CDlgPopBillRecordView::CDlgPopBillRecordView(CDataListCtrl* list, const BillRecord& bill, ui::CUiWindow* parent)
    : CDlgBase(kFormId, parent), list_(list), bill_(bill) {}

// Covers a pop-up destroyed without passing through OnOK or OnCancel. After a normal close this is
// a second LeavePool, so leaving twice has to stay harmless.
CDlgPopBillRecordView::~CDlgPopBillRecordView() { LeavePool(); }

// Only stores the values; an open form is not refilled. Call it before the dialog is shown, as
// OnInitDialog is what fills the controls.
void CDlgPopBillRecordView::SetBillRecord(CDataListCtrl* list, const BillRecord& bill) {
  list_ = list;
  bill_ = bill;
}

void CDlgPopBillRecordView::DoDataExchange(ui::CUiDdx& dx) {
  form_.Bind(dx);
  dx.Bind(kBtnAddContinue, m_BtnAddContinue);
  dx.Bind(kBtnModify, m_BtnModify);
  dx.Bind(kBtnDelete, m_BtnDelete);
}

bool CDlgPopBillRecordView::OnInitDialog() {
  InitLayout(g_rows, static_cast<int>(std::size(g_rows)), g_controls, static_cast<int>(std::size(g_controls)));
  ShowCaption();
  m_BtnDelete.SetImage("./pic/__bt_delete.png");
  form_.LimitTyping();
  if (CGuiDataPool* pool = Pool()) {
    form_.Subscribe(*pool, kKindItem);
    renamed_.Subscribe(*pool);
  }
  FillForm();
  // The book's name reads whole.
  FitPopupToContent();
  return true;
}

void CDlgPopBillRecordView::LeavePool() {
  CGuiDataPool* pool = Pool();
  if (pool == nullptr) return;
  form_.Unsubscribe(*pool);
  renamed_.Unsubscribe(*pool);
}

void CDlgPopBillRecordView::FollowRename(BillNameKind kind, const std::string& before, const std::string& after) {
  RenameInBill(kind, before, after, &bill_);
  // Only category names are remembered per kind; for other kinds of record the bill itself is all
  // there is to update.
  if (kind != BillNameKind::kCategory) return;
  // Both are checked, since a stored bill may carry a category of the other kind. If "餐饮" is
  // renamed while income is showing, switching back to expense then asks for the new name.
  for (std::string* text : {&income_text_, &expense_text_}) {
    if (*text == before) *text = after;
  }
}

void CDlgPopBillRecordView::ShowCaption() {
  char caption[64];
  std::snprintf(caption, sizeof caption, "记账单号: #%d", bill_.id);
  SetWindowText(caption);
}

void CDlgPopBillRecordView::FillForm() {
  form_.Show(bill_);
  // Type 0 is income; any other value is shown as expense.
  const bool income = bill_.type == 0;
  (income ? income_text_ : expense_text_) = bill_.bill_type;
  // A stored bill shows its own category, also one of the other kind.
  SwitchKind(income, bill_.bill_type, bill_.id != 0);
  // Id 0 means a bill that is not stored, which can be neither changed nor deleted. A stored bill
  // with only FLAG_FORBID_DELETE set keeps this button enabled and loses the next one.
  m_BtnModify.EnableWindow(bill_.id != 0 && (bill_.entity_flag & FLAG_FORBID_UPDATE) == 0);
  m_BtnDelete.EnableWindow(bill_.id != 0 && (bill_.entity_flag & FLAG_FORBID_DELETE) == 0);
  m_BtnAddContinue.EnableWindow(true);
}

// The category each kind showed last is kept apart, so that switching back
// restores it.
void CDlgPopBillRecordView::SwitchKind(bool income, const char* wanted, bool wanted_of_any_kind) {
  CBillFormControls::KindMemory memory;
  // Returns a copy, so a later keep cannot alter the text already handed out.
  memory.last = [this](bool of_income) { return of_income ? income_text_ : expense_text_; };
  memory.keep = [this](bool of_income, const std::string& category) {
    (of_income ? income_text_ : expense_text_) = category;
  };
  // A null `wanted`, as a radio click passes, leaves the choice to the remembered category;
  // FillForm names the bill's own instead.
  form_.SwitchKind(kKindItem, income, wanted, memory, wanted_of_any_kind);
}

// Starting from the held bill carries along what the form does not set, such as the id. An
// untouched amount of 12.345, displayed as 12.35, goes back as 12.345.
bool CDlgPopBillRecordView::CollectForm(BillRecord* bill) {
  *bill = bill_;
  return form_.AcceptAmount(this, form_.Read(bill), false);
}

void CDlgPopBillRecordView::Modify() {
  BillRecord bill{};
  if (g_curUser == nullptr || !CollectForm(&bill)) return;
  const int32_t result = g_curUser->update_bill_record(&bill);
  if (result == kBizResultChangedSince) {
    // Changed since the pop-up showed it: said, and shown as stored now.
    ShowBillChangeResult(this, result, bill, false);
    // Refilling replaces what the user typed with the stored values. If the bill is gone, the form
    // stays as it is.
    if (TakeStoredBill(bill_.id)) FillForm();
    return;
  }
  if (result != 0) {
    ShowBillChangeResult(this, result, bill, false);
    return;
  }
  OnOK();
}

bool CDlgPopBillRecordView::TakeStoredBill(int32_t id) { return ReadStoredBill(id, &bill_); }

void CDlgPopBillRecordView::Delete() {
  if (g_curUser == nullptr) return;
  // Works by id alone, so unsaved edits in the form play no part, and no confirmation is asked.
  const int32_t result = g_curUser->delete_bill_record(bill_.id);
  if (result != 0) {
    ShowUserCallResult(this, result);
    return;
  }
  OnOK();
}

void CDlgPopBillRecordView::AddAndContinue() {
  BillRecord bill{};
  if (g_curUser == nullptr || !CollectForm(&bill)) return;
  // The copy still has the shown bill's id; 0 marks it as new. The add puts the new id into
  // `bill`, so two clicks starting from bill 7 can give 8 and then 9, each based on the one
  // before.
  bill.id = 0;
  const int32_t result = g_curUser->add_bill_record(&bill);
  if (result != 0) {
    ShowBillChangeResult(this, result, bill, true);
    return;
  }
  // The pop-up acts on the new bill as stored, so a 修改 sends its version.
  bill_ = bill;
  TakeStoredBill(bill.id);
  ShowCaption();
}

// Saves nothing itself: Modify and Delete come here after their call has succeeded. The pool is
// left first, so no listener is called on a dialog that is ending.
void CDlgPopBillRecordView::OnOK() {
  LeavePool();
  EndDialog(ui::IDOK);
}

void CDlgPopBillRecordView::OnCancel() {
  LeavePool();
  EndDialog(ui::IDCANCEL);
}

bool CDlgPopBillRecordView::OnCommand(int id, int code) {
  if (code != ui::BN_CLICKED) return CDlgBase::OnCommand(id, code);
  switch (id) {
    case kBtnModify: Modify(); return true;
    case kBtnDelete: Delete(); return true;
    case kBtnAddContinue: AddAndContinue(); return true;
    // The clicked id tells the kind, so both radios share one path.
    case kRadioIncome:
    case kRadioExpense: SwitchKind(id == kRadioIncome, nullptr); return true;
    default: return CDlgBase::OnCommand(id, code);
  }
}

void AddDlgPopBillRecordView() {
  using ui::UiItemKind;
  const uint32_t shown = ui::WS_VISIBLE;
  const uint32_t tab = ui::WS_VISIBLE | ui::WS_TABSTOP;
  // A drop-down list allows picking but no typing; CBS_HASSTRINGS keeps the item texts in the
  // control even though the items are owner-drawn.
  const uint32_t picker = tab | ui::CBS_DROPDOWNLIST | ui::CBS_OWNERDRAWFIXED | ui::CBS_HASSTRINGS;
  // Item rectangles are left, top, right, bottom within 456 by 184: the delete button ends at 448
  // and 176, leaving a margin of 8. The project and category pickers are buttons, despite their
  // Combo ids.
  ui::UiForm form{kFormId, "记账单号", 456, 184};
  form.items = {
      {1111, UiItemKind::kStatic, "账本：", {8, 12, 48, 28}, shown},
      {kTextBook, UiItemKind::kStatic, "", {52, 12, 220, 28}, shown},
      {1112, UiItemKind::kStatic, "人员：", {228, 12, 268, 28}, shown},
      {kComboPerson, UiItemKind::kComboBox, "", {272, 8, 448, 32}, picker},
      {1113, UiItemKind::kStatic, "账户：", {8, 40, 48, 56}, shown},
      {kComboAccount, UiItemKind::kComboBox, "", {52, 36, 220, 60}, picker},
      {1106, UiItemKind::kStatic, "项目：", {228, 40, 268, 56}, shown},
      {kComboProject, UiItemKind::kButton, "", {272, 36, 448, 60}, tab},
      {1101, UiItemKind::kStatic, "类型：", {8, 68, 48, 84}, shown},
      {kRadioIncome, UiItemKind::kButton, "收入", {52, 66, 100, 86}, tab | ui::BS_AUTORADIOBUTTON | ui::WS_GROUP},
      {kRadioExpense, UiItemKind::kButton, "支出", {104, 66, 152, 86}, shown | ui::BS_AUTORADIOBUTTON},
      {1103, UiItemKind::kStatic, "着色：", {156, 68, 196, 84}, shown},
      {kBtnColor, UiItemKind::kButton, "", {196, 64, 220, 88}, tab},
      {1115, UiItemKind::kStatic, "科目：", {228, 68, 268, 84}, shown},
      {kComboBillType, UiItemKind::kButton, "", {272, 64, 448, 88}, tab},
      {1102, UiItemKind::kStatic, "金额：", {8, 96, 48, 112}, shown},
      {kEditMoney, UiItemKind::kEdit, "", {52, 92, 220, 116}, tab | ui::ES_AUTOHSCROLL},
      {1095, UiItemKind::kStatic, "时间：", {228, 96, 268, 112}, shown},
      {kTime, UiItemKind::kDateTime, "", {272, 92, 448, 116}, tab},
      {1116, UiItemKind::kStatic, "备注：", {8, 124, 48, 140}, shown},
      {kEditComment, UiItemKind::kEdit, "", {52, 120, 448, 144}, tab | ui::ES_AUTOHSCROLL},
      {kBtnAddContinue, UiItemKind::kButton, "新增并继续", {236, 152, 320, 176}, tab},
      {kBtnModify, UiItemKind::kButton, "修改", {328, 152, 384, 176}, tab},
      {kBtnDelete, UiItemKind::kButton, "删除", {392, 152, 448, 176}, tab},
  };
  ui::UiFormCatalog::Add(form);
  // 26 has to match GetDlgId. The dialog is created with no list and an empty bill, so
  // SetBillRecord has to supply the real one before it is shown.
  RegisterDialogFactory(26, [] { return new CDlgPopBillRecordView(nullptr, BillRecord{}, nullptr); });
}
