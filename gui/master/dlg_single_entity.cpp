/*
 * Shows the bill records of one account, person, category, project or automation rule. Five child
 * pages share this class and differ by their row in kSingleEntityKinds. SetEntity builds a title
 * from the name, and that title is the data pool key for both the list's setup and its records.
 * Category and project pages also listen to their published tree and refill the list when the ids
 * below the entity change. The destructor ends the subscriptions.
 */
#include "gui/master/dlg_single_entity.h"

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

#include "base/text/fixed_field.h"
#include "biz_fa_src/pool/gui_data_pool.h"
#include "biz_fa_src/user/object/zel_user.h"
#include "gui/kit/dialog_factory.h"
#include "gui/kit/gui_resources.h"
#include "gui/zel_gui_dis_func/lists/bill_list_commands.h"
#include "gui/zel_gui_dis_func/lists/list_display.h"
#include "tables/master/tb_bill_type.h"
#include "tables/master/tb_project.h"
#include "tables/rules/br_automation.h"
#include "ui/lists/ui_list_view.h"
#include "ui/windows/ui_form.h"

namespace {

constexpr int kHeader = 1137, kList = 1041;
constexpr size_t kTitleBytes = 63;
enum : int32_t { kAccountList = 2, kPersonList = 3, kCategoryList = 4, kProjectList = 5, kRuleList = 6 };

LayoutRow g_rows[] = {{0, 0, 0}, {1, 0, 100}};

// The ascending ids of `root` and of every record below it among the
// published `records`; none when `root` is not among them. The list is
// published while the user object's chain runs, when its tables are not
// lent out: the tree is read from the records themselves.
template <class View>
std::vector<int32_t> SubTreeOf(const std::vector<View>& records, int32_t root) {
  // The linear lookup keeps an id from being queued twice, so parent links that form a loop still
  // end the walk.
  const auto has = [](const std::vector<int32_t>& ids, int32_t id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
  };
  std::vector<int32_t> ids;
  for (const View& record : records) {
    if (record.id == root) ids.push_back(root);
  }
  // The list grows while it is walked, so it is indexed: push_back may invalidate iterators. With
  // root 3, record 7 under 3 and record 5 under 7, ids becomes 3, 7, 5 and is then sorted to 3, 5,
  // 7.
  for (size_t at = 0; at < ids.size(); ++at) {
    for (const View& record : records) {
      if (record.parent_id == ids[at] && !has(ids, record.id)) ids.push_back(record.id);
    }
  }
  // RefillWithTree compares whole vectors, where order counts.
  std::sort(ids.begin(), ids.end());
  return ids;
}
LayoutControl g_controls[] = {{0, kHeader, 0, 100}, {1, kList, 0, 100}};

}  // namespace

// AddDlgSingleEntityPages picks these rows by position, so reordering them means changing the
// indexes there too. The row with false gets its header from SubscribeRuleHeader, and SetEntity
// then does not read its last field.
const SingleEntityKind kSingleEntityKinds[5] = {
    {35, 148, "CDlgSingleAccountingAccount", "CDlgSingleAccountingAccount::m_ListBillRecord", kAccountList, "账户-%s",
     true, EntityHeader::kAccount},
    {38, 508, "CDlgSingleAccPerson", "CDlgSingleAccPerson::m_ListBillRecord", kPersonList, "人员-%s", true,
     EntityHeader::kPerson},
    {36, 149, "CDlgSingleBillType", "CDlgSingleBillType::m_ListBillRecord", kCategoryList, "科目-%s", true,
     EntityHeader::kBillType},
    {37, 147, "CDlgSingleProject", "CDlgSingleProject::m_ListBillRecord", kProjectList, "项目-%s", true,
     EntityHeader::kProject},
    {39, 509, "CDlgSingleBRAutomation", "CDlgSingleBRAutomation::m_ListBillRecord", kRuleList, "自动记账-%s", false,
     EntityHeader::kAccount},
};

// g_GuiResourcesPtr is dereferenced here, so the resources must exist before a page is made. The
// list key serves as title until SetEntity sets the real one.
CDlgSingleEntity::CDlgSingleEntity(const SingleEntityKind& kind, ui::CUiWindow* parent)
    : CDlgBase(kind.form_id, parent),
      kind_(kind),
      title_(kind.list_key),
      m_Header(g_GuiResourcesPtr->images),
      m_ListBillRecord(kind.list_key, 23, kind.list_type) {}

