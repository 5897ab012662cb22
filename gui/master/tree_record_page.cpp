/*
 * Keeps a form and a tree of records in step through one view item in the pool, for two record
 * kinds. A tree selection copies the chosen record into a view and publishes it, and OnViewChanged
 * fills the controls from what arrives. The buttons go the other way: ReadForm builds a view from
 * the controls and the stored id, and KindOf hands its record, or just the id, to the user object.
 * What differs by kind lives in the two KindOf specialisations. OnInitDialog sets pool_ and
 * subscribes; until then StoredView returns null.
 */
#include "gui/master/tree_record_page.h"

#include <cstring>

#include "base/text/blank_trim.h"
#include "base/text/fixed_field.h"
#include "biz_fa_src/pool/gui_data_pool.h"
#include "biz_fa_src/user/object/zel_user.h"
#include "gui/controls/helpers/ctrl_helper.h"
#include "gui/kit/gui_resources.h"
#include "gui/master/mgr_tree_page.h"
#include "gui/zel_gui_dis_func/lists/list_display.h"
#include "gui/zel_gui_dis_func/pages/master_page_parts.h"
#include "gui/zel_gui_dis_func/trees/check_tree_display.h"
#include "gui/zel_gui_dis_func/trees/mgr_tree_display.h"
#include "gui/zel_gui_dis_func/trees/tree_refill_flags.h"
#include "tables/master/tb_bill_type.h"
#include "tables/master/tb_project.h"

