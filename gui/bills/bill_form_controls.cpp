/*
 * Moves a bill between a record and the shared form controls, and keeps the pickers filled from
 * the data pool. Controls are bound first and then subscribed, so that pool publications can
 * refill them. Show writes a record into the form and SwitchKind follows it to settle the
 * category; Read collects the form again. The shown values remembered by Show let Read return an
 * untouched time and amount unrounded. Which categories the picker offers depends on the kind held
 * in the pool item, not on the radios.
 */
#include "gui/bills/bill_form_controls.h"

#include "base/text/fixed_field.h"
#include "biz_fa_src/pool/br_data_provider.h"
#include "biz_fa_src/pool/gui_data_pool.h"
#include "biz_fa_src/user/object/zel_user.h"
#include "gui/kit/amount_box.h"
#include "gui/kit/gui_resources.h"
#include "gui/zel_gui_dis_func/trees/check_tree_display.h"
#include "gui/zel_gui_dis_func/trees/combo_display.h"
#include "ui/dialogs/ui_ddx.h"

namespace {

using namespace bill_form_ids;

// Falls back to "/" without a user object or when it gives null, so callers can pass the result on
// as a C string. An empty separator is handed on as it is.
const char* LabelSeparator() {
  const char* separator = g_curUser != nullptr ? g_curUser->get_label_separator() : nullptr;
  return separator != nullptr ? separator : "/";
}

// Whether picker text `text` names a category of `kind` (BT_TYPE_INCOME or
// BT_TYPE_EXPENSE): its last label is the name of one (names are unique
// over both kinds).
bool NamesCategoryOf(const std::string& text, int32_t kind) {
  // Cut to the bytes the name field can hold before its terminating zero, so that the lookup uses
  // a name as long as a stored one can be.
  const std::string name = LastLabel(text, LabelSeparator(), sizeof(BillType::name) - 1);
  // Through the published tables: the form is also filled while the user
  // object publishes a change, when it takes no calls.
  const TB_BillType* category = name.empty() ? nullptr : CBRDataProvider().FindBillTypeByName(name.c_str());
  return category != nullptr && category->type == kind;
}

}  // namespace

CBillFormControls::CBillFormControls() : person(g_GuiResourcesPtr), account(g_GuiResourcesPtr) {}

void CBillFormControls::Bind(ui::CUiDdx& dx) {
  dx.Bind(kTextBook, book);
  dx.Bind(kComboPerson, person);
  dx.Bind(kComboAccount, account);
  dx.Bind(kComboProject, project);
  dx.Bind(kComboBillType, category);
  dx.Bind(kRadioIncome, income);
  dx.Bind(kRadioExpense, expense);
  dx.Bind(kBtnColor, color);
  dx.Bind(kEditMoney, money);
  dx.Bind(kTime, time);
  dx.Bind(kEditComment, comment);
}

// One byte of the field stays free for the terminating zero.
void CBillFormControls::LimitTyping() { comment.SetLimitText(sizeof(BillRecord::comment) - 1); }

void CBillFormControls::Subscribe(CGuiDataPool& pool, const char* kind_item) {
  // The address of each control is its owner key in the pool, so Unsubscribe must pass the same
  // addresses, and must run while these controls still exist. A form with its own `kind_item`
  // switches its category picker independently of other forms.
  pool.Subscribe(&category, &FillBillTypeCheckTree, MdClassOf<ComboBillType>(), kind_item, 1, 0);
  pool.Subscribe(&person, &FillPersonCombo, MdClassOf<VEC_AccPerson>(), "VEC_AccPerson", 1, 0);
  pool.Subscribe(&account, &FillAccountCombo, MdClassOf<VEC_AccountingAccount>(), "VEC_AccountingAccount", 1, 0);
  pool.Subscribe(&project, &FillProjectCheckTree, MdClassOf<VEC_ProjectInfo>(), "VEC_ProjectInfo", 1, 0);
}

void CBillFormControls::Unsubscribe(CGuiDataPool& pool) {
  for (void* owner : {static_cast<void*>(&category), static_cast<void*>(&person), static_cast<void*>(&account),
                      static_cast<void*>(&project)}) {
    pool.UnsubscribeAll(owner);
  }
}

