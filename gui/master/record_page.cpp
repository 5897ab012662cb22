/*
 * Runs the person page and the account page from one template, with KindOf holding what differs:
 * pool items, table lookups, user calls and form layout. The form shows one view kept in the data
 * pool: a new selection, an added record or a change in the store publishes a view through the
 * user object, and OnViewChanged writes it into the controls. Adding and modifying go the other
 * way and read the controls back into a view, whose id comes from the one shown. The pool calls
 * back into the page, so the destructor has to unsubscribe the list, the page and the store watch.
 */
#include "gui/master/record_page.h"

#include "base/text/blank_trim.h"
#include "base/text/fixed_field.h"
#include "biz_fa_src/pool/gui_data_pool.h"
#include "biz_fa_src/user/object/zel_user.h"
#include "gui/controls/helpers/ctrl_helper.h"
#include "gui/zel_gui_dis_func/lists/bill_list_commands.h"
#include "gui/zel_gui_dis_func/lists/list_display.h"
#include "gui/zel_gui_dis_func/pages/master_page_parts.h"
#include "md/gui_src.h"
#include "tables/master/tb_acc_person.h"
#include "tables/master/tb_accounting_account.h"
#include "ui/lists/ui_list_view.h"

namespace {

using base::CopyToField;
using base::SameText;
using namespace master_page;

enum : int {
  kEditName = 1004,
  kEditComment = 1005,
  kBtnColor = 1072,
};

// Counts the terminator, so at most 62 bytes of text are read, and typing is limited to the same
// 62.
constexpr size_t kCommentBytes = 63;  // the memo read, as ReadText takes it

// The result can be null; each caller here tests it before use.
CGuiDataPool* Pool() { return CZELUser::GetDataPool(); }

// Where a page's form places what the persons and the accounts share below
// the page's own items.
struct FormLayout {
  // The colour's label; the colour follows it to the list's right edge and
  // `row_button` ends the row.
  ui::UiRect color_label;
  int row_button;
  const char* row_button_text;
  // The memo's row, 28 below the colour's: its label, the memo and a button.
  int comment_button;
  const char* comment_button_text;
  // The stamps' two rows, 32 below the memo's: the names end at
  // `name_right`, the creation time at `created_right`, the change time at
  // `modified_right`.
  int name_right;
  int created_right;
  int modified_right;
  ui::UiFormItem beside_stamps;  // the button right of the stamps
  // The list starts 20 below the caption's top and fills the rest of the form.
  int caption_id;                // the list's caption, the list below it
  const char* caption;
};

constexpr uint32_t kTab = ui::WS_VISIBLE | ui::WS_TABSTOP;

// Whether `a` and `b` are the same version of a record, made and changed
// by the same users, with the same flags.
template <class Record>
bool SameStamps(const Record& a, const Record& b) {
  // The flags count as well, because ShowEditButtons takes them into account: a record whose flags
  // alone changed has to be shown again.
  return a.id == b.id && a.t_create == b.t_create && a.t_last_modify == b.t_last_modify &&
         a.entity_flag == b.entity_flag && SameText(a.creator, b.creator) && SameText(a.modifier, b.modifier);
}

// What sets the two kinds apart: their pool items, their records in the
// view, the list and the table, and their calls on the user object.
template <class Kind>
struct KindOf;

// The general template is only declared, so a page kind without a specialization of its own does
// not compile.
template <>
struct KindOf<PersonPageKind> {
  static constexpr const char* kViewName = "View_MgrAccPerson";
  static constexpr const char* kNameNeeded = "人员需要一个姓名：请在“姓名”中填写。";
  static constexpr const char* kRecords = "VEC_AccPerson";
  static constexpr int kNav = 4;
  static constexpr GuiDisplayFn kFillList = &FillPersonList;
  static constexpr GuiDisplayFn kForwardView = &ForwardViewMgrAccPerson;
  static AccPerson& RecordOf(View_MgrAccPerson& view) { return view.person; }
  static const AccPerson& RecordOf(const View_MgrAccPerson& view) { return view.person; }
  static const std::vector<AccPerson>& Rows(const VEC_AccPerson& records) { return records.vec_acc_person; }
  static const TB_AccPerson* FindByName(const UserTableHandles& tables, const char* name) {
    // Without the table no record is found, and UpdateButtons then takes the name as free.
    return tables.persons != nullptr ? tables.persons->FindByName(name) : nullptr;
  }
  // Whether `a` and `b` show alike in the form.
  static bool SameShown(const AccPerson& a, const AccPerson& b) {
    // FollowStore skips the refresh when this is true. A field that the form shows but this test
    // leaves out would stay stale on screen after a change elsewhere.
    return SameStamps(a, b) && SameText(a.name, b.name) && a.color == b.color && SameText(a.comment, b.comment);
  }
  static int32_t Add(AccPerson* record) { return g_curUser->add_acc_person(record); }
  static int32_t Update(AccPerson* record) { return g_curUser->update_acc_person(record); }
  static int32_t Delete(int32_t id) { return g_curUser->delete_acc_person(id); }
  static void Publish(const View_MgrAccPerson& view) { g_curUser->set_view_mgr_person(&view); }
  static FormLayout Form() {
    return {.color_label = {180, 32, 240, 48},
            .row_button = kBtnAdd,
            .row_button_text = "新增",
            .comment_button = kBtnModify,
            .comment_button_text = "修改",
            .name_right = 176,
            .created_right = 416,
            .modified_right = 416,
            .beside_stamps = {kBtnDelete, ui::UiItemKind::kButton, "删除", {420, 112, 472, 136}, kTab},
            .caption_id = 1191,
            .caption = "人员列表"};
  }
};

template <>
struct KindOf<AccountPageKind> {
  static constexpr const char* kViewName = "View_MgrAccountingAccount";
  static constexpr const char* kNameNeeded = "账户需要一个名字：请在“账户名字”中填写。";
  static constexpr const char* kRecords = "VEC_AccountingAccount";
  static constexpr int kNav = 5;
  static constexpr GuiDisplayFn kFillList = &FillAccountList;
  static constexpr GuiDisplayFn kForwardView = &ForwardViewMgrAccountingAccount;
  static AccountingAccount& RecordOf(View_MgrAccountingAccount& view) { return view.aa; }
  static const AccountingAccount& RecordOf(const View_MgrAccountingAccount& view) { return view.aa; }
  static const std::vector<AccountingAccount>& Rows(const VEC_AccountingAccount& records) { return records.vec_acc; }
  static const TB_AccountingAccount* FindByName(const UserTableHandles& tables, const char* name) {
    return tables.accounts != nullptr ? tables.accounts->FindByName(name) : nullptr;
  }
  // Whether `a` and `b` show alike in the form (the totals that bills move
  // are not in it).
  static bool SameShown(const AccountingAccount& a, const AccountingAccount& b) {
    return SameStamps(a, b) && SameText(a.name, b.name) && SameText(a.person, b.person) && SameText(a.type, b.type) &&
           a.initial_money == b.initial_money && a.color == b.color && SameText(a.comment, b.comment);
  }
  static int32_t Add(AccountingAccount* record) { return g_curUser->add_accounting_ac(record); }
  static int32_t Update(AccountingAccount* record) { return g_curUser->update_accounting_ac(record); }
  static int32_t Delete(int32_t id) { return g_curUser->delete_accounting_ac(id); }
  static void Publish(const View_MgrAccountingAccount& view) { g_curUser->set_view_mgr_accounting(&view); }
  static FormLayout Form() {
    // The change time ends at 372, before the creation time's 412, because the button beside the
    // stamps starts at 376 and spans 140 to 164, which covers the second stamp row (144 to 160)
    // but not the first (116 to 132).
    return {.color_label = {328, 60, 360, 76},
            .row_button = kBtnModify,
            .row_button_text = "修改",
            .comment_button = kBtnDelete,
            .comment_button_text = "删除",
            .name_right = 132,
            .created_right = 412,
            .modified_right = 372,
            .beside_stamps = {1284, ui::UiItemKind::kButton, "有误?  重算资金!", {376, 140, 472, 164}, kTab},
            .caption_id = 1131,
            .caption = "账户列表"};
  }
};

// The set's records as the pool holds them, null when it holds none.
template <class Kind>
const std::vector<typename Kind::Record>* RowsInPool() {
  CGuiDataPool* pool = Pool();
  // The pointer leads into the pool's own data, so it is fetched again after a call that can
  // change the records, as OnDelete does after deleting.
  const auto* records = pool != nullptr ? static_cast<const typename Kind::Records*>(pool->GetData(
                                              MdClassOf<typename Kind::Records>(), KindOf<Kind>::kRecords))
                                        : nullptr;
  return records != nullptr ? &KindOf<Kind>::Rows(*records) : nullptr;
}

}  // namespace

