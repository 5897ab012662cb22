#include "gui/bills/dlg_add_bill_record_single.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <tuple>

#include "base/text/fixed_field.h"
#include "base/time/local_now.h"
#include "biz_fa_src/pool/br_data_provider.h"
#include "biz_fa_src/pool/gui_data_pool.h"
#include "biz_fa_src/user/object/zel_user.h"
#include "gui/bills/bill_change_result.h"
#include "gui/bills/bill_form_fields.h"
#include "gui/bills/dlg_pop_br_cnt.h"
#include "gui/bills/dlg_pop_br_template.h"
#include "gui/controls/helpers/ctrl_helper.h"
#include "gui/kit/dialog_factory.h"
#include "gui/kit/gui_resources.h"
#include "gui/zel_gui_dis_func/lists/bill_list_commands.h"
#include "gui/zel_gui_dis_func/lists/cell_text.h"
#include "gui/zel_gui_dis_func/lists/list_display.h"
#include "gui/zel_gui_dis_func/pages/new_bill.h"
#include "gui/zel_gui_dis_func/pages/user_call_result.h"
#include "gui/zel_gui_dis_func/trees/check_tree_display.h"
#include "gui/zel_gui_dis_func/trees/combo_display.h"
#include "md/gui_src.h"
#include "tables/bill_file/tb_bill_record.h"
#include "tables/rules/br_template.h"
#include "ui/controls/ui_combo_box.h"
#include "ui/lists/ui_list_view.h"
#include "ui/windows/ui_form.h"
#include "ui/windows/ui_modal_hook.h"

namespace {

constexpr int kFormId = 138;
constexpr const char* kViewName = "View_MgrBillRecord";
constexpr const char* kKindItem = "CDlgAddBillRecordSingle::ComboBillType";
constexpr const char* kListKey = "CDlgAddBillRecordSingle::m_ListBillRecord";
constexpr int kMaxShowCount = 100000;
// While the form shows a new bill whose time the person left alone, its
// time is moved on with the clock this often.
constexpr uintptr_t kClockTimer = 1;
constexpr int kClockMs = 1000;

using namespace bill_form_ids;

enum : int {
  kComboTemplate = 1037,
  kBtnAdd = 1016,
  kBtnModify = 1025,
  kBtnDelete = 1011,
  kLinkCount = 1119,
  kTextLeft = 1118,
  kList = 1041,
};

LayoutRow g_rows[] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}, {5, 0, 0}, {6, 0, 100}};
LayoutControl g_controls[] = {
    {0, 1111, 0, 0},  {0, 1071, 0, 50},  {0, 1112, 50, 0},  {0, 1033, 50, 50}, {0, 1016, 100, 0}, {1, 1113, 0, 0},
    {1, 1034, 0, 50}, {1, 1106, 50, 0},  {1, 1036, 50, 50}, {2, 1101, 0, 0},   {2, 1042, 0, 0},   {2, 1043, 10, 0},
    {2, 1103, 50, 0}, {2, 1072, 50, 0},  {2, 1115, 50, 0},  {2, 1035, 50, 50}, {3, 1102, 0, 0},   {3, 1038, 0, 50},
    {3, 1095, 50, 0}, {3, 1039, 50, 50}, {3, 1025, 100, 0}, {4, 1116, 0, 0},   {4, 1005, 0, 100}, {4, 1011, 100, 0},
    {5, 1117, 0, 0},  {5, 1119, 0, 0},   {5, 1118, 0, 0},   {5, 1096, 50, 0},  {5, 1037, 50, 50}, {6, 1041, 0, 100},
};

CGuiDataPool* Pool() { return CZELUser::GetDataPool(); }

using base::SameText;

// Whether `a` and `b` show the same version of a bill with the same names.
bool SameShownBill(const BillRecord& a, const BillRecord& b) {
  return a.id == b.id && a.t_last_modify == b.t_last_modify && a.entity_flag == b.entity_flag &&
         SameText(a.person, b.person) && SameText(a.accounting_account, b.accounting_account) &&
         SameText(a.project, b.project) && SameText(a.bill_type, b.bill_type) && a.money == b.money &&
         a.color == b.color && a.t_time == b.t_time && SameText(a.comment, b.comment);
}