namespace {

using base::CopyToField;
using master_page::ReadText;

enum : int {
  kEditName = 1004,
  kEditComment = 1005,
  kComboParent = 1024,
  kBtnColor = 1072,
  kBtnUp = 1195,
  kBtnDown = 1196,
};

constexpr size_t kNameBytes = 31;  // the name read, as ReadText takes it

// The user is tested first, so the book is asked for only when there is a user.
bool BookOpen() { return g_curUser != nullptr && g_curUser->get_openned_bill_book() != nullptr; }

// What sets the two kinds apart: their pool items, their records in the
// view, their tables, and their calls on the user object.
template <class Kind>
struct KindOf;

// Add, Update, Delete and Shift use g_curUser untested, so the page asks CanEdit before calling
// them. ColorOf, NameFree and Publish test it themselves, because CanSelect lets a selection
// through without a user.
template <>
struct KindOf<CategoryPageKind> {
  using Records = VEC_BillType;
  static constexpr const char* kRecords = "VEC_BillType";
  static constexpr const char* kNameNeeded = "科目需要一个名称：请在“科目名称”中填写。";
  static constexpr int32_t kNav = 7;
  static constexpr int kRefillFlag = kRefillCategoryTree;
  static constexpr size_t kCommentBytes = 127;
  // What the table keeps of a memo.
  static constexpr size_t kCommentKept = sizeof(TB_BillType::comment) - 1;
  // The view comes before the picker: the view's type decides which
  // categories the picker offers (CDlgMgrBillType::BuildTree).
  static constexpr bool kViewBeforePicker = true;
  static constexpr GuiDisplayFn kFillPicker = &FillBillTypeTree;
  static constexpr GuiDisplayFn kForwardView = &ForwardViewMgrBillType;
  static BillType& RecordOf(View_MgrBillType& view) { return view.bt; }
  static const BillType& RecordOf(const View_MgrBillType& view) { return view.bt; }
  static const std::vector<BillType>& Rows(const VEC_BillType& records) { return records.vec_bill_type; }
  // R is deduced as const or not, so one function gives ReadForm a field to write and
  // OnViewChanged one to read.
  template <class R>
  static auto& ParentName(R& record) {
    return record.parent_bill_type;
  }
  // The calls need a user; a selection is followed without one.
  static bool CanEdit() { return g_curUser != nullptr; }
  static bool CanSelect() { return true; }
  static int32_t ColorOf(int32_t id) {
    CTBBillType* table = g_curUser != nullptr ? g_curUser->get_ptr_bill_type() : nullptr;
    const TB_BillType* record = table != nullptr ? table->FindById(id) : nullptr;
    return record != nullptr ? record->color : -1;
  }
  // A name is free when nobody has it or when its holder is the record shown. If record 5 is
  // called "Food", the name is free for id 5 but taken for id 0, an empty form. A missing table
  // also counts as free.
  static bool NameFree(const char* name, int32_t id) {
    UserTableHandles* tables = g_curUser != nullptr ? g_curUser->get_provide_handle() : nullptr;
    if (tables == nullptr || tables->bill_types == nullptr) return true;
    const TB_BillType* same_name = tables->bill_types->FindByName(name);
    return same_name == nullptr || same_name->id == id;
  }
  static int32_t Add(BillType* record) { return g_curUser->add_bill_type(record); }
  static int32_t Update(BillType* record) { return g_curUser->update_bill_type(record); }
  static int32_t Delete(int32_t id) { return g_curUser->delete_bill_type(id); }
  static int32_t Shift(int32_t id, int16_t offset) { return g_curUser->shift_bill_type(id, offset); }
  static void Publish(const char* view_name, const View_MgrBillType& view) {
    if (g_curUser != nullptr) g_curUser->set_view_mgr_bill_type(view_name, &view);
  }
};

// The selection and the buttons ask CanSelect or CanEdit first, which is why ColorOf and the calls
// use g_curUser without a test. A new caller has to do the same.
template <>
struct KindOf<ProjectPageKind> {
  using Records = VEC_ProjectInfo;
  static constexpr const char* kRecords = "VEC_ProjectInfo";
  static constexpr const char* kNameNeeded = "项目需要一个名字：请在“项目名”中填写。";
  static constexpr int32_t kNav = 9;
  static constexpr int kRefillFlag = kRefillProjectTree;
  static constexpr size_t kCommentBytes = 63;
  static constexpr size_t kCommentKept = kCommentBytes - 1;
  static constexpr bool kViewBeforePicker = false;
  static constexpr GuiDisplayFn kFillPicker = &FillProjectTree;
  static constexpr GuiDisplayFn kForwardView = &ForwardViewMgrProject;
  static ProjectInfo& RecordOf(View_MgrProject& view) { return view.project; }
  static const ProjectInfo& RecordOf(const View_MgrProject& view) { return view.project; }
  static const std::vector<ProjectInfo>& Rows(const VEC_ProjectInfo& records) { return records.vec_project; }
  template <class R>
  static auto& ParentName(R& record) {
    return record.parent_project;
  }
  // Projects belong to the open bill book: without one nothing is called.
  static bool CanEdit() { return BookOpen(); }
  static bool CanSelect() { return BookOpen(); }
  static int32_t ColorOf(int32_t id) {
    CTBProject* table = g_curUser->get_ptr_project();
    const TB_Project* record = table != nullptr ? table->FindById(id) : nullptr;
    return record != nullptr ? record->color : -1;
  }
  // Called while a book is open.
  static bool NameFree(const char* name, int32_t id) {
    UserTableHandles* tables = g_curUser->get_provide_handle();
    if (tables == nullptr || tables->projects == nullptr) return true;
    const TB_Project* same_name = tables->projects->FindByName(g_curUser->get_openned_bill_book()->id, name);
    return same_name == nullptr || same_name->id == id;
  }
  static int32_t Add(ProjectInfo* record) { return g_curUser->add_project(record); }
  static int32_t Update(ProjectInfo* record) { return g_curUser->update_project(record); }
  static int32_t Delete(int32_t id) { return g_curUser->delete_project(id); }
  static int32_t Shift(int32_t id, int16_t offset) { return g_curUser->shift_project(id, offset); }
  // The project call takes the view alone, so the view name is not passed on.
  static void Publish(const char*, const View_MgrProject& view) { g_curUser->set_view_mgr_project(&view); }
};

// Id 0 and empty texts stand for "no record" on these pages. The view must stay plain data: a
// member such as std::string would be corrupted by the memset.
template <class View>
View ZeroedView() {
  View view;
  std::memset(static_cast<void*>(&view), 0, sizeof view);
  return view;
}

}  // namespace