template <class Kind>
CRecordPage<Kind>::CRecordPage(int form_id, ui::CUiWindow* parent, int list_id, const char* list_key, int list_type)
    : CEditButtonsPage(form_id, parent), list_id_(list_id), m_List(list_key, 23, list_type) {}

template <class Kind>
CRecordPage<Kind>::~CRecordPage() {
  // The pool may be gone before the page is, and then there is nothing left to unsubscribe. Each
  // owner has to be the very pointer given to Subscribe: the cast to IViewChangeSink matters
  // because a base's address can differ from the page's.
  CGuiDataPool* pool = Pool();
  if (pool == nullptr) return;
  pool->UnsubscribeAll(ListOwner(&m_List));
  pool->UnsubscribeAll(static_cast<IViewChangeSink*>(this));
  pool->UnsubscribeAll(&store_watch_);
}

template <class Kind>
void CRecordPage<Kind>::DoDataExchange(ui::CUiDdx& dx) {
  dx.Bind(kEditName, m_EditName);
  dx.Bind(kBtnColor, m_BtnColor);
  dx.Bind(list_id_, m_List);
}

template <class Kind>
bool CRecordPage<Kind>::OnInitDialog() {
  // The form takes what ReadForm keeps.
  CCtrlHelper::LimitTyping(*this, kEditName, Kind::kNameBytes - 1);
  CCtrlHelper::LimitTyping(*this, kEditComment, kCommentBytes - 1);
  CGuiDataPool* pool = Pool();
  // Without a pool the page still opens, but it gets no data.
  if (pool == nullptr) return true;
  // The list's layout is subscribed before its records, and the page's own fields before the view
  // that is shown in them. Keep to this order when adding a subscription.
  pool->Subscribe(ListOwner(&m_List), &ApplyListCtrlInit, MdClassOf<ListCtrlInit>(), m_List.GetStateKey(), 1, 0);
  pool->Subscribe(ListOwner(&m_List), KindOf<Kind>::kFillList, MdClassOf<typename Kind::Records>(),
                  KindOf<Kind>::kRecords, 1, 0);
  SubscribeFields(*pool);
  pool->Subscribe(static_cast<IViewChangeSink*>(this), KindOf<Kind>::kForwardView, MdClassOf<View>(),
                  KindOf<Kind>::kViewName, 1, 0);
  // A second listener on the item that also fills the list: that one refills the rows, this one
  // keeps the form in step through FollowStore. It has an owner of its own so that the callback
  // can find the page.
  pool->Subscribe(&store_watch_, &CRecordPage::OnRecordsPublished, MdClassOf<typename Kind::Records>(),
                  KindOf<Kind>::kRecords, 0, 0);
  return true;
}