// Whether `bill` is a stored bill shown with the kind it is stored with:
// the form then shows its own category, also one of the other kind (older
// sets, or a rule, may hold such bills).
bool ShownWithItsOwnKind(const BillRecord& bill) {
  BillRecord stored{};
  return ReadStoredBill(bill.id, &stored) && stored.type == bill.type;
}

}  // namespace

CDlgAddBillRecordSingle::CDlgAddBillRecordSingle(ui::CUiWindow* parent)
    : CDlgBase(kFormId, parent), m_ComboTemplate(g_GuiResourcesPtr), m_ListBillRecord(kListKey, 23, 1) {}

CDlgAddBillRecordSingle::~CDlgAddBillRecordSingle() {
  CGuiDataPool* pool = Pool();
  if (pool == nullptr) return;
  form_.Unsubscribe(*pool);
  renamed_.Unsubscribe(*pool);
  for (void* owner : {static_cast<void*>(&m_ComboTemplate), ListOwner(&m_ListBillRecord),
                      static_cast<void*>(&form_.book), static_cast<void*>(static_cast<IViewChangeSink*>(this)),
                      static_cast<void*>(&store_watch_), static_cast<void*>(&book_watch_)}) {
    pool->UnsubscribeAll(owner);
  }
}

void CDlgAddBillRecordSingle::DoDataExchange(ui::CUiDdx& dx) {
  form_.Bind(dx);
  dx.Bind(kComboTemplate, m_ComboTemplate);
  dx.Bind(kBtnAdd, m_BtnAdd);
  dx.Bind(kBtnModify, m_BtnModify);
  dx.Bind(kBtnDelete, m_BtnDelete);
  dx.Bind(kLinkCount, m_LinkCount);
  dx.Bind(kTextLeft, m_TextLeft);
  dx.Bind(kList, m_ListBillRecord);
}

bool CDlgAddBillRecordSingle::OnInitDialog() {
  InitLayout(g_rows, static_cast<int>(std::size(g_rows)), g_controls, static_cast<int>(std::size(g_controls)));
  m_BtnAdd.SetImage("./pic/__bt_add.png");
  m_BtnModify.SetImage("./pic/__bt_modify.png");
  m_BtnDelete.SetImage("./pic/__bt_delete.png");
  m_LinkCount.SetOpenOnClick(false);
  m_LinkCount.SetBkColor(kDlgBackground);
  form_.time.SetFormat("yyy-MM-dd HH:mm");
  form_.LimitTyping();
  CGuiDataPool* pool = Pool();
  if (pool == nullptr) return true;
  form_.Subscribe(*pool, kKindItem);
  renamed_.Subscribe(*pool);
  pool->Subscribe(&m_ComboTemplate, &FillTemplateCombo, MdClassOf<VEC_BRTemplate>(), "VEC_BRTemplate", 1, 0);
  pool->Subscribe(ListOwner(&m_ListBillRecord), &ApplyListCtrlInit, MdClassOf<ListCtrlInit>(), kListKey, 1, 0);
  pool->Subscribe(ListOwner(&m_ListBillRecord), &FillBillRecordList, MdClassOf<VEC_BillRecord>(), kListKey, 1, 0);
  // Every change of bills or of the names they show refills the list.
  pool->Subscribe(&store_watch_, &OnListPublished, MdClassOf<VEC_BillRecord>(), kListKey, 0, 0);
  pool->Subscribe(&book_watch_, &OnBookNamed, MdClassOf<LogContext>(), "LogContext", 0, 0);
  book_watch_.book = CBRDataProvider().GetOpenBillBookId();
  pool->Subscribe(&book_watch_, &OnProjectsPublished, MdClassOf<VEC_ProjectInfo>(), "VEC_ProjectInfo", 0, 0);
  pool->Subscribe(static_cast<IViewChangeSink*>(this), &ForwardViewMgrBillRecord, MdClassOf<View_MgrBillRecord>(),
                  kViewName, 1, 0);
  SetTimer(kClockTimer, kClockMs);
  return true;
}

