/*
 * Edits one bill rule in a modal dialog and adds, updates or runs it. The working copy is a
 * View_PopBRAutomation in the data pool: its change notice reaches OnViewChanged, which passes the
 * view to the three tab pages and shows the rule in the dialog's own fields. In the other
 * direction CollectView reads those fields over the pool's copy, and the result goes back through
 * WriteView or on to a user call. Unsubscribe undoes what OnInitDialog subscribed, and runs from
 * Close or, failing that, from the destructor.
 */
#include "gui/rules/dlg_pop_br_automation.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>

#include "base/text/fixed_field.h"
#include "biz_fa_src/pool/gui_data_pool.h"
#include "biz_fa_src/user/object/zel_user.h"
#include "gui/controls/helpers/ctrl_helper.h"
#include "gui/kit/amount_box.h"
#include "gui/kit/dialog_factory.h"
#include "gui/kit/tree_item_attr_table.h"
#include "gui/zel_gui_dis_func/lists/list_display.h"
#include "gui/zel_gui_dis_func/pages/master_page_parts.h"
#include "gui/zel_gui_dis_func/pages/user_call_result.h"
#include "gui/zel_gui_dis_func/trees/check_tree_display.h"
#include "gui/zel_gui_dis_func/trees/combo_display.h"
#include "gui/zel_gui_dis_func/trees/combo_refill.h"
#include "md/gui_src.h"
#include "tables/rules/br_automation.h"
#include "ui/windows/ui_form.h"
#include "ui/windows/ui_modal_hook.h"

namespace {

constexpr int kFormId = 506;
constexpr int kEditName = 1224;
constexpr int kLabelBook = 1071;
constexpr int kComboPerson = 1033;
constexpr int kComboAccount = 1034;
constexpr int kComboBillType = 1035;
constexpr int kComboProject = 1036;
constexpr int kRadioIncome = 1042;
constexpr int kRadioExpense = 1043;
constexpr int kBtnColor = 1072;
constexpr int kEditMoney = 1038;
constexpr int kEditComment = 1005;
constexpr int kTab = 1237;
constexpr int kBtnExecute = 1013;
constexpr int kBtnAdd = 1016;
constexpr int kBtnModify = 1012;

constexpr const char* kBillTypeKey = "CDlgPopBRAutomation::ComboBillType";
constexpr int32_t kBillTypeIncome = 64;
constexpr int32_t kBillTypeExpense = 65;
constexpr ui::COLORREF kWhite = ui::RGB(255, 255, 255);

// The fields of the right column take what the editor grows by; the tab
// control, its pages and the buttons keep their places. The editor grows
// for a book's name that its label would cut, and never shrinks below its
// form.
LayoutRow g_rows[] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}, {5, 0, 0}, {6, 0, 0}};
LayoutControl g_controls[] = {
    {0, kEditName, 0, 0},     {0, kLabelBook, 0, 100},     {1, kComboPerson, 0, 0},   {1, kComboAccount, 0, 100},
    {2, kComboProject, 0, 0}, {2, kComboBillType, 0, 100}, {3, kRadioIncome, 0, 0},   {3, kRadioExpense, 0, 0},
    {3, kBtnColor, 0, 0},     {4, kEditMoney, 0, 0},       {4, kEditComment, 0, 100}, {5, kTab, 0, 0},
    {6, kBtnExecute, 0, 0},   {6, kBtnAdd, 0, 0},          {6, kBtnModify, 0, 0},
};

// The text after the last label separator, or the whole text.
std::string LastLabel(const std::string& text) {
  const char* separator = g_curUser != nullptr ? g_curUser->get_label_separator() : "/";
  // An empty separator must be caught here: rfind would match it at the end of the text and substr
  // would return an empty string.
  if (separator == nullptr || *separator == '\0') return text;
  const size_t at = text.rfind(separator);
  // With "/" as separator, "a/b/c" gives "c". The step is the separator's full length, as it may
  // be longer than one byte.
  return at == std::string::npos ? text : text.substr(at + std::strlen(separator));
}

// Selects the item that carries `name` whole, none when no item does (its
// record is gone: never another whose name begins with it). A rule naming
// none (a new one) leaves the box's own pick: an empty name would
// otherwise begin every name and take the first record.
void ShowNamed(ui::CUiComboBox& combo, const char* name) {
  if (name[0] != '\0') combo.SetCurSel(dis_func::FindComboItem(combo, name));
}

}  // namespace

