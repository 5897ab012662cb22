/*
 * Runs a page where an administrator lists, adds, changes and deletes users, with CurrentAdmin()
 * giving access to the user table. OnInitDialog lays out the controls, subscribes the views to the
 * data pool, gives the lists columns and then fills them. Clicks pass through OnNotify: a user row
 * becomes user_ and fills the form, while a role or profile pick changes just one text there. The
 * button handlers collect the form with ReadForm and hand the admin call's result to
 * master_page::Conclude together with the follow-up that refreshes the user list. AddDlgMgrUser
 * must run before a page is created.
 */
#include "gui/admin/dlg_mgr_user.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "base/text/fixed_field.h"
#include "biz_fa_src/pool/gui_data_pool.h"
#include "biz_fa_src/user/object/zel_user.h"
#include "gui/admin/admin_access.h"
#include "gui/controls/helpers/ctrl_helper.h"
#include "gui/kit/dialog_factory.h"
#include "gui/zel_gui_dis_func/lists/list_display.h"
#include "gui/zel_gui_dis_func/pages/master_page_parts.h"
#include "md/accounting_db_def.h"
#include "metadata/gui_src_list_defs.h"
#include "ui/lists/ui_list_view.h"
#include "ui/windows/ui_form.h"
#include "ui/windows/ui_modal_hook.h"

namespace {

using master_page::kBtnAdd;
using master_page::kBtnDelete;
using master_page::kBtnModify;
using master_page::ReadText;

// The ids tie the layout table, the form items in AddDlgMgrUser and the GetDlgItem calls together,
// so a renumbering has to reach them all. Controls that no code here addresses stand in the two
// tables as plain numbers.
constexpr int kFormId = 133;
constexpr int kEditLogin = 1000, kEditPassword = 1001, kEditConfirm = 1003, kEditName = 1004, kEditComment = 1017;
constexpr int kTextRole = 1108, kTextProfile = 1109;
constexpr int kListUser = 1015, kTreeRole = 1088, kListProfile = 1014;
constexpr int kCaptionRoles = 1161, kCaptionProfiles = 1162, kComboGender = 1145;

// Each row gives its number, the percentage of extra page height it moves down by and the
// percentage it grows by. With 100 pixels more, row 9 (role tree) grows by 50, row 10 moves down
// 50, row 11 (profile list) moves 50 and grows 50, and row 12 (user list) grows by the full 100,
// so both columns still end level.
LayoutRow g_rows[] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0},  {3, 0, 0},   {4, 0, 0},    {5, 0, 0},   {6, 0, 0},
                      {7, 0, 0}, {8, 0, 0}, {9, 0, 50}, {10, 50, 0}, {11, 50, 50}, {12, 0, 100}};
// Each entry is a layout row, a control id, the percentage of extra width the control moves right
// by and the percentage it widens by. In row 1 the three edits take 33, 33 and 34, which makes
// 100, and each starts where the growth before it ends; the button moves by the full 100 and keeps
// its width.
LayoutControl g_controls[] = {
    {0, 1139, 0, 100},
    {1, 1146, 0, 0},
    {1, kEditLogin, 0, 33},
    {1, 1147, 33, 0},
    {1, kEditPassword, 33, 33},
    {1, 1148, 66, 0},
    {1, kEditConfirm, 66, 34},
    {1, kBtnAdd, 100, 0},
    {2, 1140, 0, 0},
    {2, kEditName, 0, 33},
    {2, 1149, 33, 0},
    {2, kComboGender, 33, 33},
    {2, 1150, 66, 0},
    {2, 1009, 66, 34},
    {3, 1151, 0, 0},
    {3, 1082, 0, 33},
    {3, 1152, 33, 0},
    {3, 1002, 33, 33},
    {3, 1153, 66, 0},
    {3, 1005, 66, 34},
    {3, kBtnModify, 100, 0},
    {4, 1154, 0, 0},
    {4, 1006, 0, 33},
    {4, 1155, 33, 0},
    {4, 1008, 33, 33},
    {4, 1156, 66, 0},
    {4, 1010, 66, 34},
    {5, 1157, 0, 0},
    {5, 1080, 0, 100},
    {5, kBtnDelete, 100, 0},
    {6, 1158, 0, 0},
    {6, kTextRole, 0, 33},
    {6, 1159, 33, 0},
    {6, kTextProfile, 33, 33},
    {7, 1104, 0, 0},
    {7, kEditComment, 0, 100},
    {8, 1160, 0, 50},
    {8, kCaptionRoles, 50, 50},
    {9, kTreeRole, 50, 50},
    {10, kCaptionProfiles, 50, 50},
    {11, kListProfile, 50, 50},
    {12, kListUser, 0, 50},
};