const View_MgrBillRecord* CDlgAddBillRecordSingle::CurrentView() {
  CGuiDataPool* pool = Pool();
  if (pool == nullptr) return nullptr;
  return static_cast<const View_MgrBillRecord*>(pool->GetData(MdClassOf<View_MgrBillRecord>(), kViewName));
}

void CDlgAddBillRecordSingle::OnViewChanged(const void* data) {
  const auto& view = *static_cast<const View_MgrBillRecord*>(data);
  const BillRecord& bill = view.br;
  // A new bill is no row's: 记收入 and 记支出 start one while a row is
  // chosen, and 修改 and 删除 must not reach that row.
  if (bill.id == 0 && !last_selection_.empty()) SelectOnly(0);
  // Told from outside the page (the navigation's 记收入 and 记支出), a new
  // bill's kind changes while what the person typed into it stays.
  const Refill refill = refill_.value_or(shows_new_bill_ && bill.id == 0 ? Refill::kKindOnly : Refill::kWhole);
  switch (refill) {
    case Refill::kWhole: ShowBill(bill, false); break;
    case Refill::kKeepTime: ShowBill(bill, true); break;
    case Refill::kKindOnly: ShowKind(bill.type == 0); break;
    case Refill::kCountOnly: break;
  }
  CCtrlHelper::SetWindowInt(m_LinkCount, view.show_cnt);
  m_LinkCount.SetLinkText(std::to_string(view.show_cnt).c_str());
  // The book's name reads whole (Show wrote it), the count text follows
  // the link's new width.
  RelayoutControls();
  KeepRowsApart();
  char left[96];
  std::snprintf(left, sizeof left, "条记录, 还有【%d】条记录未显示", view.left_cnt);
  m_TextLeft.SetWindowText(left);
  SelectComboByName(m_ComboTemplate, view.template_name);
  m_BtnAdd.EnableWindow(true);
  m_BtnModify.EnableWindow(bill.id != 0 && (bill.entity_flag & FLAG_FORBID_UPDATE) == 0);
  m_BtnDelete.EnableWindow(bill.id != 0 && (bill.entity_flag & FLAG_FORBID_DELETE) == 0);
}

void CDlgAddBillRecordSingle::ShowBill(const BillRecord& bill, bool keep_time) {
  BillRecord shown = bill;
  if (shown.id == 0) shown.t_time = base::LocalNow();  // a new bill is made now
  form_.Show(shown, keep_time);
  SwitchKind(bill.type == 0, bill.bill_type, ShownWithItsOwnKind(bill));
  shows_new_bill_ = bill.id == 0;
}

// As the radios turn it: a category the form shows that is not of the kind
// gives way to the kind's last one.
void CDlgAddBillRecordSingle::ShowKind(bool income) {
  form_.income.SetCheck(income ? ui::BST_CHECKED : ui::BST_UNCHECKED);
  form_.expense.SetCheck(income ? ui::BST_UNCHECKED : ui::BST_CHECKED);
  SwitchKind(income, nullptr);
}

void CDlgAddBillRecordSingle::Publish(const View_MgrBillRecord& view, Refill refill) {
  if (g_curUser == nullptr) return;
  // Publications nest (a refilled list makes the form follow the store).
  const std::optional<Refill> outer = refill_;
  refill_ = refill;
  g_curUser->set_view_mgr_bill_book(&view);
  refill_ = outer;
}

// Each kind's last category is kept in the view item, unannounced, so that
// switching back restores it.
void CDlgAddBillRecordSingle::SwitchKind(bool income, const char* wanted, bool wanted_of_any_kind) {
  const auto view = [] {
    CGuiDataPool* pool = Pool();
    return pool != nullptr ? static_cast<View_MgrBillRecord*>(pool->GetData(MdClassOf<View_MgrBillRecord>(), kViewName))
                           : nullptr;
  };
  CBillFormControls::KindMemory memory;
  memory.last = [view](bool of_income) {
    const View_MgrBillRecord* item = view();
    if (item == nullptr) return std::string();
    return base::FieldText(of_income ? item->income_br : item->expense_br);
  };
  memory.keep = [view](bool of_income, const std::string& category) {
    if (View_MgrBillRecord* item = view()) base::CopyToField(of_income ? item->income_br : item->expense_br, category);
  };
  form_.SwitchKind(kKindItem, income, wanted, memory, wanted_of_any_kind);
}