CDlgPopBRAutomation::CDlgPopBRAutomation(const BRAutomation* rule, ui::CUiWindow* parent) : CDlgBase(kFormId, parent) {
  // The rule is copied, so the caller's object need not outlive the constructor.
  if (rule != nullptr) rule_ = *rule;
  // The same three pages are held twice: as windows to create and place, and as IBraTabPage to
  // feed and discard. The order in pages_ must match the tabs inserted in OnViewChanged, since
  // PlacePages compares the index with the selected tab.
  pages_ = {&work_page_, &exclude_page_, &point_page_};
  page_contracts_ = {&work_page_, &exclude_page_, &point_page_};
}

// Covers a dialog that ended without Close. After Close the flag is already down and the call does
// nothing.
CDlgPopBRAutomation::~CDlgPopBRAutomation() { Unsubscribe(); }

int CDlgPopBRAutomation::RunForRule(const BRAutomation* rule) {
  // Must be set before DoModal, because OnInitDialog passes rule_.id on when it subscribes the
  // view. A null rule is replaced by an empty one.
  rule_ = rule != nullptr ? *rule : BRAutomation{};
  return DoModal();
}

void CDlgPopBRAutomation::DoDataExchange(ui::CUiDdx& dx) {
  dx.Bind(kComboPerson, m_ComboPerson);
  dx.Bind(kComboAccount, m_ComboAccount);
  dx.Bind(kComboProject, m_ComboProject);
  dx.Bind(kComboBillType, m_ComboBillType);
  dx.Bind(kRadioIncome, m_RadioIncome);
  dx.Bind(kRadioExpense, m_RadioExpense);
  dx.Bind(kBtnColor, m_BtnColor);
  dx.Bind(kTab, m_Tab);
}

bool CDlgPopBRAutomation::OnInitDialog() {
  InitLayout(g_rows, static_cast<int>(std::size(g_rows)), g_controls, static_cast<int>(std::size(g_controls)));
  // RunForRule can run the same object again. The reset makes ShowRule write the amount on the
  // first view of this run, whatever the field holds.
  amount_shown_ = false;
  CTreeItemAttrTable::Instance().SetBkColor(&m_Tab, 0, ui::RGB(195, 218, 249));
  // The limit leaves one byte of the fixed field for its terminator.
  CCtrlHelper::LimitTyping(*this, kEditName, sizeof(BRAutomation::name) - 1);
  CCtrlHelper::LimitTyping(*this, kEditComment, sizeof(BRAutomation::comment) - 1);
  // The pages must exist before the view is subscribed, since OnViewChanged moves and fills them.
  for (CDlgBase* page : pages_) page->Create(&m_Tab);
  CGuiDataPool* pool = CZELUser::GetDataPool();
  if (pool == nullptr) return true;
  subscribed_ = true;
  // The pool identifies a subscriber by its address, and a base class part can lie at another
  // address than the whole object. The casts here must therefore match those in Unsubscribe and
  // CurrentView.
  pool->Subscribe(static_cast<ui::CUiComboBox*>(&m_ComboPerson), &FillPersonCombo, MdClassOf<VEC_AccPerson>(),
                  "VEC_AccPerson", 1, 0);
  pool->Subscribe(static_cast<ui::CUiComboBox*>(&m_ComboAccount), &FillAccountCombo, MdClassOf<VEC_AccountingAccount>(),
                  "VEC_AccountingAccount", 1, 0);
  pool->Subscribe(&m_ComboBillType, &FillBillTypeCheckTree, MdClassOf<ComboBillType>(), kBillTypeKey, 1, 0);
  pool->Subscribe(&m_ComboProject, &FillProjectCheckTree, MdClassOf<VEC_ProjectInfo>(), "VEC_ProjectInfo", 1, 0);
  // Subscribed after the combos, because ShowRule selects person and account among items that must
  // already be there.
  pool->Subscribe(static_cast<IViewChangeSink*>(this), &ForwardViewPopBRAutomation, MdClassOf<View_PopBRAutomation>(),
                  kBraViewKey, 1, rule_.id);
  return true;
}