// What the form's texts may hold, in bytes: the name what the user table
// keeps of it, the login name and the password what the login takes, so
// every user made here logs in as typed.
constexpr size_t kNameRoom = sizeof(TB_User::name) - 1;
constexpr size_t kLoginRoom = 30;
// The strict comparison leaves a byte for the terminator: 30 typed bytes need a field of at least
// 31.
static_assert(sizeof(UserInfo::password) > kLoginRoom && sizeof(TB_User::login_name) > kLoginRoom);

// The user list's columns: the captions of the page's own labels.
const char* const kUserColumns[] = {"名字", "登录名", "角色", "数据属性"};

// The column indexes 0 to 3 are the ones RefreshUsers writes its cells to, so the order of
// kUserColumns and the SetItemText calls there must change together.
void SetUserColumns(CDataListCtrl& list) {
  std::vector<ListColumn_Ex> columns(std::size(kUserColumns));
  for (size_t i = 0; i < columns.size(); ++i) {
    ListColumn& column = columns[i].lc;
    column.index = static_cast<int32_t>(i);
    base::CopyToField(column.caption, kUserColumns[i]);
    column.width = 80;
    column.width_rate = 1;
  }
  list.SetColumns(columns.data(), static_cast<int>(columns.size()));
}

// Captions 1161 and 1162 name the current user.
void ShowCaptions(ui::CUiWindow& page, const char* name) {
  // snprintf stops at 95 bytes and a terminator, so a long name shortens the caption instead of
  // overrunning the buffer.
  char text[96];
  std::snprintf(text, sizeof text, "配置\"%s\"的角色", name);
  page.GetDlgItem(kCaptionRoles)->SetWindowText(text);
  std::snprintf(text, sizeof text, "配置\"%s\"数据属性", name);
  page.GetDlgItem(kCaptionProfiles)->SetWindowText(text);
}

}  // namespace

CDlgMgrUser::CDlgMgrUser(ui::CUiWindow* parent)
    : CEditButtonsPage(kFormId, parent),
      m_ListUser("CDlgMgrUser::m_ListUser", 23, 20),
      m_ListDataProfile("CDlgMgrUser::m_ListDataProfile", 23, 19),
      m_TreeRole(g_GuiResourcesPtr) {}

// pool_ is still null when OnInitDialog never ran or found no pool, and then there is nothing to
// undo. The owners passed here must be the same pointers that OnInitDialog subscribed with; the
// views are members and still exist while this body runs, so the pool drops them before they are
// destroyed.
CDlgMgrUser::~CDlgMgrUser() {
  if (pool_ == nullptr) return;
  pool_->UnsubscribeAll(ListOwner(&m_ListUser));
  pool_->UnsubscribeAll(ListOwner(&m_ListDataProfile));
  pool_->UnsubscribeAll(&m_TreeRole);
}

// OnInitDialog already works through these members, so they have to be bound to their controls by
// then.
void CDlgMgrUser::DoDataExchange(ui::CUiDdx& dx) {
  dx.Bind(kListUser, m_ListUser);
  dx.Bind(kListProfile, m_ListDataProfile);
  dx.Bind(kTreeRole, m_TreeRole);
  dx.Bind(kComboGender, m_ComboGender);
}