template <class Kind>
const typename Kind::View* CRecordPage<Kind>::ShownView() {
  // Null without a pool or before a view has arrived; ReadForm, FollowStore and OnDelete each
  // allow for that.
  CGuiDataPool* pool = Pool();
  if (pool == nullptr) return nullptr;
  return static_cast<const View*>(
      pool->GetSubscribedData(static_cast<IViewChangeSink*>(this), MdClassOf<View>(), KindOf<Kind>::kViewName));
}

template <class Kind>
void CRecordPage<Kind>::OnViewChanged(const void* data) {
  // The cast holds because the subscription that leads here asked for the View class of this same
  // kind.
  const auto& view = *static_cast<const View*>(data);
  const Record& record = KindOf<Kind>::RecordOf(view);
  // A new record, or one marked -1 for no colour, shows white.
  m_BtnColor.SetColor(record.id == 0 || record.color == -1 ? ui::RGB(255, 255, 255)
                                                           : static_cast<ui::COLORREF>(record.color));
  ShowStamps(*this, record);
  // The box shows edit_name, which the view keeps apart from the record's name. It is written only
  // when it differs, so a view that repeats the text in the box does not disturb typing.
  CCtrlHelper::SetWindowTextIfChanged(m_EditName, base::FieldText(view.edit_name).c_str());
  m_EditName.CaretToEnd();
  GetDlgItem(kEditComment)->SetWindowText(base::FieldText(record.comment).c_str());
  ShowFields(view);
  UpdateButtons(view);
  RelayoutControls();  // the stamps' names and times read whole
}