// Returns the pool's own record, or null without a pool or view. CollectView copies it before
// changing anything.
const View_PopBRAutomation* CDlgPopBRAutomation::CurrentView() {
  CGuiDataPool* pool = CZELUser::GetDataPool();
  if (pool == nullptr) return nullptr;
  return static_cast<const View_PopBRAutomation*>(
      pool->GetSubscribedData(static_cast<IViewChangeSink*>(this), MdClassOf<View_PopBRAutomation>(), kBraViewKey));
}

void CDlgPopBRAutomation::OnViewChanged(const void* data) {
  const auto& view = *static_cast<const View_PopBRAutomation*>(data);
  // Views keep arriving while the dialog is open, so the tabs are inserted just for the first one.
  if (m_Tab.GetItemCount() == 0) {
    m_Tab.InsertItem(0, "规则有效时间段");
    m_Tab.InsertItem(1, "排除时间段");
    m_Tab.InsertItem(2, "执行点验证");
  }
  // Comes after the tabs are inserted, as it measures item 0 and reads the selected tab.
  PlacePages();
  for (IBraTabPage* page : page_contracts_) page->SetView(view);
  ShowRule(view.bra);
  // The book's name reads whole.
  FitPopupToContent();
}

void CDlgPopBRAutomation::PlacePages() {
  ui::UiRect item;
  // Pages start 3 pixels below the tab strip. The fallback of 27 equals an item height of 24 plus
  // that gap.
  const int top = m_Tab.GetItemRect(0, &item) ? item.bottom - item.top + 3 : 27;
  const ui::UiRect client = m_Tab.GetClientRect();
  // No selection counts as tab 0, so one page is visible from the start.
  const int selected = m_Tab.GetCurSel() < 0 ? 0 : m_Tab.GetCurSel();
  for (size_t i = 0; i < pages_.size(); ++i) {
    pages_[i]->MoveWindow(ui::UiRect{0, top, client.right, client.bottom});
    pages_[i]->ShowWindow(static_cast<int>(i) == selected ? ui::SW_SHOW : ui::SW_HIDE);
  }
}

// Writes the rule into the dialog's own fields, for the first view and again for later ones. A tab
// change also leads here, which is why OnTabChanged collects the typed values first.
void CDlgPopBRAutomation::ShowRule(const BRAutomation& rule) {
  GetDlgItem(kEditName)->SetWindowText(rule.name);
  GetDlgItem(kLabelBook)->SetWindowText(rule.bill_book);
  // Project and category are shown as plain text, while person and account are picked from the
  // items of their lists by ShowNamed.
  m_ComboProject.SetWindowText(rule.project);
  ShowNamed(m_ComboPerson, rule.person);
  ShowNamed(m_ComboAccount, rule.accounting_acc);
  m_ComboBillType.SetWindowText(rule.bill_type);
  // Type 0 is income and anything else counts as an expense.
  const bool expense = rule.type != 0;
  m_RadioIncome.SetCheck(expense ? ui::BST_UNCHECKED : ui::BST_CHECKED);
  m_RadioExpense.SetCheck(expense ? ui::BST_CHECKED : ui::BST_UNCHECKED);
  // Brings the category tree in line with the radio buttons just set.
  SwitchBillType(expense ? kBillTypeExpense : kBillTypeIncome);
  m_BtnColor.SetColor(rule.id == 0 || rule.color == -1 ? kWhite : static_cast<ui::COLORREF>(rule.color));
  GetDlgItem(kEditComment)->SetWindowText(rule.comment);
  // After the first showing, every state shown was collected from the form:
  // a text that is no amount (yet) stays as typed.
  if (!amount_shown_ || TypedAmount().ok()) {
    char money[64];
    // The field shows the size alone, as the radio buttons carry the sign: -10 appears as 10.00
    // with the expense button checked.
    std::snprintf(money, sizeof money, "%.2f", std::fabs(rule.money));
    GetDlgItem(kEditMoney)->SetWindowText(money);
    amount_shown_ = true;
  }
  // A rule without a schedule can be neither added nor changed. Modify and execute also need an id
  // above 0, which a rule not yet stored does not have.
  const bool has_work = !rule.vec_time_work.empty();
  GetDlgItem(kBtnAdd)->EnableWindow(has_work);
  GetDlgItem(kBtnModify)->EnableWindow(has_work && rule.id > 0);
  GetDlgItem(kBtnExecute)->EnableWindow(has_work && rule.id > 0);
}