bool CDlgMgrUser::OnInitDialog() {
  InitLayout(g_rows, static_cast<int>(std::size(g_rows)), g_controls, static_cast<int>(std::size(g_controls)));
  pool_ = CZELUser::GetDataPool();
  if (pool_ != nullptr) {
    pool_->Subscribe(ListOwner(&m_ListUser), &ApplyListCtrlInit, MdClassOf<ListCtrlInit>(), m_ListUser.GetStateKey(), 1,
                     0);
    pool_->Subscribe(ListOwner(&m_ListDataProfile), &ApplyListCtrlInit, MdClassOf<ListCtrlInit>(),
                     m_ListDataProfile.GetStateKey(), 1, 0);
    // Each list has a second subscription under the same owner, one for its layout and one for its
    // data, which is why a single UnsubscribeAll per view is enough in the destructor.
    pool_->Subscribe(ListOwner(&m_ListUser), &ShowMgrUsers, MdClassOf<VEC_UserInfo>(), "VEC_UserInfo", 1, 0);
    pool_->Subscribe(ListOwner(&m_ListDataProfile), &ShowMgrProfiles, MdClassOf<VEC_DataProfile>(), "VEC_DataProfile",
                     1, 0);
    pool_->Subscribe(&m_TreeRole, &ShowMgrRoles, MdClassOf<VEC_RoleInfo>(), "VEC_RoleInfo", 1, 0);
  }
  // The user list's type has no stored layout: the page gives its columns.
  if (m_ListUser.GetColumnCount() == 0) SetUserColumns(m_ListUser);
  // The columns must be in place before RefreshLists below, because RefreshProfiles writes as many
  // cells as the list has columns and would leave the rows blank with none. A list that already
  // has columns keeps them.
  if (m_ListDataProfile.GetColumnCount() == 0) {
    ListCtrlInit layout;
    metadata::DefaultListCtrlInit(19, m_ListDataProfile.GetStateKey(), &layout);
    m_ListDataProfile.SetColumns(layout.vec_col.data(), static_cast<int>(layout.vec_col.size()));
  }
  CCtrlHelper::LimitTyping(*this, kEditName, kNameRoom);
  // The limit matches the room ReadForm gives these texts, so what can be typed is also what is
  // read back.
  for (int id : {kEditLogin, kEditPassword, kEditConfirm}) CCtrlHelper::LimitTyping(*this, id, kLoginRoom);
  CCtrlHelper::LimitTyping(*this, kEditComment, sizeof(UserInfo::comment) - 1);
  m_ComboGender.AddString("男");
  m_ComboGender.AddString("女");
  const bool admin = CurrentAdmin() != nullptr;
  // Disabling the buttons is for the user's eyes; each handler checks CurrentAdmin() again, since
  // a command message can reach it without a click.
  for (int id : {kBtnAdd, kBtnModify, kBtnDelete}) GetDlgItem(id)->EnableWindow(admin);
  // Replaces the raw "%s" captions from the form definition, which would otherwise show until a
  // user is picked.
  ShowCaptions(*this, "");
  RefreshLists();
  return true;
}

void CDlgMgrUser::RefreshLists() {
  RefreshUsers();
  FillRoleTree(m_TreeRole, CurrentAdmin());
  RefreshProfiles();
}

// The selection stays on the users chosen before, by id.
void CDlgMgrUser::RefreshUsers() {
  // The refill has to begin before the rows are deleted, since the list must note the chosen users
  // while their rows still exist.
  m_ListUser.BeginRefill();
  m_ListUser.DeleteAllItems();
  CZELAdmin* admin = CurrentAdmin();
  // Without an administrator the table stays null, users stays empty and the loop below does not
  // run, which leaves an empty list.
  CTBUser* table = admin != nullptr ? admin->get_user_ptr() : nullptr;
  std::vector<TB_User> users;
  if (table != nullptr) table->GetAll(users);
  const CAdminDataProvider provider(admin);
  std::vector<int32_t> ids;
  for (const TB_User& stored : users) {
    UserInfo user;
    provider.FillUserInfo(stored, &user);
    const int row = m_ListUser.InsertItem(m_ListUser.GetItemCount(), user.name);
    m_ListUser.SetItemText(row, 1, user.login_name);
    m_ListUser.SetItemText(row, 2, user.role);
    m_ListUser.SetItemText(row, 3, user.data_profile);
    // PickUser finds the user again by this id, so the cell texts need not be unique or complete.
    m_ListUser.SetItemData(row, user.id);
    ids.push_back(user.id);
  }
  // The ids were collected in the order the rows were added, which lets the list match the earlier
  // selection to the new rows.
  m_ListUser.EndRefill(std::move(ids));
}