bool CDlgAddBillRecordSingle::CollectForm(View_MgrBillRecord* view, bool need_amount) {
  if (const View_MgrBillRecord* current = CurrentView()) {
    // The bill the form shows, by its id and version: 修改 stores over
    // that version only.
    view->br.id = current->br.id;
    view->br.t_last_modify = current->br.t_last_modify;
    std::memcpy(view->income_br, current->income_br, sizeof view->income_br);
    std::memcpy(view->expense_br, current->expense_br, sizeof view->expense_br);
    view->show_cnt = current->show_cnt;
    view->left_cnt = current->left_cnt;
  }
  const std::string book = form_.book.GetWindowText();
  base::CopyToField(view->bill_book, book);
  base::CopyToField(view->template_name, book);
  BillRecord& bill = view->br;
  const base::AmountText amount = form_.Read(&bill);
  if (need_amount && !form_.AcceptAmount(this, amount, false)) return false;
  base::CopyToField(bill.type == 0 ? view->income_br : view->expense_br, bill.bill_type);
  const int32_t previous_total = view->show_cnt + view->left_cnt;
  view->show_cnt = CCtrlHelper::GetWindowInt(m_LinkCount);
  view->left_cnt = std::max(0, previous_total - view->show_cnt);
  return true;
}

void CDlgAddBillRecordSingle::AddBill() {
  View_MgrBillRecord view{};
  if (g_curUser == nullptr || !CollectForm(&view, true)) return;
  // A new bill is made at the time of 新增 unless the person set another.
  if (view.br.id == 0 && !form_.TimeSetByPerson()) view.br.t_time = base::LocalNow();
  view.br.id = 0;
  const int32_t result = g_curUser->add_bill_record(&view.br);
  if (result != 0) {
    ShowBillChangeResult(this, result, view.br, true);
    return;
  }
  // The list's selection and the form move onto the bill just stored, so
  // 修改 and 删除 act on it, not on the row the add started from.
  const int32_t added = view.br.id;
  SelectOnly(added);
  ShowStoredBill(view, added);
}

// Whatever the answer, the form then shows the bill as stored: changed, or
// changed since it was shown (refused, kBizResultChangedSince), or gone.
// A refusal of what was typed (a name, an amount, the kind) leaves the
// typing as it was.
void CDlgAddBillRecordSingle::ModifyBill() {
  View_MgrBillRecord view{};
  if (g_curUser == nullptr || !CollectForm(&view, true)) return;
  const int32_t result = g_curUser->update_bill_record(&view.br);
  if (result != 0) ShowBillChangeResult(this, result, view.br, false);
  FollowStore();
}

void CDlgAddBillRecordSingle::ShowStoredBill(View_MgrBillRecord view, int32_t id) {
  const View_MgrBillRecord* current = CurrentView();
  if (g_curUser == nullptr || current == nullptr || !ReadStoredBill(id, &view.br)) return;
  base::CopyToField(view.template_name, current->template_name);
  base::CopyToField(view.br.type == 0 ? view.income_br : view.expense_br, view.br.bill_type);
  Publish(view, Refill::kWhole);
}

void CDlgAddBillRecordSingle::ShowNewBill(View_MgrBillRecord view) {
  dis_func::ClearToNewBill(&view.br);
  Publish(view, Refill::kWhole);
}

void CDlgAddBillRecordSingle::FollowStore() {
  const View_MgrBillRecord* current = CurrentView();
  if (current == nullptr || current->br.id == 0) return;
  BillRecord stored{};
  if (!ReadStoredBill(current->br.id, &stored)) {
    View_MgrBillRecord view{};
    CollectForm(&view, false);
    ShowNewBill(view);
    return;
  }
  if (!SameShownBill(stored, current->br)) ShowStoredBill(*current, current->br.id);
}

void CDlgAddBillRecordSingle::OnListPublished(GuiDataListener* listener, const MdClassDef*, void*) {
  static_cast<StoreWatch*>(listener->owner)->page->FollowStore();
}