// Changes the type in the shared ComboBillType record and not in the control. The tree is
// subscribed to that record, and its fill function follows the change.
void CDlgPopBRAutomation::SwitchBillType(int32_t bt_type) {
  CGuiDataPool* pool = CZELUser::GetDataPool();
  if (pool == nullptr) return;
  const auto* combo = static_cast<const ComboBillType*>(pool->GetData(MdClassOf<ComboBillType>(), kBillTypeKey));
  // Stopping on an equal type keeps repeated showings of the same rule from causing needless
  // updates.
  if (combo == nullptr || combo->bt_type == bt_type) return;
  const int32_t batch = pool->BeginUpdate();
  if (auto* item =
          static_cast<ComboBillType*>(pool->ModifyData(batch, MdClassOf<ComboBillType>(), kBillTypeKey, nullptr)))
    item->bt_type = bt_type;
  // Stands outside the condition, so the batch is closed even when ModifyData returns null.
  pool->EndUpdate(batch);
}

View_PopBRAutomation CDlgPopBRAutomation::CollectView() {
  View_PopBRAutomation view;
  // Starting from the pool's view keeps what the fields below do not cover, such as the rule's id
  // and its schedules.
  if (const View_PopBRAutomation* current = CurrentView()) view = *current;
  // A default for callers that store the rule; OnTabChanged puts the selected tab in its place.
  view.tab_sel = 0;
  BRAutomation& rule = view.bra;
  base::CopyToField(rule.name, GetDlgItem(kEditName)->GetWindowText());
  base::CopyToField(rule.person, m_ComboPerson.GetWindowText());
  base::CopyToField(rule.accounting_acc, m_ComboAccount.GetWindowText());
  base::CopyToField(rule.bill_book, GetDlgItem(kLabelBook)->GetWindowText());
  // The text of the tree box can be a whole path, of which the rule keeps the last label.
  base::CopyToField(rule.project, LastLabel(base::CutGbk(m_ComboProject.GetWindowText(), 255)));
  base::CopyToField(rule.bill_type, LastLabel(base::CutGbk(m_ComboBillType.GetWindowText(), 255)));
  // An amount field that holds no amount leaves the rule's amount as it
  // was; storing the rule refuses it (CheckForm).
  const base::AmountText typed = TypedAmount();
  // rule.money still holds the former amount here, so it has to be read before the assignment
  // below.
  const double amount = std::fabs(typed.ok() ? typed.value : rule.money);
  const bool income = m_RadioIncome.GetCheck() == ui::BST_CHECKED;
  // The sign comes from the radio button: a typed 12.5 is stored as 12.5 with type 0 for income,
  // and as -12.5 with type 1 for an expense.
  rule.money = income ? amount : -amount;
  rule.type = income ? 0 : 1;
  rule.color = m_BtnColor.GetColor();
  base::CopyToField(rule.comment, GetDlgItem(kEditComment)->GetWindowText());
  return view;
}

// Replaces the pool's view as a whole. The resulting notice returns to OnViewChanged, so the pages
// and fields are refreshed from there and not here.
void CDlgPopBRAutomation::WriteView(const View_PopBRAutomation& view) {
  CGuiDataPool* pool = CZELUser::GetDataPool();
  if (pool == nullptr) return;
  const int32_t batch = pool->BeginUpdate();
  if (auto* item = static_cast<View_PopBRAutomation*>(
          pool->ModifyData(batch, MdClassOf<View_PopBRAutomation>(), kBraViewKey, nullptr)))
    *item = view;
  pool->EndUpdate(batch);
}

bool CDlgPopBRAutomation::OnCommand(int id, int code) {
  switch (id) {
    case kBtnAdd: StoreRule(true); return true;
    case kBtnModify: StoreRule(false); return true;
    case kBtnExecute: ExecuteNow(); return true;
    // These are automatic radio buttons that have already changed their own checks, so what
    // remains is to switch the category tree.
    case kRadioIncome: SwitchBillType(kBillTypeIncome); return true;
    case kRadioExpense: SwitchBillType(kBillTypeExpense); return true;
    default: return CDlgBase::OnCommand(id, code);
  }
}