void CDlgMgrUser::RefreshProfiles() {
  m_ListDataProfile.DeleteAllItems();
  // The copy is kept because OnNotify looks a clicked profile up in it by id; it is renewed
  // together with the rows so that the two agree.
  profiles_ = ReadProfiles(CurrentAdmin());
  for (const DataProfile& profile : profiles_) {
    const int row = m_ListDataProfile.InsertItem(m_ListDataProfile.GetItemCount(), "");
    for (int column = 0; column < m_ListDataProfile.GetColumnCount(); ++column) {
      m_ListDataProfile.SetItemText(row, column, ProfileCellText(profile, column).c_str());
    }
    m_ListDataProfile.SetItemData(row, profile.id);
  }
}

// Role and data profile are read as names from the static texts that the tree and list clicks set.
// The sizes passed to ReadText include the terminator, for example 30 + 1 for the login name.
void CDlgMgrUser::ReadForm(UserInfo* user) {
  base::CopyToField(user->name, ReadText(*this, kEditName, kNameRoom + 1));
  base::CopyToField(user->login_name, ReadText(*this, kEditLogin, kLoginRoom + 1));
  base::CopyToField(user->password, ReadText(*this, kEditPassword, kLoginRoom + 1));
  base::CopyToField(user->role, ReadText(*this, kTextRole, sizeof user->role));
  base::CopyToField(user->data_profile, ReadText(*this, kTextProfile, sizeof user->data_profile));
  base::CopyToField(user->comment, ReadText(*this, kEditComment, sizeof user->comment));
}

// The follow-up captures the local record by reference, so it is valid only while this call lasts.
void CDlgMgrUser::OnAdd() {
  CZELAdmin* admin = CurrentAdmin();
  if (admin == nullptr) return;
  UserInfo user;
  ReadForm(&user);
  user.id = 0;
  // The list and the form move onto the user just stored, so 修改 acts on
  // that user, not on the one shown before.
  master_page::Conclude(this, admin->add_user(&user), [&] {
    // The order matters: the refill creates the new user's row, the selection moves to it by the
    // id add_user put into the record, and PickUser then loads that row. If no row is selected,
    // GetNextItem gives -1 and PickUser leaves the form alone.
    RefreshUsers();
    m_ListUser.SelectRecordQuietly(user.id);
    PickUser(m_ListUser.GetNextItem(-1, ui::LVNI_SELECTED));
  });
}

void CDlgMgrUser::OnModify() {
  CZELAdmin* admin = CurrentAdmin();
  if (admin == nullptr) return;
  UserInfo user;
  // The target is the user last loaded into the form, whatever name is typed now; with nobody
  // picked the id is 0.
  user.id = user_.id;
  ReadForm(&user);
  // The stored password is salted with the login name: a new login name
  // needs the password typed again.
  if (user.password[0] == '\0' && user_.id != 0 && std::strcmp(user.login_name, user_.login_name) != 0) {
    // With "lisi" stored, typing "lisi2" and no password ends here, before anything is sent. The
    // same change with a password goes through.
    ui::UiMessageBox(this, "修改登录名时必须重新输入密码", "", platform::MB_OK | platform::MB_ICONWARNING);
    return;
  }
  master_page::Conclude(this, admin->update_user(user), [&] {
    // The saved record becomes the current one so that the next 修改 compares its login name with
    // the name just stored.
    user_ = user;
    std::memset(user_.password, 0, sizeof user_.password);  // the page keeps no password
    RefreshUsers();
  });
}

void CDlgMgrUser::OnDelete() {
  CZELAdmin* admin = CurrentAdmin();
  if (admin == nullptr) return;
  UserInfo user;
  ReadForm(&user);
  // The user is found by the name in the name edit, not by the selected row: with 甲 selected and 乙
  // typed, 乙 is deleted.
  master_page::Conclude(this, admin->delete_user(user.name), [this] {
    // The deleted user leaves the form with the list: a second 删除 finds
    // no name to delete.
    user_ = UserInfo{};
    ShowUser();
    RefreshUsers();
  });
}