template <class Kind>
CTreeRecordPage<Kind>::CTreeRecordPage(int form_id, ui::CUiWindow* parent, int check_parent_id, int tree_id,
                                       std::string view_name)
    : CEditButtonsPage(form_id, parent),
      view_name_(std::move(view_name)),
      m_Tree(g_GuiResourcesPtr),
      check_parent_id_(check_parent_id),
      tree_id_(tree_id) {}

// pool_ is null when OnInitDialog never ran or found no pool, and then there is nothing to remove.
// The members are still alive in this body, so the pool lets go of them before they are destroyed.
template <class Kind>
CTreeRecordPage<Kind>::~CTreeRecordPage() {
  if (pool_ == nullptr) return;
  pool_->UnsubscribeAll(&m_Tree);
  pool_->UnsubscribeAll(&m_ComboParent);
  // The sink is a second base, so its address differs from the page's. The cast must match the one
  // used to subscribe.
  pool_->UnsubscribeAll(static_cast<IViewChangeSink*>(this));
  pool_->UnsubscribeAll(&store_watch_);
}

template <class Kind>
void CTreeRecordPage<Kind>::DoDataExchange(ui::CUiDdx& dx) {
  dx.Bind(kEditName, m_EditName);
  dx.Bind(kBtnColor, m_BtnColor);
  dx.Bind(check_parent_id_, m_CheckParent);
  dx.Bind(kComboParent, m_ComboParent);
  dx.Bind(kBtnUp, m_BtnUp);
  dx.Bind(kBtnDown, m_BtnDown);
  dx.Bind(tree_id_, m_Tree);
}

template <class Kind>
bool CTreeRecordPage<Kind>::OnInitDialog() {
  using Records = typename KindOf<Kind>::Records;
  m_BtnUp.SetImage("./pic/__arrow_up.png");
  m_BtnDown.SetImage("./pic/__arrow_down.png");
  // The form takes what its record keeps.
  CCtrlHelper::LimitTyping(*this, kEditName, kNameBytes - 1);
  CCtrlHelper::LimitTyping(*this, kEditComment, KindOf<Kind>::kCommentKept);
  pool_ = CZELUser::GetDataPool();
  // Without a pool the page still opens, but nothing is subscribed and StoredView stays null.
  if (pool_ == nullptr) return true;
  // Written once because its place depends on the kind, and only one of the two tests below is
  // true. Categories subscribe tree, view, picker, watch; projects subscribe tree, picker, view,
  // watch.
  const auto subscribe_view = [this] {
    pool_->Subscribe(static_cast<IViewChangeSink*>(this), KindOf<Kind>::kForwardView, MdClassOf<View>(),
                     view_name_.c_str(), 1, 0);
  };
  pool_->Subscribe(&m_Tree, TreeFiller(), MdClassOf<Records>(), KindOf<Kind>::kRecords, 1, 0);
  if (KindOf<Kind>::kViewBeforePicker) subscribe_view();
  pool_->Subscribe(&m_ComboParent, KindOf<Kind>::kFillPicker, MdClassOf<Records>(), KindOf<Kind>::kRecords, 1, 0);
  if (!KindOf<Kind>::kViewBeforePicker) subscribe_view();
  pool_->Subscribe(&store_watch_, &CTreeRecordPage::OnRecordsPublished, MdClassOf<Records>(), KindOf<Kind>::kRecords, 0,
                   0);
  return true;
}

template <class Kind>
const typename Kind::View* CTreeRecordPage<Kind>::StoredView() const {
  if (pool_ == nullptr) return nullptr;
  return static_cast<const View*>(pool_->GetData(MdClassOf<View>(), view_name_.c_str()));
}

template <class Kind>
void CTreeRecordPage<Kind>::Publish(const View& view) {
  KindOf<Kind>::Publish(view_name_.c_str(), view);
}