void CDlgAddBillRecordSingle::OfferBookProject(const std::vector<ProjectInfo>& projects) {
  const int32_t book = CBRDataProvider().GetOpenBillBookId();
  if (book == book_watch_.book) return;
  book_watch_.book = book;
  const std::string shown = form_.ReadProject();
  const ProjectInfo* oldest = nullptr;
  for (const ProjectInfo& project : projects) {
    if (base::FieldText(project.name) == shown) return;  // a project of this book
    if (oldest == nullptr || std::tie(project.t_create, project.id) < std::tie(oldest->t_create, oldest->id))
      oldest = &project;
  }
  if (oldest == nullptr) return;
  form_.project.SelectText(oldest->name);
  // Written unannounced, as a rename is: the form shows it already, and a
  // later refill of the form (the navigation's 记支出) keeps it.
  CGuiDataPool* pool = Pool();
  if (auto* view = pool != nullptr
                       ? static_cast<View_MgrBillRecord*>(pool->GetData(MdClassOf<View_MgrBillRecord>(), kViewName))
                       : nullptr)
    base::CopyToField(view->br.project, oldest->name);
}

void CDlgAddBillRecordSingle::OnBookNamed(GuiDataListener* listener, const MdClassDef*, void* data) {
  if (data == nullptr) return;
  CDlgAddBillRecordSingle* page = static_cast<BookWatch*>(listener->owner)->page;
  page->form_.book.SetWindowText(base::FieldText(static_cast<const LogContext*>(data)->cur_bill_book).c_str());
  // The page lays out again for the name: it reads whole.
  page->RelayoutControls();
  page->KeepRowsApart();
}

void CDlgAddBillRecordSingle::OnProjectsPublished(GuiDataListener* listener, const MdClassDef*, void* data) {
  if (data == nullptr) return;
  static_cast<BookWatch*>(listener->owner)->page->OfferBookProject(static_cast<VEC_ProjectInfo*>(data)->vec_project);
}

void CDlgAddBillRecordSingle::FollowRename(BillNameKind kind, const std::string& before, const std::string& after) {
  CGuiDataPool* pool = Pool();
  auto* view = pool != nullptr
                   ? static_cast<View_MgrBillRecord*>(pool->GetData(MdClassOf<View_MgrBillRecord>(), kViewName))
                   : nullptr;
  if (view == nullptr) return;
  // Written unannounced, as the kind's last category is: the form shows
  // the new names already.
  RenameInBill(kind, before, after, &view->br);
  if (kind != BillNameKind::kCategory) return;
  RenameField(before, after, view->income_br);
  RenameField(before, after, view->expense_br);
}

void CDlgAddBillRecordSingle::SelectOnly(int32_t id) {
  m_ListBillRecord.SelectRecordQuietly(id);
  last_selection_ = m_ListBillRecord.GetSelectedIds();
}

// Bills, not rows, tell one selection from another: a refill moves bills
// between rows, and the list keeps its selection on the bills.
void CDlgAddBillRecordSingle::OnSelectionChanged() {
  const std::vector<int32_t> ids = m_ListBillRecord.GetSelectedIds();
  if (ids == last_selection_ || g_curUser == nullptr) return;
  View_MgrBillRecord view{};
  CollectForm(&view, false);
  const BillRecord* chosen = nullptr;
  auto* bills = static_cast<VEC_BillRecord*>(Pool()->GetData(MdClassOf<VEC_BillRecord>(), kListKey));
  if (!ids.empty() && bills != nullptr) chosen = dis_func::RecordWithId(bills->vec_bill_record, ids.front());
  last_selection_ = ids;
  if (chosen == nullptr) {
    // The kind and category, person, account and project stay as the form
    // had them, so the next 新增 can use them.
    ShowNewBill(view);
    return;
  }
  view.br = *chosen;
  base::CopyToField(chosen->type == 0 ? view.income_br : view.expense_br, chosen->bill_type);
  Publish(view, Refill::kWhole);
}

