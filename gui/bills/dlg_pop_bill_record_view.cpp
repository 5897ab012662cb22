#include "gui/bills/dlg_pop_bill_record_view.h"

#include <cstdio>
#include <cstring>

#include "base/text/fixed_field.h"
#include "biz_fa_src/pool/gui_data_pool.h"
#include "biz_fa_src/user/zel_user.h"
#include "gui/kit/dialog_factory.h"
#include "gui/kit/gui_resources.h"
#include "gui/kit/result_box.h"
#include "gui/zel_gui_dis_func/check_tree_display.h"
#include "gui/zel_gui_dis_func/combo_display.h"
#include "ui/ui_combo_box.h"
#include "ui/ui_form.h"
#include "ui/ui_modal_hook.h"

namespace {

constexpr int kFormId = 152;
constexpr const char* kKindItem = "CDlgPopBillRecordView::ComboBillType";

using namespace bill_form_ids;

enum : int {
  kBtnAddContinue = 1016,
  kBtnModify = 1012,
  kBtnDelete = 1011,
};

CGuiDataPool* Pool() { return CZELUser::GetDataPool(); }

}  // namespace

CDlgPopBillRecordView::CDlgPopBillRecordView(CDataListCtrl* list, const BillRecord& bill, ui::CUiWindow* parent)
    : CDlgBase(kFormId, parent),
      list_(list),
      bill_(bill),
      m_ComboPerson(g_GuiResourcesPtr),
      m_ComboAccount(g_GuiResourcesPtr) {}

CDlgPopBillRecordView::~CDlgPopBillRecordView() { LeavePool(); }

void CDlgPopBillRecordView::SetBillRecord(CDataListCtrl* list, const BillRecord& bill) {
  list_ = list;
  bill_ = bill;
}

void CDlgPopBillRecordView::DoDataExchange(ui::CUiDdx& dx) {
  dx.Bind(kTextBook, m_TextBook);
  dx.Bind(kComboPerson, m_ComboPerson);
  dx.Bind(kComboAccount, m_ComboAccount);
  dx.Bind(kComboProject, m_ComboProject);
  dx.Bind(kComboBillType, m_ComboBillType);
  dx.Bind(kRadioIncome, m_RadioIncome);
  dx.Bind(kRadioExpense, m_RadioExpense);
  dx.Bind(kBtnColor, m_BtnColor);
  dx.Bind(kEditMoney, m_EditMoney);
  dx.Bind(kTime, m_Time);
  dx.Bind(kEditComment, m_EditComment);
  dx.Bind(kBtnAddContinue, m_BtnAddContinue);
  dx.Bind(kBtnModify, m_BtnModify);
  dx.Bind(kBtnDelete, m_BtnDelete);
}

bool CDlgPopBillRecordView::OnInitDialog() {
  CDlgBase::OnInitDialog();
  ShowCaption();
  m_BtnDelete.SetImage("./pic/__bt_delete.png");
  if (CGuiDataPool* pool = Pool()) {
    pool->Subscribe(&m_ComboPerson, &FillPersonCombo, MdClassOf<VEC_AccPerson>(), "VEC_AccPerson", 1, 0);
    pool->Subscribe(&m_ComboAccount, &FillAccountCombo, MdClassOf<VEC_AccountingAccount>(), "VEC_AccountingAccount", 1,
                    0);
    pool->Subscribe(&m_ComboBillType, &FillBillTypeCheckTree, MdClassOf<ComboBillType>(), kKindItem, 1, 0);
    pool->Subscribe(&m_ComboProject, &FillProjectCheckTree, MdClassOf<VEC_ProjectInfo>(), "VEC_ProjectInfo", 1, 0);
  }
  FillForm();
  return true;
}

void CDlgPopBillRecordView::LeavePool() {
  CGuiDataPool* pool = Pool();
  if (pool == nullptr) return;
  for (void* owner : {static_cast<void*>(&m_ComboPerson), static_cast<void*>(&m_ComboAccount),
                      static_cast<void*>(&m_ComboBillType), static_cast<void*>(&m_ComboProject)}) {
    pool->UnsubscribeAll(owner);
  }
}

void CDlgPopBillRecordView::ShowCaption() {
  char caption[64];
  std::snprintf(caption, sizeof caption, "记账单号: #%d", bill_.id);
  SetWindowText(caption);
}