// The page's own fields come first, and a false from ShowFields leaves all the shared controls
// untouched. The name edit shows edit_name, not the record's name, and the buttons are set from
// whether that text, trimmed, is free for this id.
template <class Kind>
void CTreeRecordPage<Kind>::OnViewChanged(const void* data) {
  const auto& view = *static_cast<const View*>(data);
  if (!ShowFields(view)) return;
  const Record& record = KindOf<Kind>::RecordOf(view);
  master_page::ShowEditName(m_EditName, view.edit_name);
  CCtrlHelper::SetWindowTextIfChanged(*GetDlgItem(kEditComment), record.comment);
  master_page::ShowParent(m_CheckParent, m_ComboParent, record.parent_id, KindOf<Kind>::ParentName(record));
  master_page::ShowColor(m_BtnColor, record.id, record.color);
  master_page::ShowArrows(m_BtnUp, m_BtnDown, record.id, static_cast<uint16_t>(record.position));
  // The name as the user object takes it: without the blanks around it.
  const std::string name(base::TrimBlanks(base::FieldText(view.edit_name)));
  const bool name_free = KindOf<Kind>::NameFree(name.c_str(), record.id);
  master_page::ShowEditButtons(*this, record.id, record.entity_flag, name_free);
}

// The view starts zeroed, so what the form does not show, such as the position, goes out as zero
// unless ReadFields sets it. The parent name stays empty while its check is not ticked, and the id
// stays 0 without a stored view.
template <class Kind>
void CTreeRecordPage<Kind>::ReadForm(View* view) {
  *view = ZeroedView<View>();
  Record& record = KindOf<Kind>::RecordOf(*view);
  if (const View* stored = StoredView()) record.id = KindOf<Kind>::RecordOf(*stored).id;
  CopyToField(record.name, ReadText(*this, kEditName, kNameBytes));
  // The same edit is read twice with different limits: 31 for the record's name, 63 for the text
  // shown in the form.
  CopyToField(view->edit_name, ReadText(*this, kEditName, 63));
  CopyToField(record.comment, ReadText(*this, kEditComment, KindOf<Kind>::kCommentBytes));
  if (m_CheckParent.GetCheck() == ui::BST_CHECKED)
    CopyToField(KindOf<Kind>::ParentName(record), ReadText(*this, kComboParent, 31));
  ReadFields(view);
  // Set after ReadFields, so a colour written by that hook would be overwritten.
  record.color = m_BtnColor.GetColor();
}

// The page's hook sees each command first, whatever its code; the shared controls react to clicks
// only.
template <class Kind>
bool CTreeRecordPage<Kind>::OnCommand(int id, int code) {
  if (OnFieldCommand(id, code)) return true;
  if (code != ui::BN_CLICKED) return CDlgBase::OnCommand(id, code);
  // This id is a member set by the constructor, so it cannot be a case label in the switch below.
  if (id == check_parent_id_) {
    m_ComboParent.EnableWindow(m_CheckParent.GetCheck() == ui::BST_CHECKED);
    return true;
  }
  switch (id) {
    case kBtnUp: OnShift(-1); return true;
    case kBtnDown: OnShift(1); return true;
    default: return CEditButtonsPage::OnCommand(id, code);
  }
}

template <class Kind>
bool CTreeRecordPage<Kind>::NameGiven() {
  return master_page::NameGiven(*this, kEditName, kNameBytes, KindOf<Kind>::kNameNeeded);
}

template <class Kind>
void CTreeRecordPage<Kind>::OnAdd() {
  // CanEdit comes first, so the name is not even checked when the call could not be made.
  if (!KindOf<Kind>::CanEdit() || !NameGiven()) return;
  View view;
  ReadForm(&view);
  Record& record = KindOf<Kind>::RecordOf(view);
  // ReadForm filled in the id of the record on screen; a new record must not carry it.
  record.id = 0;
  // Add gets a pointer to the same record that the lambda refers to. ShowAdded finds the tree item
  // by id, so it depends on Add having written the new id there.
  master_page::ConcludeUserCall(this, KindOf<Kind>::Add(&record), [&] { ShowAdded(record); });
}