template <class Kind>
void CRecordPage<Kind>::UpdateButtons(const View& view) {
  const Record& record = KindOf<Kind>::RecordOf(view);
  // Without a user there are no tables, so no record with the same name is found and the name
  // counts as free.
  UserTableHandles* tables = g_curUser != nullptr ? g_curUser->get_provide_handle() : nullptr;
  // The name as the user object takes it: without the blanks around it.
  const std::string name(base::TrimBlanks(base::FieldText(view.edit_name)));
  const auto* same_name = tables != nullptr ? KindOf<Kind>::FindByName(*tables, name.c_str()) : nullptr;
  // A record may keep its own name: with record 7 shown, a match with id 7 is fine and a match
  // with id 3 is a clash. For a new record the id is 0, so a match with any stored record is a
  // clash.
  ShowEditButtons(*this, record.id, record.entity_flag, same_name == nullptr || same_name->id == record.id);
}

template <class Kind>
void CRecordPage<Kind>::ReadForm(View* view) {
  *view = View{};
  Record& record = KindOf<Kind>::RecordOf(*view);
  // The form has no field for the id, so it is carried over from the view. With no view shown it
  // stays 0, the id of a new record.
  if (const View* shown = ShownView()) record.id = KindOf<Kind>::RecordOf(*shown).id;
  CopyToField(record.name, ReadText(*this, kEditName, Kind::kNameBytes));
  // The same box is read a second time because edit_name has its own limit of 63, while the
  // record's name is cut to kNameBytes.
  CopyToField(view->edit_name, ReadText(*this, kEditName, 63));
  CopyToField(record.comment, ReadText(*this, kEditComment, kCommentBytes));
  record.color = m_BtnColor.GetColor();
  ReadFields(view);
}

template <class Kind>
bool CRecordPage<Kind>::FormAccepted() {
  // The name comes first: when it is missing, the page's own fields are not checked at all.
  return NameGiven(*this, kEditName, Kind::kNameBytes, KindOf<Kind>::kNameNeeded) && FieldsAccepted();
}

template <class Kind>
void CRecordPage<Kind>::OnAdd() {
  if (g_curUser == nullptr || !FormAccepted()) return;
  View view;
  ReadForm(&view);
  Record& record = KindOf<Kind>::RecordOf(view);
  // ReadForm took over the id of the record on show. Adding while record 7 is shown must store a
  // new record, so the id goes back to 0.
  record.id = 0;
  // ShowAdded looks the record up by its id, so it relies on Add having written the new id into
  // this same struct. The lambda refers to a local variable and must not outlive this call.
  ConcludeUserCall(this, KindOf<Kind>::Add(&record), [&] { ShowAdded(record); });
}

// The list's selection and the form move onto the record just stored, so
// 修改 and 删除 act on it, not on the row the add started from.
template <class Kind>
void CRecordPage<Kind>::ShowAdded(const Record& added) {
  const auto* rows = RowsInPool<Kind>();
  // The pool's copy is preferred because it is the record as stored; what the form held serves
  // only when the pool does not have it.
  const Record* stored = rows != nullptr ? dis_func::RecordWithId(*rows, added.id) : nullptr;
  View view{};
  Record& shown = KindOf<Kind>::RecordOf(view);
  shown = stored != nullptr ? *stored : added;
  CopyToField(view.edit_name, base::FieldText(shown.name));
  m_List.SelectRecordQuietly(shown.id);
  // The selection was set by code, so it is noted here as already taken. Otherwise the next
  // selection notice would look like a new choice and publish the view again.
  last_selection_ = m_List.GetSelectedIds();
  KindOf<Kind>::Publish(view);
}