void CDlgPopBillRecordView::FillForm() {
  m_Time.SetFormat("yyy-MM-dd HH:mm");
  m_BtnColor.SetColor(bill_.id == 0 || bill_.color == -1 ? ui::RGB(255, 255, 255)
                                                         : static_cast<ui::COLORREF>(bill_.color));
  if (g_curUser != nullptr) {
    const TB_BillBook* book = g_curUser->get_openned_bill_book();
    m_TextBook.SetWindowText(book != nullptr ? book->name : "");
  }
  SelectComboByName(m_ComboPerson, bill_.person);
  SelectComboByName(m_ComboAccount, bill_.accounting_account);
  m_ComboProject.SelectText(bill_.project);
  m_ComboBillType.SelectText(bill_.bill_type);
  const bool income = bill_.type == 0;
  (income ? income_text_ : expense_text_) = bill_.bill_type;
  m_RadioIncome.SetCheck(income ? ui::BST_CHECKED : ui::BST_UNCHECKED);
  m_RadioExpense.SetCheck(income ? ui::BST_UNCHECKED : ui::BST_CHECKED);
  SwitchKind(income);
  shown_.Show(m_Time, m_EditMoney, static_cast<int32_t>(bill_.t_time), bill_.money);
  m_EditComment.SetWindowText(bill_.comment);
  m_BtnModify.EnableWindow(bill_.id != 0 && (bill_.entity_flag & FLAG_FORBID_UPDATE) == 0);
  m_BtnDelete.EnableWindow(bill_.id != 0 && (bill_.entity_flag & FLAG_FORBID_DELETE) == 0);
  m_BtnAddContinue.EnableWindow(true);
}

void CDlgPopBillRecordView::SwitchKind(bool income) {
  CGuiDataPool* pool = Pool();
  if (pool == nullptr) return;
  const int32_t wanted = income ? BT_TYPE_INCOME : BT_TYPE_EXPENSE;
  auto* kind = static_cast<ComboBillType*>(pool->GetData(MdClassOf<ComboBillType>(), kKindItem));
  if (kind == nullptr || kind->bt_type == wanted) return;
  (income ? expense_text_ : income_text_) = m_ComboBillType.GetWindowText();
  const std::string entered = income ? income_text_ : expense_text_;
  const int32_t batch = pool->BeginUpdate();
  if (auto* item =
          static_cast<ComboBillType*>(pool->ModifyData(batch, MdClassOf<ComboBillType>(), kKindItem, nullptr))) {
    item->bt_type = wanted;
  }
  pool->EndUpdate(batch);
  // After the refill, which empties a text the new tree lacks.
  m_ComboBillType.SelectText(entered.c_str());
}

bool CDlgPopBillRecordView::CollectForm(BillRecord* bill) {
  const std::optional<double> amount = shown_.ReadAmount(m_EditMoney);
  if (!amount) {
    ui::UiMessageBox(this, "金额不能为0", "", platform::MB_OK);
    return false;
  }
  *bill = bill_;
  bill->id = bill_.id;
  base::CopyToField(bill->person, m_ComboPerson.GetWindowText());
  base::CopyToField(bill->accounting_account, m_ComboAccount.GetWindowText());
  const char* separator = g_curUser != nullptr ? g_curUser->get_label_separator() : nullptr;
  if (separator == nullptr) separator = "/";
  base::CopyToField(bill->project, LastLabel(base::CutGbk(m_ComboProject.GetWindowText(), 255), separator, 31));
  base::CopyToField(bill->bill_type, LastLabel(base::CutGbk(m_ComboBillType.GetWindowText(), 255), separator, 31));
  const bool income = m_RadioIncome.GetCheck() == ui::BST_CHECKED;
  bill->money = income ? *amount : -*amount;
  bill->type = income ? 0 : 1;
  bill->color = m_BtnColor.GetColor();
  base::CopyToField(bill->comment, m_EditComment.GetWindowText());
  bill->t_time = shown_.ReadTime(m_Time);
  return true;
}

void CDlgPopBillRecordView::Modify() {
  BillRecord bill{};
  if (g_curUser == nullptr || !CollectForm(&bill)) return;
  const int32_t result = g_curUser->update_bill_record(&bill);
  if (result != 0) {
    ShowResultBox(this, result);
    return;
  }
  OnOK();
}