void CDlgMgrUser::PickUser(int row) {
  CZELAdmin* admin = CurrentAdmin();
  CTBUser* table = admin != nullptr ? admin->get_user_ptr() : nullptr;
  // A row of -1, as from a click beside the rows or an empty selection, leaves the current user
  // and the form as they were.
  if (table == nullptr || row < 0 || row >= m_ListUser.GetItemCount()) return;
  // The record is read again from the table instead of from the list cells, which hold just four
  // of its fields. It may be gone by now, and then nothing changes.
  const TB_User* stored = table->FindById(static_cast<int32_t>(m_ListUser.GetItemData(row)));
  if (stored == nullptr) return;
  UserInfo user;
  CAdminDataProvider(admin).FillUserInfo(*stored, &user);
  // Wiped before the copy into user_, so GetCurrentUser() does not hand it out either.
  std::memset(user.password, 0, sizeof user.password);  // never shown
  user_ = user;
  ShowUser();
}

void CDlgMgrUser::ShowUser() {
  GetDlgItem(kEditName)->SetWindowText(user_.name);
  GetDlgItem(kEditLogin)->SetWindowText(user_.login_name);
  GetDlgItem(kEditPassword)->SetWindowText("");
  GetDlgItem(kEditConfirm)->SetWindowText("");
  // These two texts are input as well as display: ReadForm reads them back, so 修改 without a new
  // pick sends the user's present role and profile again.
  GetDlgItem(kTextRole)->SetWindowText(user_.role);
  GetDlgItem(kTextProfile)->SetWindowText(user_.data_profile);
  GetDlgItem(kEditComment)->SetWindowText(user_.comment);
  ShowCaptions(*this, user_.name);
}

bool CDlgMgrUser::OnNotify(int id, ui::UiNotify& notify) {
  if (notify.code != ui::NM_CLICK) return CDlgBase::OnNotify(id, notify);
  if (id == kListUser) {
    // The control id decides which notification structure arrived, so each cast must stay under
    // the test for its own control.
    PickUser(static_cast<ui::UiNmListView&>(notify).item);
    return true;
  }
  if (id == kTreeRole) {
    const ui::HTREEITEM item = static_cast<ui::UiNmTreeView&>(notify).item_new;
    // Changes just the text in the form; the role reaches the user when 新增 or 修改 is pressed. An
    // item of 0 means no tree item was hit, and the text stays.
    if (item != 0) GetDlgItem(kTextRole)->SetWindowText(m_TreeRole.GetItemText(item).c_str());
    return true;
  }
  if (id == kListProfile) {
    const int row = static_cast<ui::UiNmListView&>(notify).item;
    if (row < 0 || row >= m_ListDataProfile.GetItemCount()) return true;
    const auto profile_id = static_cast<int32_t>(m_ListDataProfile.GetItemData(row));
    // The name comes from the kept record, not from a cell, because which column shows it depends
    // on the list's layout.
    for (const DataProfile& profile : profiles_) {
      if (profile.id == profile_id) GetDlgItem(kTextProfile)->SetWindowText(profile.name);
    }
    return true;
  }
  return CDlgBase::OnNotify(id, notify);
}

namespace {

// Three label-and-field pairs of 60 + 4 + 96 pixels a row, from x 8.
ui::UiRect Label(int pair, int top) { return {8 + pair * 164, top + 4, 68 + pair * 164, top + 20}; }
// Pair 1 gives a label from 172 to 232 and a field from 236 to 332, the same span the profile text
// uses below. Pair 2 ends at 496, 4 pixels before the buttons at 500, so a fourth pair would not
// fit.
ui::UiRect Field(int pair, int top) { return {72 + pair * 164, top, 168 + pair * 164, top + 24}; }
ui::UiRect Button(int top) { return {500, top, 556, top + 24}; }

}  // namespace