bool CDlgPopBRAutomation::OnNotify(int id, ui::UiNotify& notify) {
  if (id == kTab && notify.code == ui::TCN_SELCHANGE) {
    OnTabChanged();
    return true;
  }
  return CDlgBase::OnNotify(id, notify);
}

// Switches pages by way of the pool: PlacePages runs from OnViewChanged, which follows the write.
// The fields must be collected first, since that notice rewrites them and uncollected typing would
// be lost.
void CDlgPopBRAutomation::OnTabChanged() {
  View_PopBRAutomation view = CollectView();
  view.tab_sel = m_Tab.GetCurSel();
  WriteView(view);
}

base::AmountText CDlgPopBRAutomation::TypedAmount() {
  return base::ReadAmountText(GetDlgItem(kEditMoney)->GetWindowText(), true);
}

// Tests name, project, category and amount in this order and stops at the first failure, so one
// message appears at a time. It expects a rule fresh from CollectView.
bool CDlgPopBRAutomation::CheckForm(const BRAutomation& rule) {
  if (!master_page::NameGiven(*this, kEditName, sizeof rule.name, "规则需要一个名字：请在“规则名字”中填写。"))
    return false;
  if (rule.project[0] == '\0') {
    ui::UiMessageBox(this, "规则还没有项目：请在“项目”中选择一个项目。", "", platform::MB_OK);
    return false;
  }
  if (rule.bill_type[0] == '\0') {
    ui::UiMessageBox(this, "规则还没有科目：请在“科目”中选择一个科目。", "", platform::MB_OK);
    return false;
  }
  // The field is read again instead of trusting rule.money, because CollectView silently keeps the
  // former amount when the text is no amount.
  const std::string typed = GetDlgItem(kEditMoney)->GetWindowText();
  return AcceptAmountRead(this, "金额", typed, base::ReadAmountText(typed, true), false);
}

// Both buttons share this path and differ in the user call alone. Adding from an existing rule
// starts with that rule's values, so it can store a copy of it.
void CDlgPopBRAutomation::StoreRule(bool add) {
  if (g_curUser == nullptr) return;
  View_PopBRAutomation view = CollectView();
  if (!CheckForm(view.bra)) return;
  const int32_t code = add ? g_curUser->add_br_automation(&view.bra) : g_curUser->update_br_automation(&view.bra);
  // A refused store leaves the dialog open with everything typed still in place.
  if (code != 0) {
    ShowUserCallResult(this, code);
    return;
  }
  Close(ui::IDOK);
}

// Saves the form, runs the rule and reports how many bills the run added.
void CDlgPopBRAutomation::ExecuteNow() {
  if (g_curUser == nullptr) return;
  View_PopBRAutomation view = CollectView();
  if (!CheckForm(view.bra)) return;
  int32_t code = g_curUser->update_br_automation(&view.bra);
  // The rule is saved before it runs, so the run uses what the form shows. A failed save skips the
  // run, and `code` then holds the save's own error.
  if (code == 0) code = g_curUser->execute_bra_rule(rule_.id);
  if (code != 0) {
    ShowUserCallResult(this, code);
    return;
  }
  const CBRAutomation* rules = g_curUser->get_ptr_br_automation();
  // The text takes 46 bytes in UTF-8; with at most 11 for the number and one for the terminator it
  // fits in 64.
  char text[64];
  std::snprintf(text, sizeof text, "执行成功，总共【%d】笔账单被加入!",
                rules != nullptr ? rules->GetLastRunCount(rule_.id) : 0);
  ui::UiMessageBox(this, text, "", platform::MB_OK);
  Close(ui::IDOK);
}