void CDlgAddBillRecordSingle::AskShowCount() {
  int32_t count = -1;
  CDlgPopBRCnt prompt(&count, this);
  if (prompt.DoModal() != ui::IDOK || count < 0 || count > kMaxShowCount || g_curUser == nullptr) return;
  // The new count republishes the bill the form shows: what the person has
  // typed over it and not yet stored stays.
  refill_ = Refill::kCountOnly;
  g_curUser->set_max_show(MdClassOf<View_MgrBillRecord>(), kViewName, count);
  refill_.reset();
  g_curUser->set_max_show(MdClassOf<VEC_BillRecord>(), kListKey, count);
}

void CDlgAddBillRecordSingle::OnTemplatePicked() {
  const int picked = m_ComboTemplate.GetCurSel();
  if (picked < 0 || g_curUser == nullptr) return;
  if (picked == m_ComboTemplate.GetCount() - 1) {
    SaveTemplate();
    return;
  }
  const TB_User* user = g_curUser->get_personal_info();
  CBRTemplate* templates = g_curUser->get_ptr_br_template();
  const View_MgrBillRecord* current = CurrentView();
  if (user == nullptr || templates == nullptr || current == nullptr) return;
  const std::string name = base::CutGbk(m_ComboTemplate.GetLBText(picked), 63);
  TB_BRTemplate item{};
  if (!templates->Get(user->id, name.c_str(), &item)) return;
  View_MgrBillRecord view = *current;
  view.br = BillRecord{};
  CBRDataProvider().FillBillFromTemplate(item, &view.br);
  base::CopyToField(view.template_name, item.name);
  // A template holds no time: one the person set stays.
  Publish(view, form_.TimeSetByPerson() ? Refill::kKeepTime : Refill::kWhole);
}

void CDlgAddBillRecordSingle::SaveTemplate() {
  // The amount is checked before a name is asked for, and so before a
  // template of that name is replaced. A template may keep an amount of 0.
  if (!form_.AcceptAmount(this, form_.ReadAmount(), true)) return;
  char typed[CDlgPopBRTemplate::kNameBytes] = {};
  CDlgPopBRTemplate prompt(typed, this);
  if (prompt.DoModal() != ui::IDOK || typed[0] == '\0') return;
  // The template is stored under the name cut to its field: it is looked
  // up, replaced and added under that same name.
  const std::string name = base::CutGbk(typed, sizeof(TB_BRTemplate::name) - 1);
  const TB_User* user = g_curUser->get_personal_info();
  CBRTemplate* templates = g_curUser->get_ptr_br_template();
  TB_BRTemplate existing{};
  if (user != nullptr && templates != nullptr && templates->Get(user->id, name.c_str(), &existing)) {
    // A template that cannot be replaced stays as it was: adding the new one
    // would then fail on its name anyway.
    if (g_curUser->delete_br_template(name.c_str()) != 0) {
      ShowUserCallResult(this, g_curUser->get_last_err());
      return;
    }
  }
  View_MgrBillRecord view{};
  CollectForm(&view, false);
  TB_BRTemplate item{};
  CBRDataProvider().FillTemplateFromBill(view.br, &item);
  base::CopyToField(item.name, name);
  if (g_curUser->add_br_template(&item) != 0) ShowUserCallResult(this, g_curUser->get_last_err());
}

bool CDlgAddBillRecordSingle::OnCommand(int id, int code) {
  switch (id) {
    case kBtnAdd:
      if (code == ui::BN_CLICKED) AddBill();
      return true;
    case kBtnModify:
      if (code == ui::BN_CLICKED) ModifyBill();
      return true;
    case kBtnDelete:
      if (code == ui::BN_CLICKED) OnBillListDeleteSelected(this, &m_ListBillRecord);
      return true;
    case kRadioIncome:
    case kRadioExpense:
      if (code == ui::BN_CLICKED) SwitchKind(id == kRadioIncome, nullptr);
      return true;
    case kLinkCount: AskShowCount(); return true;
    case kComboTemplate:
      if (code == ui::CBN_SELCHANGE) OnTemplatePicked();
      return true;
    case kCmdBillListFieldSel: OnBillListOptionsDialog(this, &m_ListBillRecord); return true;
    case kCmdBillListShowColor: OnBillListToggleOption(this, &m_ListBillRecord); return true;
    case kCmdBillListDelete: OnBillListDeleteSelected(this, &m_ListBillRecord); return true;
    default: return CDlgBase::OnCommand(id, code);
  }
}