template <class Kind>
void CRecordPage<Kind>::OnModify() {
  if (g_curUser == nullptr || !FormAccepted()) return;
  View view;
  ReadForm(&view);
  // The id that ReadForm carried over names the record to change. No view is published here; when
  // the changed record comes back through the pool, FollowStore shows it.
  ConcludeUserCall(this, KindOf<Kind>::Update(&KindOf<Kind>::RecordOf(view)));
}

template <class Kind>
void CRecordPage<Kind>::FollowStore() {
  const View* shown = ShownView();
  const auto* rows = RowsInPool<Kind>();
  if (shown == nullptr || rows == nullptr || g_curUser == nullptr) return;
  const Record& record = KindOf<Kind>::RecordOf(*shown);
  // A new record has no counterpart in the store, so what is being typed for it is left alone.
  if (record.id == 0) return;
  const Record* stored = dis_func::RecordWithId(*rows, record.id);
  // Publications that do not touch the shown record end here, which keeps unsaved input. A bill
  // that moves only an account's totals is such a case, as SameShown does not compare them.
  if (stored != nullptr && KindOf<Kind>::SameShown(*stored, record)) return;
  View view{};
  Record& now = KindOf<Kind>::RecordOf(view);
  // A record that is gone leaves a new one, as a cleared selection does.
  now = stored != nullptr ? *stored : ChosenOrNew<Record>({}, nullptr);
  CopyToField(view.edit_name, base::FieldText(now.name));
  KindOf<Kind>::Publish(view);
}

template <class Kind>
void CRecordPage<Kind>::OnRecordsPublished(GuiDataListener* listener, const MdClassDef*, void*) {
  // The owner is the store watch given to Subscribe and not the page, so the cast has to name
  // StoreWatch; its page pointer leads back.
  static_cast<StoreWatch*>(listener->owner)->page->FollowStore();
}

template <class Kind>
void CRecordPage<Kind>::OnDelete() {
  if (g_curUser == nullptr) return;
  const View* shown = ShownView();
  // Without a view the id is 0, as for a new record that was never stored.
  const int32_t id = shown != nullptr ? static_cast<int32_t>(KindOf<Kind>::RecordOf(*shown).id) : 0;
  if (!ConfirmAndDelete(this, id, &KindOf<Kind>::Delete)) return;
  const auto* rows = RowsInPool<Kind>();
  // Rows beyond the remaining records are cut from the end: with 4 records left, a list of 5 rows
  // loses its last. When the pool holds no records item the list is emptied.
  TrimRows(m_List, rows != nullptr ? rows->size() : 0);
}

template <class Kind>
void CRecordPage<Kind>::OnSelectionChanged() {
  std::vector<int32_t> ids;
  // One click can bring several item notices. Only a selection that differs from the last one
  // taken goes on, so the form is not filled again over the user's input.
  if (g_curUser == nullptr || !TakeNewSelection(m_List, &last_selection_, &ids)) return;
  View view{};
  Record& record = KindOf<Kind>::RecordOf(view);
  // With no row chosen this gives a new record, so clearing the selection readies the form for an
  // add.
  record = ChosenOrNew(ids, RowsInPool<Kind>());
  CopyToField(view.edit_name, base::FieldText(record.name));
  KindOf<Kind>::Publish(view);
}

template <class Kind>
void CRecordPage<Kind>::OnDoubleClick() {
  NavigateToSelected(m_List, RowsInPool<Kind>(), KindOf<Kind>::kNav);
}

template <class Kind>
bool CRecordPage<Kind>::OnCommand(int id, int code) {
  switch (id) {
    case kCmdBillListFieldSel: OnBillListOptionsDialog(this, &m_List); return true;
    case kCmdBillListDelete: OnDelete(); return true;
    // The shared menu offers this entry, but it concerns the bill lists; here it is taken without
    // any effect.
    case kCmdBillListShowColor: return true;
    // The edit buttons' other notices end here too.
    default: return CEditButtonsPage::OnCommand(id, code) || IsEditButton(id);
  }
}

template <class Kind>
bool CRecordPage<Kind>::OnNotify(int id, ui::UiNotify& notify) {
  if (id != list_id_) return CDlgBase::OnNotify(id, notify);
  switch (notify.code) {
    // Returning false leaves the notice open to further handling, while the two mouse notices
    // below end here.
    case ui::LVN_ITEMCHANGED: OnSelectionChanged(); return false;
    case ui::NM_DBLCLK: OnDoubleClick(); return true;
    case ui::NM_RCLICK: ShowListMenu(this, m_List); return true;
    default: return false;
  }
}

