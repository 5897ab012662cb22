/*
 * Shows the management tree and turns a click on one of its keyed items into a tab. On creation
 * the tree is subscribed to pool items, and the display functions fill it when those are
 * published. A click is resolved to a tree item, then through g_NavManageTreeKeys to a (kind, id)
 * key, from which OpenNavPage makes a PanelTab. The tab goes into the pool's VEC_PanelGroup inside
 * an update batch; no page window is created here. AddDlgNavManage has to run before dialog 20 is
 * asked of the factory.
 */
#include "gui/nav/dlg_nav_manage.h"

#include <string>

#include "base/text/fixed_field.h"
#include "biz_fa_src/pool/gui_data_pool.h"
#include "biz_fa_src/user/object/zel_user.h"
#include "gui/kit/dialog_factory.h"
#include "gui/kit/gui_resources.h"
#include "gui/kit/tree_item_key_map.h"
#include "gui/zel_gui_dis_func/trees/nav_tree_display.h"
#include "metadata/accounting_gui_nav_tabs.h"
#include "tables/master/tb_user.h"
#include "ui/windows/ui_form.h"

namespace {

constexpr int kFormId = 501;
constexpr int kTree = 1050;
constexpr char kNavManageGroup[] = "nav_manage";

// Starts from an empty tab, so nothing of an earlier use remains. The title is cut to one byte
// less than the name field, leaving room for the terminator, and the caption takes the same cut
// text.
void MakeTab(const std::string& title, int32_t dlg_type, int32_t argument, int32_t priority, PanelTab* tab) {
  *tab = PanelTab();
  const std::string cut = base::CutGbk(title, sizeof(tab->name) - 1);
  base::CopyToField(tab->name, cut);
  base::CopyToField(tab->caption, cut);
  tab->dlg_type = dlg_type;
  tab->assign_et_id = argument;
  tab->priority = priority;
  tab->b_show = true;
}

// The tab of a management key; false when the key has no page or its user
// is gone.
bool ManageTab(int32_t kind, int32_t argument, PanelTab* tab) {
  // The priorities fix the tab order whatever is opened first: users (100), books (101), then
  // single users (1000).
  switch (kind) {
    case kNavManageUsers: MakeTab("用户", 17, argument, 100, tab); return true;
    case kNavManageBillBooks: MakeTab("账本", 12, argument, 101, tab); return true;
    case kNavUser: {
      CTBUser* users = g_curUser != nullptr ? g_curUser->get_ptr_user() : nullptr;
      // Looked up at the time of the click, so a tree item whose user has been removed since
      // yields no tab.
      const TB_User* user = users != nullptr ? users->FindById(argument) : nullptr;
      if (user == nullptr) return false;
      MakeTab(std::string("用户-") + user->name, 40, argument, 1000, tab);
      return true;
    }
    default: return false;  // a bill book (8) has no page of its own
  }
}

}  // namespace

CDlgNavManage::CDlgNavManage(ui::CUiWindow* parent) : CDlgBase(kFormId, parent), m_Tree(g_GuiResourcesPtr) {}

CDlgNavManage::~CDlgNavManage() = default;

void CDlgNavManage::DoDataExchange(ui::CUiDdx& dx) { dx.Bind(kTree, m_Tree); }

bool CDlgNavManage::OnInitDialog() {
  CDlgBase::OnInitDialog();
  CGuiDataPool* pool = CZELUser::GetDataPool();
  // Without a pool the panel still opens, but its tree stays empty: the subscriptions are not
  // tried again later.
  if (pool == nullptr) return true;
  // The tree waits for what the user object publishes at login.
  pool->Subscribe(&m_Tree, &ShowNavManageTree, MdClassOf<LogContext>(), "LogContext", 0, 0);
  pool->Subscribe(&m_Tree, &ShowNavManageRoles, MdClassOf<VEC_RoleInfo>(), "VEC_RoleInfo", 0, 0);
  pool->Subscribe(&m_Tree, &ShowNavManageProfiles, MdClassOf<VEC_DataProfile>(), "VEC_DataProfile", 0, 0);
  pool->Subscribe(&m_Tree, &ShowNavManageUsers, MdClassOf<VEC_UserInfo>(), "VEC_UserInfo", 0, 0);
  pool->Subscribe(&m_Tree, &ShowNavManageBillBooks, MdClassOf<VEC_BillBook>(), "VEC_BillBook", 0, 0);
  return true;
}

void CDlgNavManage::OnSize(int cx, int cy) {
  CDlgBase::OnSize(cx, cy);
  // A resize can arrive before the tree control has its window.
  if (m_Tree.IsWindow()) m_Tree.MoveWindow(GetClientRect());
}

void CDlgNavManage::OnDestroy() {
  // The pool holds the address of m_Tree, so the subscriptions must end before the panel is freed.
  // One call covers them because m_Tree is the subscriber in each.
  if (CGuiDataPool* pool = CZELUser::GetDataPool()) pool->UnsubscribeAll(&m_Tree);
  CDlgBase::OnDestroy();
}

bool CDlgNavManage::OnNotify(int id, ui::UiNotify& notify) {
  if (id == kTree && (notify.code == ui::NM_CLICK || notify.code == ui::NM_RCLICK)) {
    OnTreeClick(static_cast<ui::UiNmTreeView&>(notify));
    return true;
  }
  return CDlgBase::OnNotify(id, notify);
}

void CDlgNavManage::OnTreeClick(const ui::UiNmTreeView& click) {
  const ui::HTREEITEM item = m_Tree.HitTest(click.point);
  // A click beside the items gives item 0, which clears the selection and opens nothing.
  m_Tree.SelectItem(item);
  if (item == 0 || g_NavManageTreeKeys == nullptr) return;
  if (const TreeItemKey* key = g_NavManageTreeKeys->FindKey(item)) OpenNavPage(key->kind, key->id);
}

void CDlgNavManage::OpenNavPage(int32_t kind, int32_t argument) {
  PanelTab tab;
  CGuiDataPool* pool = CZELUser::GetDataPool();
  // Checked before the batch begins, so a key without a page leaves the pool untouched.
  if (pool == nullptr || !ManageTab(kind, argument, &tab)) return;
  const int32_t batch = pool->BeginUpdate();
  if (auto* groups =
          static_cast<VEC_PanelGroup*>(pool->ModifyData(batch, MdClassOf<VEC_PanelGroup>(), "VEC_PanelGroup", nullptr)))
    metadata::OpenPanelTab(groups, kNavManageGroup, tab);
  // Reached even when ModifyData gives null, so the batch never stays open.
  pool->EndUpdate(batch);
}

void AddDlgNavManage() {
  ui::UiForm form{kFormId, "", 200, 400, ui::UiFormKind::kChild};
  form.items = {
      {kTree,
       ui::UiItemKind::kTreeView,
       "",
       {0, 0, 200, 400},
       ui::WS_VISIBLE | ui::WS_TABSTOP | ui::TVS_HASBUTTONS | ui::TVS_HASLINES | ui::TVS_LINESATROOT |
           ui::TVS_SHOWSELALWAYS},
  };
  ui::UiFormCatalog::Add(form);
  RegisterDialogFactory(20, [] { return new CDlgNavManage(); });
}