void AddDlgMgrUser() {
  using ui::UiItemKind;
  ui::UiForm form{kFormId, "用户", 564, 388, ui::UiFormKind::kChild};
  const uint32_t shown = ui::WS_VISIBLE | ui::WS_TABSTOP;
  const uint32_t password = shown | ui::ES_PASSWORD | ui::ES_AUTOHSCROLL;
  // Single selection is what lets OnAdd take the first selected row as the new user's row.
  const uint32_t list = shown | ui::LVS_REPORT | ui::LVS_SINGLESEL | ui::LVS_SHOWSELALWAYS;
  // Items keep a margin of 8 pixels inside the 564 x 388 form, so they end at 556 and 380, and the
  // edit rows follow every 28 pixels from 28 to 196. A control that is added or moved here also
  // needs its entry in g_controls to follow a resize.
  form.items = {
      {1139, UiItemKind::kStatic, "用户信息", {8, 8, 556, 24}},
      {1146, UiItemKind::kStatic, "登录名：", Label(0, 28)},
      {kEditLogin, UiItemKind::kEdit, "", Field(0, 28), shown},
      {1147, UiItemKind::kStatic, "密码：", Label(1, 28)},
      {kEditPassword, UiItemKind::kEdit, "", Field(1, 28), password},
      {1148, UiItemKind::kStatic, "确认密码：", Label(2, 28)},
      {kEditConfirm, UiItemKind::kEdit, "", Field(2, 28), password},
      {kBtnAdd, UiItemKind::kButton, "新增", Button(28), shown},
      {1140, UiItemKind::kStatic, "名字：", Label(0, 56)},
      {kEditName, UiItemKind::kEdit, "", Field(0, 56), shown},
      {1149, UiItemKind::kStatic, "性别：", Label(1, 56)},
      {kComboGender, UiItemKind::kComboBox, "", Field(1, 56), shown | ui::CBS_DROPDOWNLIST},
      {1150, UiItemKind::kStatic, "生日：", Label(2, 56)},
      {1009, UiItemKind::kDateTime, "", Field(2, 56), shown},
      {1151, UiItemKind::kStatic, "电话:", Label(0, 84)},
      {1082, UiItemKind::kEdit, "", Field(0, 84), shown},
      {1152, UiItemKind::kStatic, "电邮:", Label(1, 84)},
      {1002, UiItemKind::kEdit, "", Field(1, 84), shown},
      {1153, UiItemKind::kStatic, "QQ:", Label(2, 84)},
      {1005, UiItemKind::kEdit, "", Field(2, 84), shown},
      {kBtnModify, UiItemKind::kButton, "修改", Button(84), shown},
      {1154, UiItemKind::kStatic, "MSN:", Label(0, 112)},
      {1006, UiItemKind::kEdit, "", Field(0, 112), shown},
      {1155, UiItemKind::kStatic, "部门:", Label(1, 112)},
      {1008, UiItemKind::kEdit, "", Field(1, 112), shown},
      {1156, UiItemKind::kStatic, "职位:", Label(2, 112)},
      {1010, UiItemKind::kEdit, "", Field(2, 112), shown},
      {1157, UiItemKind::kStatic, "地址:", Label(0, 140)},
      {1080, UiItemKind::kEdit, "", {72, 140, 496, 164}, shown},
      {kBtnDelete, UiItemKind::kButton, "删除", Button(140), shown},
      {1158, UiItemKind::kStatic, "角色：", Label(0, 168)},
      {kTextRole, UiItemKind::kStatic, "角色", {72, 172, 168, 188}},
      {1159, UiItemKind::kStatic, "数据属性：", Label(1, 168)},
      {kTextProfile, UiItemKind::kStatic, "属性", {236, 172, 332, 188}},
      {1104, UiItemKind::kStatic, "备注:", Label(0, 196)},
      {kEditComment, UiItemKind::kEdit, "", {72, 196, 556, 220}, shown},
      {1160, UiItemKind::kStatic, "用户列表", {8, 228, 280, 244}},
      {kCaptionRoles, UiItemKind::kStatic, "配置\"%s\"的角色", {284, 228, 556, 244}},
      {kListUser, UiItemKind::kListView, "", {8, 248, 280, 380}, list},
      {kTreeRole,
       UiItemKind::kTreeView,
       "",
       {284, 248, 556, 300},
       shown | ui::TVS_HASBUTTONS | ui::TVS_HASLINES | ui::TVS_LINESATROOT | ui::TVS_SHOWSELALWAYS},
      {kCaptionProfiles, UiItemKind::kStatic, "配置\"%s\"数据属性", {284, 304, 556, 320}},
      {kListProfile, UiItemKind::kListView, "", {284, 324, 556, 380}, list},
  };
  ui::UiFormCatalog::Add(form);
  // The number must equal GetDlgId(). The factory returns a plain new object, so whoever asks for
  // it takes ownership.
  RegisterDialogFactory(17, [] { return new CDlgMgrUser(nullptr); });
}