void CBillFormControls::Show(const BillRecord& bill, bool keep_time) {
  time.SetFormat("yyy-MM-dd HH:mm");
  if (g_curUser != nullptr) {
    const TB_BillBook* open = g_curUser->get_openned_bill_book();
    book.SetWindowText(open != nullptr ? open->name : "");
  }
  color.SetColor(bill.id == 0 || bill.color == -1 ? ui::RGB(255, 255, 255) : static_cast<ui::COLORREF>(bill.color));
  SelectComboByName(person, bill.person);
  SelectComboByName(account, bill.accounting_account);
  project.SelectText(bill.project);
  const bool is_income = bill.type == 0;
  income.SetCheck(is_income ? ui::BST_CHECKED : ui::BST_UNCHECKED);
  expense.SetCheck(is_income ? ui::BST_UNCHECKED : ui::BST_CHECKED);
  if (keep_time) {
    // The remembered time is left alone together with the picker, so TimeSetByPerson still
    // compares with the time shown earlier and a time the person set still counts as set.
    shown_.ShowAmount(money, bill.money);
  } else {
    shown_.Show(time, money, static_cast<int32_t>(bill.t_time), bill.money);
  }
  comment.SetWindowText(bill.comment);
}

base::AmountText CBillFormControls::ReadAmount() const { return shown_.ReadAmount(money); }

std::string CBillFormControls::ReadProject() const {
  return LastLabel(base::CutGbk(project.GetWindowText(), 255), LabelSeparator(), 31);
}

bool CBillFormControls::AcceptAmount(ui::CUiWindow* owner, const base::AmountText& read, bool zero_ok) const {
  return AcceptAmountRead(owner, "金额", money.GetWindowText(), read, zero_ok);
}

base::AmountText CBillFormControls::Read(BillRecord* bill) const {
  base::CopyToField(bill->person, person.GetWindowText());
  base::CopyToField(bill->accounting_account, account.GetWindowText());
  base::CopyToField(bill->project, ReadProject());
  // The picker's text is a path of labels, so it is cut to 255 bytes first and its last label then
  // to 31.
  base::CopyToField(bill->bill_type, LastLabel(base::CutGbk(category.GetWindowText(), 255), LabelSeparator(), 31));
  const base::AmountText amount = ReadAmount();
  const double magnitude = amount.value;
  const bool is_income = income.GetCheck() == ui::BST_CHECKED;
  // The amount field gives a magnitude only and the income radio gives the sign: 12.50 with 支出
  // chosen becomes money -12.50 and type 1. The two fields are set from the same flag so that they
  // agree.
  bill->money = is_income ? magnitude : -magnitude;
  bill->type = is_income ? 0 : 1;
  bill->color = color.GetColor();
  base::CopyToField(bill->comment, comment.GetWindowText());
  bill->t_time = shown_.ReadTime(time);
  return amount;
}

bool CBillFormControls::TimeSetByPerson() const { return shown_.TimeChanged(time); }

void CBillFormControls::ShowTime(int32_t t_time) { shown_.ShowTime(time, t_time); }

void CBillFormControls::SwitchKind(const char* kind_item, bool to_income, const char* wanted, const KindMemory& memory,
                                   bool wanted_of_any_kind) {
  CGuiDataPool* pool = CZELUser::GetDataPool();
  if (pool == nullptr) return;
  const int32_t to_kind = to_income ? BT_TYPE_INCOME : BT_TYPE_EXPENSE;
  auto* kind = static_cast<ComboBillType*>(pool->GetData(MdClassOf<ComboBillType>(), kind_item));
  if (kind == nullptr) return;
  // Taken before the kind changes, because the refill below may empty the picker's text.
  std::string shown = wanted != nullptr ? wanted : category.GetWindowText();
  // When the item already has the wanted kind, nothing is published and no category is handed to
  // `memory`; only the choice of text below runs.
  if (kind->bt_type != to_kind) {
    const int32_t from_kind = kind->bt_type;
    const std::string left = category.GetWindowText();
    // A text that names no category of the kind being left, such as an empty one or a stored
    // bill's category of the other kind, must not replace what `memory` holds for that kind.
    if (NamesCategoryOf(left, from_kind)) memory.keep(from_kind == BT_TYPE_INCOME, left);
    const int32_t batch = pool->BeginUpdate();
    if (auto* item =
            static_cast<ComboBillType*>(pool->ModifyData(batch, MdClassOf<ComboBillType>(), kind_item, nullptr))) {
      item->bt_type = to_kind;
    }
    // Ending the batch publishes the new kind, and the subscribed FillBillTypeCheckTree refills
    // the picker from it.
    pool->EndUpdate(batch);
  }
  if (!(wanted_of_any_kind && wanted != nullptr)) {
    // The remembered name is checked as well, since it may no longer name a category. Going from
    // income 工资 to expense with 餐饮 remembered, 工资 fails the first check and 餐饮 is shown; if 餐饮 is
    // gone too, the second check leaves the picker empty.
    if (!NamesCategoryOf(shown, to_kind)) shown = memory.last(to_income);
    if (!NamesCategoryOf(shown, to_kind)) shown.clear();
  }
  // After the refill, which empties a text the new tree lacks.
  category.SelectText(shown.c_str());
}