// The tree's selection and the form move onto the record just stored, so
// 修改, 删除 and the arrows act on it, not on the item the add started from.
template <class Kind>
void CTreeRecordPage<Kind>::ShowAdded(const Record& added) {
  // Selecting the item publishes its record (OnSelChanged).
  const ui::HTREEITEM item = master_page::ItemOfRecord(m_Tree, added.id);
  if (item != 0) m_Tree.SelectItem(item);
  // Read again after the selection, because selecting may have replaced the view. If record 12 was
  // added and the view now holds 12, the work is done; if it still holds another id, the record is
  // published below.
  const View* shown = StoredView();
  if (shown != nullptr && KindOf<Kind>::RecordOf(*shown).id == added.id) return;
  // A record the tree does not offer is shown as it was stored.
  View view = ZeroedView<View>();
  KindOf<Kind>::RecordOf(view) = added;
  CopyToField(view.edit_name, base::CutGbk(added.name, 63));
  Publish(view);
}

// The id from the stored view is kept, so the update goes to the record on screen under whatever
// name the edit now holds.
template <class Kind>
void CTreeRecordPage<Kind>::OnModify() {
  if (!KindOf<Kind>::CanEdit() || !NameGiven()) return;
  View view;
  ReadForm(&view);
  master_page::ConcludeUserCall(this, KindOf<Kind>::Update(&KindOf<Kind>::RecordOf(view)));
}

template <class Kind>
void CTreeRecordPage<Kind>::OnDelete() {
  const View* stored = StoredView();
  if (!KindOf<Kind>::CanEdit() || stored == nullptr) return;
  // Copied before the question is asked, so the record deleted is the one shown when the button
  // was pressed, even if the view changes meanwhile.
  const int32_t id = KindOf<Kind>::RecordOf(*stored).id;
  if (!master_page::ConfirmDelete(this, 1)) return;
  master_page::ConcludeUserCall(this, KindOf<Kind>::Delete(id), [this] { Publish(ZeroedView<View>()); });
}

// An offset of -1 moves the record up and 1 moves it down. Only the id is used from the form, so
// no name is demanded.
template <class Kind>
void CTreeRecordPage<Kind>::OnShift(int16_t offset) {
  if (!KindOf<Kind>::CanEdit()) return;
  View view;
  ReadForm(&view);
  master_page::Conclude(this, KindOf<Kind>::Shift(KindOf<Kind>::RecordOf(view).id, offset));
}

template <class Kind>
bool CTreeRecordPage<Kind>::OnNotify(int id, ui::UiNotify& notify) {
  if (id != tree_id_) return CDlgBase::OnNotify(id, notify);
  switch (notify.code) {
    case ui::NM_CLICK:
    case ui::NM_RCLICK: master_page::SelectClickedItem(m_Tree, notify); return false;
    // The cast holds for this code only, as the other notifications need not be a UiNmTreeView.
    case ui::TVN_SELCHANGED: OnSelChanged(static_cast<ui::UiNmTreeView&>(notify)); return false;
    case ui::NM_DBLCLK: master_page::OpenSelectedBillPage(m_Tree, KindOf<Kind>::kNav); return true;
    default: return CDlgBase::OnNotify(id, notify);
  }
}

template <class Kind>
void CTreeRecordPage<Kind>::OnSelChanged(const ui::UiNmTreeView& change) {
  using Records = typename KindOf<Kind>::Records;
  // Selection changes are dropped while this tree's refill flag is 1, so a refill does not replace
  // the record the form shows.
  if (TreeRefillFlags != nullptr && TreeRefillFlags[KindOf<Kind>::kRefillFlag] == 1) return;
  if (!KindOf<Kind>::CanSelect()) return;
  // The item being left gets its record's colour back, or -1 when the table has no such record. A
  // zero handle means nothing was selected before.
  if (change.item_old != 0) {
    const auto old_id = static_cast<int32_t>(m_Tree.GetItemData(change.item_old));
    master_page::RestoreLeftItem(m_Tree, change.item_old, KindOf<Kind>::ColorOf(old_id));
  }
  // Starts empty and is published in any case: with no new item, or an id missing from the list,
  // the form is cleared instead of keeping the previous record.
  View view = ZeroedView<View>();
  const auto* all = pool_ != nullptr
                        ? static_cast<const Records*>(pool_->GetData(MdClassOf<Records>(), KindOf<Kind>::kRecords))
                        : nullptr;
  if (change.item_new != 0 && all != nullptr) {
    const auto id = static_cast<int32_t>(m_Tree.GetItemData(change.item_new));
    for (const Record& record : KindOf<Kind>::Rows(*all)) {
      if (record.id != id) continue;
      KindOf<Kind>::RecordOf(view) = record;
      CopyToField(view.edit_name, base::CutGbk(record.name, 63));
      break;
    }
  }
  Publish(view);
}

