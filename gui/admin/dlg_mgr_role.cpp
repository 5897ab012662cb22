/*
 * Edits the roles around one current role, role_, whose id of 0 means that none is chosen.
 * Selecting a tree node runs ShowRole, which loads the stored role into role_ and the form, and
 * then UpdateButtons. Adding, changing and deleting each ask for the administrator afresh, send
 * their request to it and pass Conclude a callback. That callback sets role_ first and then calls
 * ShowChange, because the buttons are worked out from role_.
 */
#include "gui/admin/dlg_mgr_role.h"

#include <string>

#include "base/text/fixed_field.h"
#include "biz_fa_src/pool/gui_data_pool.h"
#include "biz_fa_src/user/object/zel_user.h"
#include "gui/admin/admin_access.h"
#include "gui/controls/helpers/ctrl_helper.h"
#include "gui/kit/dialog_factory.h"
#include "gui/zel_gui_dis_func/lists/list_display.h"
#include "gui/zel_gui_dis_func/pages/master_page_parts.h"
#include "gui/zel_gui_dis_func/trees/combo_refill.h"
#include "ui/windows/ui_form.h"

namespace {

using master_page::kBtnAdd;
using master_page::kBtnDelete;
using master_page::kBtnModify;
using master_page::ReadText;

constexpr int kFormId = 143;
constexpr int kEditName = 1004, kComboParent = 1024, kEditComment = 1005;
constexpr int kTreeRole = 1088;

// Only the last row has a share of the extra height, so the form rows keep their place and the
// tree takes all of the growth.
LayoutRow g_rows[] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 100}};
LayoutControl g_controls[] = {
    {0, 1140, 0, 0},        {0, kEditName, 0, 100},    {0, kBtnAdd, 100, 0},     // name
    {1, 1141, 0, 0},        {1, kComboParent, 0, 100}, {1, kBtnModify, 100, 0},  // parent role
    {2, 1116, 0, 0},        {2, kEditComment, 0, 100}, {2, kBtnDelete, 100, 0},  // comment
    {3, 1186, 0, 0},                                                             // the tree's caption
    {4, kTreeRole, 0, 100},                                                      // the roles
};

}  // namespace

CDlgMgrRole::CDlgMgrRole(ui::CUiWindow* parent)
    : CEditButtonsPage(kFormId, parent), m_ComboParent(g_GuiResourcesPtr), m_TreeRole(g_GuiResourcesPtr) {}

CDlgMgrRole::~CDlgMgrRole() {
  // The pool knows the tree by its address, so it must be told before the member is destroyed,
  // which happens right after this body. pool_ is still null if the page was never initialised or
  // there was no pool.
  if (pool_ != nullptr) pool_->UnsubscribeAll(&m_TreeRole);
}

void CDlgMgrRole::DoDataExchange(ui::CUiDdx& dx) {
  dx.Bind(kComboParent, m_ComboParent);
  dx.Bind(kTreeRole, m_TreeRole);
}

bool CDlgMgrRole::OnInitDialog() {
  InitLayout(g_rows, static_cast<int>(std::size(g_rows)), g_controls, static_cast<int>(std::size(g_controls)));
  pool_ = CZELUser::GetDataPool();
  if (pool_ != nullptr) pool_->Subscribe(&m_TreeRole, &ShowMgrRoles, MdClassOf<VEC_RoleInfo>(), "VEC_RoleInfo", 1, 0);
  CCtrlHelper::LimitTyping(*this, kEditName, sizeof(RoleInfo::name) - 1);
  CCtrlHelper::LimitTyping(*this, kEditComment, sizeof(RoleInfo::comment) - 1);
  RefreshRoles();
  // role_ still has id 0 at this point, so only the add button can come on.
  UpdateButtons();
  return true;
}

void CDlgMgrRole::RefreshRoles() {
  CZELAdmin* admin = CurrentAdmin();
  FillRoleTree(m_TreeRole, admin);
  FillRoleNames(m_ComboParent, admin);
}

void CDlgMgrRole::ReadForm(RoleInfo* role) {
  // The id comes from the current role and not from a control; OnAdd replaces it afterwards. The
  // entity flags are not read here at all, so callers that keep the result as role_ have to supply
  // them.
  role->id = role_.id;
  base::CopyToField(role->name, ReadText(*this, kEditName, sizeof role->name));
  base::CopyToField(role->comment, ReadText(*this, kEditComment, sizeof role->comment));
  // With nothing selected the index is -1, and the parent name is left empty.
  const int parent = m_ComboParent.GetCurSel();
  base::CopyToField(role->parent_role, base::CutGbk(parent >= 0 ? m_ComboParent.GetLBText(parent) : std::string(),
                                                    sizeof role->parent_role - 1));
}

void CDlgMgrRole::ShowRole(int32_t role_id) {
  CZELAdmin* admin = CurrentAdmin();
  CTBRole* roles = admin != nullptr ? admin->get_role_ptr() : nullptr;
  const TB_Role* stored = roles != nullptr ? roles->FindById(role_id) : nullptr;
  // Leaves before role_ or any control is touched, so the form and the current role still agree.
  if (stored == nullptr) return;
  RoleInfo shown;
  CAdminDataProvider(admin).FillRoleInfo(*stored, &shown);
  role_ = shown;
  GetDlgItem(kEditName)->SetWindowText(role_.name);
  GetDlgItem(kEditComment)->SetWindowText(role_.comment);
  // The parent's own entry, else none: never another role whose name
  // begins with it or differs only in the case of its letters.
  m_ComboParent.SetCurSel(dis_func::FindComboItem(m_ComboParent, role_.parent_role));
}