CDlgSingleEntity::~CDlgSingleEntity() {
  // Without a pool nothing was subscribed. Otherwise the list, the header and the page are three
  // separate owners, and each must be removed: OnTreeChanged, for one, casts its owner back to a
  // page and would use a destroyed one.
  if (pool_ == nullptr) return;
  pool_->UnsubscribeAll(ListOwner(&m_ListBillRecord));
  pool_->UnsubscribeAll(&m_Header);
  pool_->UnsubscribeAll(this);
}

void CDlgSingleEntity::DoDataExchange(ui::CUiDdx& dx) {
  dx.Bind(kHeader, m_Header);
  dx.Bind(kList, m_ListBillRecord);
}

bool CDlgSingleEntity::OnInitDialog() {
  InitLayout(g_rows, static_cast<int>(std::size(g_rows)), g_controls, static_cast<int>(std::size(g_controls)));
  return true;
}

// Call this after construction to fill the page. With no pool or a null name it returns early and
// the page stays empty.
void CDlgSingleEntity::SetEntity(int32_t id, const char* name) {
  pool_ = CZELUser::GetDataPool();
  if (pool_ == nullptr || name == nullptr) return;
  char title[256];
  std::snprintf(title, sizeof title, kind_.title_format, name);
  // The title must be final before the first Subscribe, because the later lookups use it as key.
  // In GBK "账户-" takes 5 of the 63 bytes, which leaves 58 for the name.
  title_ = base::CutGbk(title, kTitleBytes);
  m_ListBillRecord.SetStateKey(title_.c_str());
  pool_->Subscribe(ListOwner(&m_ListBillRecord), &ApplyListCtrlInit, MdClassOf<ListCtrlInit>(), title_.c_str(), 1, 0);
  // Set before FollowTree, since OnTreeChanged takes the root of the subtree from it.
  entity_ = id;
  const bool listed = SubscribeBills(id, name);
  FollowTree();
  if (kind_.has_header) {
    SubscribeEntityHeader(pool_, &m_Header, kind_.header, id);
  } else if (listed) {
    SubscribeRuleHeader(pool_, &m_Header, title_.c_str());  // the rule's head follows its bills
  }
}

// The meaning of the fetch argument depends on the kind: the entity's id for accounts and persons,
// the address of an id list for categories and projects, the id of the rule found by name for
// rules. False means that no rule was found and no records were subscribed.
bool CDlgSingleEntity::SubscribeBills(int32_t id, const char* name) {
  CZELUser* user = g_curUser;
  const TB_BillBook* book = user != nullptr ? user->get_openned_bill_book() : nullptr;
  intptr_t argument = id;
  // The id list need only live until the first fetch has read it.
  std::vector<int32_t> ids;
  switch (kind_.list_type) {
    case kCategoryList:
      if (user != nullptr && user->get_ptr_bill_type() != nullptr)
        (void)user->get_ptr_bill_type()->GetSubTreeIdsByName(name, ids, true, true);
      // The address is passed even when the lookup was skipped, so the fetch then gets an empty
      // list and not a null pointer.
      argument = reinterpret_cast<intptr_t>(&ids);
      break;
    case kProjectList:
      if (book != nullptr && user->get_ptr_project() != nullptr)
        user->get_ptr_project()->GetSubTreeIdsByName(static_cast<int32_t>(book->id), name, ids, true, true);
      argument = reinterpret_cast<intptr_t>(&ids);
      break;
    case kRuleList: {
      // A rule id 0 would list every manual bill: no rule, no list.
      const CBRAutomation* rules = user != nullptr ? user->get_ptr_br_automation() : nullptr;
      const TB_BRAutomation* rule =
          book != nullptr && rules != nullptr ? rules->FindByName(static_cast<int32_t>(book->id), name) : nullptr;
      if (rule == nullptr) return false;
      argument = rule->id;
      break;
    }
    default: break;
  }
  pool_->Subscribe(ListOwner(&m_ListBillRecord), &FillBillRecordList, MdClassOf<VEC_BillRecord>(), title_.c_str(), 1,
                   argument);
  return true;
}

// The other kinds have no subtree to follow, so they subscribe to nothing here.
void CDlgSingleEntity::FollowTree() {
  if (kind_.list_type == kCategoryList) {
    pool_->Subscribe(this, &OnTreeChanged, MdClassOf<VEC_BillType>(), "VEC_BillType", 0, 0);
  } else if (kind_.list_type == kProjectList) {
    pool_->Subscribe(this, &OnTreeChanged, MdClassOf<VEC_ProjectInfo>(), "VEC_ProjectInfo", 0, 0);
  }
}