template <class Kind>
void CRecordPage<Kind>::AddForm(int form_id, const char* title, int list_id, std::vector<ui::UiFormItem> top) {
  const FormLayout layout = KindOf<Kind>::Form();
  using ui::UiItemKind;
  const uint32_t tab = kTab;
  ui::UiForm form{form_id, title, 480, 392, ui::UiFormKind::kChild};
  form.items = std::move(top);
  const auto add = [&form](int id, UiItemKind kind, const char* text, ui::UiRect rect, uint32_t style) {
    form.items.push_back({id, kind, text, rect, style});
  };
  const ui::UiRect& label = layout.color_label;
  // The rows below derive from the colour label's top. For the accounts 60 gives the colour row at
  // 56, the memo at 84 and the stamps at 116 and 144; for the persons 32 gives 28, 56, 88 and 116.
  // Moving the label moves them all, but not the button beside the stamps, whose rectangle is
  // fixed in Form.
  const int row_y = label.top - 4;
  add(1103, UiItemKind::kStatic, "颜色:", label, ui::WS_VISIBLE);
  add(kBtnColor, UiItemKind::kButton, "", {label.right + 4, row_y, 412, row_y + 24}, tab);
  add(layout.row_button, UiItemKind::kButton, layout.row_button_text, {420, row_y, 472, row_y + 24}, tab);
  const int y = row_y + 28;
  add(1104, UiItemKind::kStatic, "备注：", {8, y + 4, 68, y + 20}, ui::WS_VISIBLE);
  add(kEditComment, UiItemKind::kEdit, "", {72, y, 412, y + 24}, tab | ui::ES_MULTILINE | ui::ES_AUTOVSCROLL);
  add(layout.comment_button, UiItemKind::kButton, layout.comment_button_text, {420, y, 472, y + 24}, tab);
  const auto stamp_row = [&](int row_top, int name_label_id, const char* name_label, int name_id, int time_label_id,
                             const char* time_label, int time_id, int time_right) {
    // One value sets both columns: with 132 the name ends there, the time's label runs from 136 to
    // 196 and the time starts at 200.
    const int right = layout.name_right;
    add(name_label_id, UiItemKind::kStatic, name_label, {8, row_top, 68, row_top + 16}, ui::WS_VISIBLE);
    add(name_id, UiItemKind::kStatic, "", {72, row_top, right, row_top + 16}, ui::WS_VISIBLE);
    add(time_label_id, UiItemKind::kStatic, time_label, {right + 4, row_top, right + 64, row_top + 16}, ui::WS_VISIBLE);
    add(time_id, UiItemKind::kStatic, "", {right + 68, row_top, time_right, row_top + 16}, ui::WS_VISIBLE);
  };
  const int stamp_top = y + 32;
  stamp_row(stamp_top, 1083, "创建者：", kTextCreator, 1081, "创建时间:", kTextCreated, layout.created_right);
  stamp_row(stamp_top + 28, 1127, "修改者：", kTextModifier, 1129, "最后修改：", kTextModified, layout.modified_right);
  form.items.push_back(layout.beside_stamps);
  // The caption hangs on the button and not on the stamps. For the accounts the bottom of 164 puts
  // it at 172 and the list at 192; for the persons 136 gives 144 and 164. The list ends at 384 in
  // both.
  const int caption_y = layout.beside_stamps.rect.bottom + 8;
  add(layout.caption_id, UiItemKind::kStatic, layout.caption, {8, caption_y, 412, caption_y + 16}, ui::WS_VISIBLE);
  add(list_id, UiItemKind::kListView, "", {8, caption_y + 20, 472, 384}, tab | ui::LVS_SHOWSELALWAYS);
  ui::UiFormCatalog::Add(form);
}

// The member bodies exist only in this source file, so each kind has to be instantiated here; a
// further kind needs its line as well as its KindOf, or its page will not link.
template class CRecordPage<PersonPageKind>;
template class CRecordPage<AccountPageKind>;