void CDlgPopBillRecordView::Delete() {
  if (g_curUser == nullptr) return;
  const int32_t result = g_curUser->delete_bill_record(bill_.id);
  if (result != 0) {
    ShowResultBox(this, result);
    return;
  }
  OnOK();
}

void CDlgPopBillRecordView::AddAndContinue() {
  BillRecord bill{};
  if (g_curUser == nullptr || !CollectForm(&bill)) return;
  bill.id = 0;
  const int32_t result = g_curUser->add_bill_record(&bill);
  if (result != 0) {
    ShowResultBox(this, result);
    return;
  }
  bill_ = bill;
  ShowCaption();
}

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
    case kRadioIncome:
    case kRadioExpense: SwitchKind(id == kRadioIncome); return true;
    default: return CDlgBase::OnCommand(id, code);
  }
}

void AddDlgPopBillRecordView() {
  using ui::UiItemKind;
  const uint32_t shown = ui::WS_VISIBLE;
  const uint32_t tab = ui::WS_VISIBLE | ui::WS_TABSTOP;
  const uint32_t picker = tab | ui::CBS_DROPDOWNLIST | ui::CBS_OWNERDRAWFIXED | ui::CBS_HASSTRINGS;
  ui::UiForm form{kFormId, "记账单号", 456, 184};
  form.items = {
      {-1, UiItemKind::kStatic, "账本：", {8, 12, 48, 28}, shown},
      {kTextBook, UiItemKind::kStatic, "", {52, 12, 220, 28}, shown},
      {-1, UiItemKind::kStatic, "人员：", {228, 12, 268, 28}, shown},
      {kComboPerson, UiItemKind::kComboBox, "", {272, 8, 448, 32}, picker},
      {-1, UiItemKind::kStatic, "账户：", {8, 40, 48, 56}, shown},
      {kComboAccount, UiItemKind::kComboBox, "", {52, 36, 220, 60}, picker},
      {-1, UiItemKind::kStatic, "项目：", {228, 40, 268, 56}, shown},
      {kComboProject, UiItemKind::kButton, "", {272, 36, 448, 60}, tab},
      {-1, UiItemKind::kStatic, "类型：", {8, 68, 48, 84}, shown},
      {kRadioIncome, UiItemKind::kButton, "收入", {52, 66, 100, 86}, tab | ui::BS_AUTORADIOBUTTON | ui::WS_GROUP},
      {kRadioExpense, UiItemKind::kButton, "支出", {104, 66, 152, 86}, shown | ui::BS_AUTORADIOBUTTON},
      {-1, UiItemKind::kStatic, "着色：", {156, 68, 196, 84}, shown},
      {kBtnColor, UiItemKind::kButton, "", {196, 64, 220, 88}, tab},
      {-1, UiItemKind::kStatic, "科目：", {228, 68, 268, 84}, shown},
      {kComboBillType, UiItemKind::kButton, "", {272, 64, 448, 88}, tab},
      {-1, UiItemKind::kStatic, "金额：", {8, 96, 48, 112}, shown},
      {kEditMoney, UiItemKind::kEdit, "", {52, 92, 220, 116}, tab | ui::ES_AUTOHSCROLL},
      {-1, UiItemKind::kStatic, "时间：", {228, 96, 268, 112}, shown},
      {kTime, UiItemKind::kDateTime, "", {272, 92, 448, 116}, tab},
      {-1, UiItemKind::kStatic, "备注：", {8, 124, 48, 140}, shown},
      {kEditComment, UiItemKind::kEdit, "", {52, 120, 448, 144}, tab | ui::ES_AUTOHSCROLL},
      {kBtnAddContinue, UiItemKind::kButton, "新增并继续", {236, 152, 320, 176}, tab},
      {kBtnModify, UiItemKind::kButton, "修改", {328, 152, 384, 176}, tab},
      {kBtnDelete, UiItemKind::kButton, "删除", {392, 152, 448, 176}, tab},
  };
  ui::UiFormCatalog::Add(form);
  RegisterDialogFactory(26, [] { return new CDlgPopBillRecordView(nullptr, BillRecord{}, nullptr); });
}