bool CDlgAddBillRecordSingle::OnNotify(int id, ui::UiNotify& notify) {
  if (id != kList) return false;
  switch (notify.code) {
    case ui::LVN_ITEMCHANGED: OnSelectionChanged(); return false;
    case ui::NM_DBLCLK: OnBillListDblClk(&m_ListBillRecord); return true;
    case ui::NM_RCLICK: OnBillListRClick(this, &m_ListBillRecord); return true;
    default: return false;
  }
}

void CDlgAddBillRecordSingle::OnSize(int cx, int cy) {
  CDlgBase::OnSize(cx, cy);
  KeepRowsApart();
  if (m_ListBillRecord.IsWindow()) m_ListBillRecord.Invalidate();
}

void CDlgAddBillRecordSingle::OnTimer(uintptr_t id) {
  if (id != kClockTimer) return CDlgBase::OnTimer(id);
  const View_MgrBillRecord* current = CurrentView();
  if (current == nullptr || current->br.id != 0 || form_.TimeSetByPerson()) return;
  form_.ShowTime(base::LocalNow());
}

// Narrower than its form, the page's rows would come to cover themselves:
// the type row's controls slide left at different rates (the expense radio
// by a tenth of the change, the colour and the category by half), and the
// template's label slides over the fixed count text before it. Each control
// of the type row is kept at least its form's gap right of the one before
// it; the count text starts right after the count link, which is as wide
// as its number, and ends its form's gap before the template's label.
void CDlgAddBillRecordSingle::KeepRowsApart() {
  static constexpr int kTypeRow[] = {kRadioIncome, kRadioExpense, 1103, kBtnColor, 1115, kComboBillType};
  constexpr int kTemplateLabel = 1096;
  const ui::UiForm* form = ui::UiFormCatalog::Find(kFormId);
  if (form == nullptr) return;
  const auto form_rect = [form](int id) {
    const auto it =
        std::find_if(form->items.begin(), form->items.end(), [id](const ui::UiFormItem& i) { return i.id == id; });
    return it != form->items.end() ? it->rect : ui::UiRect{};
  };
  const auto gap = [&form_rect](int left_id, int right_id) {
    return form_rect(right_id).left - form_rect(left_id).right;
  };
  int min_left = 0;
  for (size_t i = 0; i < std::size(kTypeRow); ++i) {
    ui::UiRect placed;
    if (!PlacedRect(kTypeRow[i], &placed)) return;
    if (i > 0 && placed.left < min_left) {
      const int shift = min_left - placed.left;
      placed.left += shift;
      placed.right += shift;
      GetDlgItem(kTypeRow[i])->MoveWindow(placed, false);
    }
    if (i + 1 < std::size(kTypeRow)) min_left = placed.right + gap(kTypeRow[i], kTypeRow[i + 1]);
  }
  // The count link is as wide as its number: the count text starts where
  // the link ends, so the number shows whole.
  m_LinkCount.FitToContent();
  ui::UiRect link, count, label;
  if (!PlacedRect(kLinkCount, &link) || !PlacedRect(kTextLeft, &count) || !PlacedRect(kTemplateLabel, &label)) return;
  const int shift = link.right + gap(kLinkCount, kTextLeft) - count.left;
  count.left += shift;
  count.right += shift;
  const int max_right = label.left - gap(kTextLeft, kTemplateLabel);
  count.right = std::max(count.left, std::min(count.right, max_right));
  GetDlgItem(kTextLeft)->MoveWindow(count, false);
}

// Control `id`'s rectangle in the client area; false when it is missing.
bool CDlgAddBillRecordSingle::PlacedRect(int id, ui::UiRect* rect) {
  ui::CUiWindow* control = GetDlgItem(id);
  if (control == nullptr || !control->IsWindow()) return false;
  const ui::UiRect screen = control->GetWindowRect();
  const ui::UiPoint at = ScreenToClient({screen.left, screen.top});
  *rect = ui::UiRect{at.x, at.y, at.x + screen.Width(), at.y + screen.Height()};
  return true;
}