void CDlgSingleEntity::OnTreeChanged(GuiDataListener* listener, const MdClassDef* type, void* data) {
  // A static callback: the page comes back through the owner given to Subscribe, and the type
  // decides which cast of data is valid.
  auto* page = static_cast<CDlgSingleEntity*>(listener->owner);
  if (data == nullptr) return;
  if (type == MdClassOf<VEC_BillType>()) {
    page->RefillWithTree(SubTreeOf(static_cast<const VEC_BillType*>(data)->vec_bill_type, page->entity_));
  } else if (type == MdClassOf<VEC_ProjectInfo>()) {
    page->RefillWithTree(SubTreeOf(static_cast<const VEC_ProjectInfo*>(data)->vec_project, page->entity_));
  }
}

void CDlgSingleEntity::RefillWithTree(std::vector<int32_t> ids) {
  CZELUser* user = g_curUser;
  const auto* shown = static_cast<const VEC_BillRecord*>(
      pool_->GetSubscribedData(ListOwner(&m_ListBillRecord), MdClassOf<VEC_BillRecord>(), title_.c_str()));
  if (user == nullptr || shown == nullptr) return;
  // One flag selects the filter field for both the comparison and the update, so the two cannot
  // disagree.
  const bool categories = kind_.list_type == kCategoryList;
  // A record gone (or hidden) leaves the list as it is.
  if (ids.empty() || ids == (categories ? shown->filter.vec_bill_type : shown->filter.vec_project)) return;
  // EndUpdate must follow on each path from here, also when ModifyData returns null, so do not
  // return in between.
  const int32_t batch = pool_->BeginUpdate();
  auto* list =
      static_cast<VEC_BillRecord*>(pool_->ModifyData(batch, MdClassOf<VEC_BillRecord>(), title_.c_str(), nullptr));
  // The new ids go into the filter before the refill is requested. If the filter held 3, 5, 7 and
  // record 9 was added under 5, it now holds 3, 5, 7, 9.
  if (list != nullptr) {
    (categories ? list->filter.vec_bill_type : list->filter.vec_project) = std::move(ids);
    VEC_BillRecord* const lists[] = {list};
    user->FillBillRecordLists(lists, 1);
  }
  pool_->EndUpdate(batch);
}

bool CDlgSingleEntity::OnNotify(int id, ui::UiNotify& notify) {
  // Only the list's double and right clicks are handled here; other notifications go to the base
  // class.
  if (id != kList) return CDlgBase::OnNotify(id, notify);
  if (notify.code == ui::NM_DBLCLK) {
    OnBillListDblClk(&m_ListBillRecord);
    return true;
  }
  if (notify.code == ui::NM_RCLICK) {
    OnBillListRClick(this, &m_ListBillRecord);
    return true;
  }
  return CDlgBase::OnNotify(id, notify);
}

bool CDlgSingleEntity::OnCommand(int id, int code) {
  switch (id) {
    case kCmdBillListDelete: OnBillListDeleteSelected(this, &m_ListBillRecord); return true;
    case kCmdBillListFieldSel: OnBillListOptionsDialog(this, &m_ListBillRecord); return true;
    case kCmdBillListShowColor: OnBillListToggleOption(this, &m_ListBillRecord); return true;
    default: return CDlgBase::OnCommand(id, code);
  }
}

namespace {

// A template because the factory lambda has to name the class it constructs.
template <class Page>
void Register(const SingleEntityKind& kind) {
  using ui::UiItemKind;
  ui::UiForm form{kind.form_id, "", 372, 392, ui::UiFormKind::kChild};
  const uint32_t list = ui::WS_VISIBLE | ui::WS_TABSTOP | ui::LVS_REPORT | ui::LVS_SHOWSELALWAYS;
  // The five forms use the same two control ids, which lets a single DoDataExchange bind them all.
  form.items = {{kHeader, UiItemKind::kStatic, "相关信息打印在这里", {8, 8, 364, 124}},
                {kList, UiItemKind::kListView, "", {8, 128, 364, 384}, list}};
  ui::UiFormCatalog::Add(form);
  RegisterDialogFactory(kind.dlg_id, [] { return static_cast<CDlgBase*>(new Page()); });
}

}  // namespace

// Each class is paired by hand with its row. A wrong index would register the class under another
// kind's dialog id.
void AddDlgSingleEntityPages() {
  Register<CDlgSingleAccountingAccount>(kSingleEntityKinds[0]);
  Register<CDlgSingleAccPerson>(kSingleEntityKinds[1]);
  Register<CDlgSingleBillType>(kSingleEntityKinds[2]);
  Register<CDlgSingleProject>(kSingleEntityKinds[3]);
  Register<CDlgSingleBRAutomation>(kSingleEntityKinds[4]);
}