void CDlgPopBRAutomation::Unsubscribe() {
  // The flag makes a second call harmless, as happens when Close is followed by the destructor.
  if (!subscribed_) return;
  subscribed_ = false;
  // The pages let go before the pool is looked up, so they are discarded even when the pool no
  // longer exists.
  for (IBraTabPage* page : page_contracts_) page->Discard();
  CGuiDataPool* pool = CZELUser::GetDataPool();
  if (pool == nullptr) return;
  pool->UnsubscribeAll(static_cast<ui::CUiComboBox*>(&m_ComboPerson));
  pool->UnsubscribeAll(static_cast<ui::CUiComboBox*>(&m_ComboAccount));
  pool->UnsubscribeAll(&m_ComboBillType);
  pool->UnsubscribeAll(&m_ComboProject);
  // Must use the same cast as the subscription, or the pool would not recognise the subscriber.
  pool->UnsubscribeAll(static_cast<IViewChangeSink*>(this));
}

void CDlgPopBRAutomation::Close(int code) {
  // Subscriptions end before the dialog does, so no later change notice reaches controls that are
  // being taken down.
  Unsubscribe();
  EndDialog(code);
}

void AddDlgPopBRAutomation() {
  using ui::UiItemKind;
  constexpr uint32_t kShown = ui::WS_VISIBLE | ui::WS_TABSTOP;
  ui::UiForm form{kFormId, "自动记账设置", 600, 480};
  // The income button opens a radio group with WS_GROUP and the expense button, lacking it, joins
  // that group, so checking one clears the other. Giving both the style would separate them.
  form.items = {
      {-1, UiItemKind::kStatic, "规则名字:", {8, 12, 72, 28}},
      {kEditName, UiItemKind::kEdit, "", {76, 8, 292, 32}, kShown | ui::ES_AUTOHSCROLL},
      {-1, UiItemKind::kStatic, "账本：", {300, 12, 364, 28}},
      {kLabelBook, UiItemKind::kStatic, "", {368, 12, 592, 28}},
      {-1, UiItemKind::kStatic, "人员：", {8, 40, 72, 56}},
      {kComboPerson, UiItemKind::kComboBox, "", {76, 36, 292, 60}, kShown | ui::CBS_DROPDOWNLIST},
      {-1, UiItemKind::kStatic, "账户：", {300, 40, 364, 56}},
      {kComboAccount, UiItemKind::kComboBox, "", {368, 36, 592, 60}, kShown | ui::CBS_DROPDOWNLIST},
      {-1, UiItemKind::kStatic, "项目：", {8, 68, 72, 84}},
      {kComboProject, UiItemKind::kButton, "", {76, 64, 292, 88}, kShown},
      {-1, UiItemKind::kStatic, "科目：", {300, 68, 364, 84}},
      {kComboBillType, UiItemKind::kButton, "", {368, 64, 592, 88}, kShown},
      {-1, UiItemKind::kStatic, "类型：", {8, 96, 72, 112}},
      {kRadioIncome, UiItemKind::kButton, "收入", {76, 94, 136, 114}, kShown | ui::WS_GROUP | ui::BS_AUTORADIOBUTTON},
      {kRadioExpense, UiItemKind::kButton, "支出", {140, 94, 200, 114}, ui::WS_VISIBLE | ui::BS_AUTORADIOBUTTON},
      {-1, UiItemKind::kStatic, "着色：", {300, 96, 364, 112}},
      {kBtnColor, UiItemKind::kButton, "", {368, 92, 452, 116}, kShown},
      {-1, UiItemKind::kStatic, "金额：", {8, 124, 72, 140}},
      {kEditMoney, UiItemKind::kEdit, "", {76, 120, 292, 144}, kShown | ui::ES_AUTOHSCROLL},
      {-1, UiItemKind::kStatic, "备注：", {300, 124, 364, 140}},
      {kEditComment, UiItemKind::kEdit, "", {368, 120, 592, 144}, kShown | ui::ES_AUTOHSCROLL},
      {kTab, UiItemKind::kTabCtrl, "", {8, 152, 592, 440}, kShown},
      {kBtnExecute, UiItemKind::kButton, "立刻执行！", {8, 448, 100, 472}, kShown},
      {kBtnAdd, UiItemKind::kButton, "新增", {436, 448, 512, 472}, kShown},
      {kBtnModify, UiItemKind::kButton, "修改", {516, 448, 592, 472}, kShown},
  };
  ui::UiFormCatalog::Add(form);
  // The factory makes the dialog without a rule or parent; the rule to edit is supplied later
  // through RunForRule.
  RegisterDialogFactory(27, [] { return new CDlgPopBRAutomation(nullptr, nullptr); });
}