// Roles change only by an administrator; the role tree has no typed name to
// clash with.
void CDlgMgrRole::UpdateButtons() {
  const bool admin = CurrentAdmin() != nullptr;
  GetDlgItem(kBtnAdd)->EnableWindow(admin);
  // Without an administrator the id passed is 0, the same as with no current role, which keeps the
  // change and delete buttons off.
  master_page::ShowEditButtons(*this, admin ? role_.id : 0, role_.entity_flag, true);
}

void CDlgMgrRole::OnAdd() {
  CZELAdmin* admin = CurrentAdmin();
  if (admin == nullptr) return;
  RoleInfo role;
  ReadForm(&role);
  // ReadForm has copied the current role's id: with role 7 shown, the request would otherwise
  // carry 7 for a role that is meant to be new.
  role.id = 0;
  // add_role fills in the new id, which the callback then uses. The callback holds `role` and
  // `admin` by reference, so it must run before OnAdd returns.
  master_page::Conclude(this, admin->add_role(&role), [&] {
    role_ = role;
    // The flags are not in the form, so they are read back from the stored role; UpdateButtons
    // needs them for the role that has just become current.
    const TB_Role* stored = admin->get_role_ptr() != nullptr ? admin->get_role_ptr()->FindById(role.id) : nullptr;
    if (stored != nullptr) role_.entity_flag = stored->entity_flag;
    ShowChange();
  });
}

void CDlgMgrRole::OnModify() {
  CZELAdmin* admin = CurrentAdmin();
  if (admin == nullptr || role_.id == 0) return;
  RoleInfo role;
  ReadForm(&role);
  master_page::Conclude(this, admin->update_role(role), [&] {
    // Carried over before role_ is overwritten; otherwise the buttons would be judged by the flags
    // of a freshly constructed role.
    role.entity_flag = role_.entity_flag;
    role_ = role;
    ShowChange();
  });
}

void CDlgMgrRole::OnDelete() {
  CZELAdmin* admin = CurrentAdmin();
  if (admin == nullptr || role_.id == 0) return;
  if (!master_page::ConfirmDelete(this, 1)) return;
  // Deletes by the name in role_, not by the text in the name field, so a name typed but not yet
  // saved cannot redirect the deletion to another role.
  master_page::Conclude(this, admin->delete_role(role_.name), [this] {
    // Back to id 0, which turns the change and delete buttons off. The name and comment fields
    // keep their text.
    role_ = RoleInfo{};
    ShowChange();
  });
}

void CDlgMgrRole::ShowChange() {
  RefreshRoles();
  UpdateButtons();
}

bool CDlgMgrRole::OnNotify(int id, ui::UiNotify& notify) {
  if (id != kTreeRole) return CDlgBase::OnNotify(id, notify);
  auto& tree = static_cast<ui::UiNmTreeView&>(notify);
  if (notify.code == ui::NM_RCLICK) {
    // Makes the role under the cursor the selected one, as a left click would.
    if (tree.item_new != 0) m_TreeRole.SelectItem(tree.item_new);
    return true;
  }
  // An item of 0 means the selection went to nothing; the current role is then kept.
  if (notify.code == ui::TVN_SELCHANGED && tree.item_new != 0) {
    // Each node carries its role's id as item data.
    ShowRole(static_cast<int32_t>(m_TreeRole.GetItemData(tree.item_new)));
    UpdateButtons();
    return true;
  }
  return false;
}

void AddDlgMgrRole() {
  ui::UiForm form{kFormId, "角色", 368, 388, ui::UiFormKind::kChild};
  const uint32_t shown = ui::WS_VISIBLE | ui::WS_TABSTOP;
  // The parent list is drawn by its owner, and CBS_HASSTRINGS makes it keep the item texts as
  // well; ReadForm reads the chosen parent's name from them.
  form.items = {
      {1140, ui::UiItemKind::kStatic, "角色名：", {8, 12, 72, 28}},
      {kEditName, ui::UiItemKind::kEdit, "", {76, 8, 284, 32}, shown},
      {kBtnAdd, ui::UiItemKind::kButton, "增加", {288, 8, 360, 32}, shown},
      {1141, ui::UiItemKind::kStatic, "父角色：", {8, 40, 72, 56}},
      {kComboParent,
       ui::UiItemKind::kComboBox,
       "",
       {76, 36, 284, 60},
       shown | ui::CBS_DROPDOWNLIST | ui::CBS_OWNERDRAWFIXED | ui::CBS_HASSTRINGS},
      {kBtnModify, ui::UiItemKind::kButton, "修改", {288, 36, 360, 60}, shown},
      {1116, ui::UiItemKind::kStatic, "备注：", {8, 68, 72, 84}},
      {kEditComment, ui::UiItemKind::kEdit, "", {76, 64, 284, 88}, shown},
      {kBtnDelete, ui::UiItemKind::kButton, "删除", {288, 64, 360, 88}, shown},
      {1186, ui::UiItemKind::kStatic, "角色分类明细", {8, 96, 200, 112}},
      {kTreeRole,
       ui::UiItemKind::kTreeView,
       "",
       {8, 116, 360, 380},
       shown | ui::TVS_HASBUTTONS | ui::TVS_HASLINES | ui::TVS_LINESATROOT | ui::TVS_SHOWSELALWAYS},
  };
  ui::UiFormCatalog::Add(form);
  RegisterDialogFactory(18, [] { return new CDlgMgrRole(nullptr); });
}