// Runs at each publication of the list, through a subscription made on pool_, so pool_ is not null
// here. If the form shows record 7 and the list holds 3 and 5, the form is emptied; if 7 is still
// there, nothing happens, even when its fields have changed.
template <class Kind>
void CTreeRecordPage<Kind>::FollowStore() {
  using Records = typename KindOf<Kind>::Records;
  const View* shown = StoredView();
  const auto* all = static_cast<const Records*>(pool_->GetData(MdClassOf<Records>(), KindOf<Kind>::kRecords));
  if (shown == nullptr || all == nullptr || g_curUser == nullptr) return;
  const int32_t id = KindOf<Kind>::RecordOf(*shown).id;
  // The form shows no stored record. Publishing the empty view again would wipe what is being
  // typed for a new one.
  if (id == 0) return;
  for (const Record& record : KindOf<Kind>::Rows(*all)) {
    if (record.id == id) return;
  }
  Publish(ZeroedView<View>());
}

// A static function has no page of its own, so it is reached through the listener's owner. The
// cast is valid only for subscriptions made with store_watch_.
template <class Kind>
void CTreeRecordPage<Kind>::OnRecordsPublished(GuiDataListener* listener, const MdClassDef*, void*) {
  static_cast<StoreWatch*>(listener->owner)->page->FollowStore();
}

// The header declares these instantiations extern, so the member definitions are emitted here. A
// third kind needs its own KindOf and a line in both places.
template class CTreeRecordPage<CategoryPageKind>;
template class CTreeRecordPage<ProjectPageKind>;

namespace tree_page {

// Items keep the order in which they are pushed. The lower buttons are 24 high and 4 apart (112 to
// 136, 140 to 164, 168 to 192) at x 308 to 364, so `middle` has to leave that column free and end
// above the tree at 216.
void AddForm(int form_id, const char* title, std::vector<ui::UiFormItem> top, int check_parent_id,
             const char* parent_text, std::vector<ui::UiFormItem> middle, ui::UiFormItem caption, int tree_id) {
  using ui::UiItemKind;
  // TVS_SHOWSELALWAYS keeps the selected item marked while the focus is in the form.
  const uint32_t tree = kShown | ui::TVS_HASBUTTONS | ui::TVS_HASLINES | ui::TVS_LINESATROOT | ui::TVS_SHOWSELALWAYS;
  ui::UiForm form{form_id, title, 372, 392, ui::UiFormKind::kChild};
  form.items = std::move(top);
  form.items.push_back({master_page::kBtnAdd, UiItemKind::kButton, "增加", {308, 28, 364, 52}, kShown});
  form.items.push_back({check_parent_id, UiItemKind::kButton, parent_text, {8, 58, 76, 78}, kCheck});
  form.items.push_back({kComboParent, UiItemKind::kButton, "", {80, 56, 364, 80}, kShown});
  form.items.insert(form.items.end(), middle.begin(), middle.end());
  form.items.push_back({master_page::kBtnDelete, UiItemKind::kButton, "删除", {308, 112, 364, 136}, kShown});
  form.items.push_back({kBtnUp, UiItemKind::kButton, "上移", {308, 140, 364, 164}, kShown});
  form.items.push_back({kBtnDown, UiItemKind::kButton, "下移", {308, 168, 364, 192}, kShown});
  form.items.push_back(std::move(caption));
  form.items.push_back({tree_id, UiItemKind::kTreeView, "", {8, 216, 364, 384}, tree});
  ui::UiFormCatalog::Add(form);
}

}  // namespace tree_page