void AddDlgAddBillRecordSingle() {
  using ui::UiItemKind;
  const uint32_t shown = ui::WS_VISIBLE;
  const uint32_t tab = ui::WS_VISIBLE | ui::WS_TABSTOP;
  const uint32_t picker = tab | ui::CBS_DROPDOWNLIST | ui::CBS_OWNERDRAWFIXED | ui::CBS_HASSTRINGS;
  ui::UiForm form{kFormId, "记账", 480, 392, ui::UiFormKind::kChild};
  form.items = {
      {1111, UiItemKind::kStatic, "账本：", {8, 12, 48, 28}, shown},
      {kTextBook, UiItemKind::kStatic, "", {52, 12, 228, 28}, shown},
      {1112, UiItemKind::kStatic, "人员：", {236, 12, 276, 28}, shown},
      {kComboPerson, UiItemKind::kComboBox, "", {280, 8, 412, 32}, picker},
      {kBtnAdd, UiItemKind::kButton, "新增", {420, 8, 472, 32}, tab},
      {1113, UiItemKind::kStatic, "账户：", {8, 40, 48, 56}, shown},
      {kComboAccount, UiItemKind::kComboBox, "", {52, 36, 228, 60}, picker},
      {1106, UiItemKind::kStatic, "项目：", {236, 40, 276, 56}, shown},
      {kComboProject, UiItemKind::kButton, "", {280, 36, 412, 60}, tab},
      {1101, UiItemKind::kStatic, "类型：", {8, 68, 48, 84}, shown},
      {kRadioIncome, UiItemKind::kButton, "收入", {52, 66, 100, 86}, tab | ui::BS_AUTORADIOBUTTON | ui::WS_GROUP},
      {kRadioExpense, UiItemKind::kButton, "支出", {104, 66, 152, 86}, shown | ui::BS_AUTORADIOBUTTON},
      {1103, UiItemKind::kStatic, "着色:", {156, 68, 192, 84}, shown},
      {kBtnColor, UiItemKind::kButton, "", {192, 64, 216, 88}, tab},
      {1115, UiItemKind::kStatic, "科目：", {236, 68, 276, 84}, shown},
      {kComboBillType, UiItemKind::kButton, "", {280, 64, 412, 88}, tab},
      {1102, UiItemKind::kStatic, "金额：", {8, 96, 48, 112}, shown},
      {kEditMoney, UiItemKind::kEdit, "", {52, 92, 228, 116}, tab | ui::ES_AUTOHSCROLL},
      {1095, UiItemKind::kStatic, "时间：", {236, 96, 276, 112}, shown},
      {kTime, UiItemKind::kDateTime, "", {280, 92, 412, 116}, tab},
      {kBtnModify, UiItemKind::kButton, "修改", {420, 92, 472, 116}, tab},
      {1116, UiItemKind::kStatic, "备注：", {8, 124, 48, 140}, shown},
      {kEditComment, UiItemKind::kEdit, "", {52, 120, 412, 144}, tab | ui::ES_MULTILINE | ui::ES_AUTOVSCROLL},
      {kBtnDelete, UiItemKind::kButton, "删除", {420, 120, 472, 144}, tab},
      {1117, UiItemKind::kStatic, "显示", {8, 152, 36, 168}, shown},
      {kLinkCount, UiItemKind::kStatic, "0", {36, 152, 72, 168}, shown | ui::SS_NOTIFY},
      {kTextLeft, UiItemKind::kStatic, "", {72, 152, 252, 168}, shown},
      {1096, UiItemKind::kStatic, "选择模板：", {256, 152, 316, 168}, shown},
      {kComboTemplate, UiItemKind::kComboBox, "", {320, 148, 412, 172}, picker},
      {1211, UiItemKind::kButton, "", {420, 148, 472, 172}, 0},
      {1271, UiItemKind::kButton, "", {420, 148, 472, 172}, 0},
      {1272, UiItemKind::kButton, "", {420, 148, 472, 172}, 0},
      {kList, UiItemKind::kListView, "", {8, 180, 472, 384}, tab | ui::LVS_SHOWSELALWAYS},
  };
  ui::UiFormCatalog::Add(form);
  RegisterDialogFactory(1, [] { return new CDlgAddBillRecordSingle(nullptr); });
}
