// CZELUser: the user's settings (shown-record limits, list layouts, the
// bill-colour flag), the management pages' view items and the debug dump
// of the data pool.

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "base/files/dir_tree.h"
#include "base/files/file_sys_util.h"
#include "base/text/fixed_field.h"
#include "biz_fa_src/pool/gui_data_pool.h"
#include "biz_fa_src/runtime/biz_fa_call.h"
#include "biz_fa_src/runtime/system_context.h"
#include "biz_fa_src/user/object/zel_user_args.h"
#include "biz_fa_src/user/object/zel_user_ids.h"
#include "biz_fa_src/user/object/zel_user_impl.h"
#include "biz_fa_src/user/object/zel_user_rules_args.h"
#include "host/api/halcor_module.h"
#include "host/api/halcor_root.h"
#include "host/api/vexo_xml.h"
#include "platform/shell_open.h"

namespace {

// Where save_gui_xml writes the pool items.
constexpr char kGuiXmlFolder[] = "./gui_xml";

// Byte order by class name, then list name.
bool ByClassThenList(const BRMaxCnt& a, const BRMaxCnt& b) {
  // The list name decides only between equal class names: ("A", "z") comes before ("B", "a"). Both
  // comparisons stop at the field's size, and max_cnt plays no part.
  const int by_class = std::strncmp(a.class_name, b.class_name, sizeof(a.class_name));
  return by_class != 0 ? by_class < 0 : std::strncmp(a.ui_name, b.ui_name, sizeof(a.ui_name)) < 0;
}

// Two entries are the same when neither sorts before the other, so the search and the sorted
// insert agree on what a duplicate is.
bool SameList(const BRMaxCnt& a, const BRMaxCnt& b) { return !ByClassThenList(a, b) && !ByClassThenList(b, a); }

BRMaxCnt MaxCntKey(const char* class_name, const char* ui_name, int32_t max) {
  BRMaxCnt key;
  // A null name counts as an empty one. Stored and searched keys are both built here, so their
  // names are always copied in the same way.
  base::CopyToField(key.class_name, class_name != nullptr ? class_name : "");
  base::CopyToField(key.ui_name, ui_name != nullptr ? ui_name : "");
  key.max_cnt = max;
  return key;
}

bool ByLayoutName(const ListCtrlUI& a, const ListCtrlUI& b) {
  return std::strncmp(a.list_ctr.name, b.list_ctr.name, sizeof(a.list_ctr.name)) < 0;
}

int32_t DefaultMaxCnt() {
  // Without a system context or an init root the default limit is 0.
  const ZelInitRoot* init = g_sysContext != nullptr ? g_sysContext->init_root : nullptr;
  return init != nullptr ? init->max_br_cnt : 0;
}

}  // namespace

int32_t CZELUser::find_br_max_cnt(const char* class_name, const char* ui_name) {
  // The public methods here pack their arguments into a frame and call by method id. The matching
  // _act method does the work and leaves its answer in the frame's result, which is converted back
  // here.
  return BizResultAs<int32_t>(CallDirect(kUserFindBrMaxCnt, BizFrame<UserMaxCntArgs>(class_name, ui_name)));
}
bool CZELUser::update_list_ctrl_ui(const ListCtrlInit* layout) {
  return BizResultAs<bool>(CallDirect(kUserUpdateListCtrlUi, BizFrame<UserLayoutArgs>(layout)));
}
ListCtrlUI* CZELUser::find_list_ctrl_ui(const char* name) {
  return BizResultAs<ListCtrlUI*>(CallDirect(kUserFindListCtrlUi, BizFrame<UserNameArgs>(name)));
}
void CZELUser::set_max_show(const MdClassDef* type, const char* name, int32_t max) {
  CallDirect(kUserSetMaxShow, BizFrame<UserMaxShowArgs>(type, name, max));
}
void CZELUser::save_gui_xml(int32_t open_folder) { CallDirect(kUserSaveGuiXml, BizFrame<UserFlagArgs>(open_folder)); }
void CZELUser::save_user_cfg_global() { CallDirect(kUserSaveUserCfgGlobal, BizFrame<>()); }
void CZELUser::set_br_show_color(bool flag) { CallDirect(kUserSetBrShowColor, BizFrame<UserFlagArgs>(flag ? 1 : 0)); }

namespace {

// The record's type is deduced from the pointer, so type and view always match. The later copy
// works on untyped pointers and depends on that. The frame stores bare pointers, which need to
// stay valid only for the call.
template <class View>
UserViewArgs ViewArgs(const View* view, const char* name) {
  UserViewArgs args;
  args.type = MdClassOf<View>();
  args.name = name;
  args.view = view;
  return args;
}

}  // namespace

void CZELUser::set_view_mgr_bill_book(const View_MgrBillRecord* view) {
  UserViewArgs a = ViewArgs(view, "View_MgrBillRecord");
  CallDirect(kUserSetViewMgrBillBook, &a);
}

void CZELUser::set_view_mgr_accounting(const View_MgrAccountingAccount* view) {
  UserViewArgs a = ViewArgs(view, "View_MgrAccountingAccount");
  CallDirect(kUserSetViewMgrAccounting, &a);
}

void CZELUser::set_view_mgr_person(const View_MgrAccPerson* view) {
  UserViewArgs a = ViewArgs(view, "View_MgrAccPerson");
  CallDirect(kUserSetViewMgrPerson, &a);
}

// Here the caller names the item, so several bill-type views can exist side by side. The other
// four setters each write one fixed item.
void CZELUser::set_view_mgr_bill_type(const char* name, const View_MgrBillType* view) {
  UserViewArgs a = ViewArgs(view, name);
  CallDirect(kUserSetViewMgrBillType, &a);
}

void CZELUser::set_view_mgr_project(const View_MgrProject* view) {
  UserViewArgs a = ViewArgs(view, "View_MgrProject");
  CallDirect(kUserSetViewMgrProject, &a);
}

int32_t CZELUserImpl::find_br_max_cnt_act(BizFAArgs* args) {
  const auto* call = static_cast<UserMaxCntArgs*>(args);
  // The 0 only fills the key, since limits are compared by their two names. The search goes
  // through the whole list and so does not depend on its order.
  const BRMaxCnt key = MaxCntKey(call->class_name, call->ui_name, 0);
  const std::vector<BRMaxCnt>& limits = user_cfg_.Record<ZelUserCfg>()->vec_max_cnt;
  const auto found =
      std::find_if(limits.begin(), limits.end(), [&key](const BRMaxCnt& at) { return SameList(at, key); });
  args->result = found != limits.end() ? found->max_cnt : DefaultMaxCnt();
  return 0;
}

// The pool batch is open around the save so that the item's listeners see
// the limit only once it is stored.
int32_t CZELUserImpl::set_max_show_act(BizFAArgs* args) {
  const auto* call = static_cast<UserMaxShowArgs*>(args);
  // Only bill views and bill lists have a limit. For another type, or without a name, nothing is
  // published or stored.
  if (call->type != MdClassOf<View_MgrBillRecord>() && call->type != MdClassOf<VEC_BillRecord>()) return 0;
  if (call->name == nullptr) return 0;
  CGuiDataPool* pool = GetDataPool();
  const int32_t batch = pool != nullptr ? pool->BeginUpdate() : 0;
  // Without a pool the item stays null and both display updates are skipped, but the limit is
  // still stored and saved below.
  void* item = pool != nullptr ? pool->ModifyData(batch, call->type, call->name, nullptr) : nullptr;
  if (item != nullptr && call->type == MdClassOf<View_MgrBillRecord>()) {
    std::vector<int32_t> projects;
    projects_.GetIdsOfBillBook(open_book_.id, projects);
    // The rest is what the book holds beyond the limit: 120 bills with a limit of 50 leave 70,
    // while a limit of 200 gives -80 and is shown as 0. The subtraction is done in 64 bits so that
    // it cannot overflow.
    const int64_t left = static_cast<int64_t>(bill_records_.CountInProjects(&projects)) - call->max;
    auto* view = static_cast<View_MgrBillRecord*>(item);
    view->show_cnt = call->max;
    view->left_cnt = left > 0 ? static_cast<int32_t>(left) : 0;
  } else if (item != nullptr) {
    auto* list = static_cast<VEC_BillRecord*>(item);
    // The new limit has to be in the filter before the list is filled again, because the filling
    // works from the list item itself.
    list->filter.max_cnt = call->max;
    FillBillRecordLists(&list, 1);
  }
  const BRMaxCnt key = MaxCntKey(call->type->name, call->name, call->max);
  std::vector<BRMaxCnt>& limits = user_cfg_.Record<ZelUserCfg>()->vec_max_cnt;
  // The binary search needs the limits sorted by ByClassThenList. Inserting at the position found
  // keeps them so, and an existing entry is changed in place, so each pair of names occurs once.
  const auto at = std::lower_bound(limits.begin(), limits.end(), key, ByClassThenList);
  if (at != limits.end() && SameList(*at, key)) {
    at->max_cnt = call->max;
  } else {
    limits.insert(at, key);
  }
  save_user_cfg_global();
  if (pool != nullptr) pool->EndUpdate(batch);
  return 0;
}

int32_t CZELUserImpl::update_list_ctrl_ui_act(BizFAArgs* args) {
  const ListCtrlInit* layout = static_cast<UserLayoutArgs*>(args)->layout;
  // The answer is false until a layout has been taken over, so a null layout reports false. A
  // failed save does not change the later answer of true.
  args->result = 0;
  if (layout == nullptr) return 0;
  ListCtrlUI entry;
  entry.list_ctr = *layout;
  std::vector<ListCtrlUI>& layouts = user_cfg_.Record<ZelUserCfg>()->vec_list_ctrl;
  const auto at = std::lower_bound(layouts.begin(), layouts.end(), entry, ByLayoutName);
  if (at != layouts.end() && !ByLayoutName(entry, *at)) {
    *at = entry;
  } else {
    // An insert can move the entries, so a pointer from an earlier find_list_ctrl_ui call must not
    // be kept across this call. Replacing an existing entry leaves the others where they are.
    layouts.insert(at, entry);
  }
  // The setting holds in memory either way; an unsaved file keeps the old one.
  if (!user_cfg_.GetPath().empty()) (void)user_cfg_.Save(kVexoXmlAttributeForm);
  args->result = 1;
  return 0;
}

int32_t CZELUserImpl::find_list_ctrl_ui_act(BizFAArgs* args) {
  const char* name = static_cast<UserNameArgs*>(args)->name;
  args->result = 0;
  if (name == nullptr) return 0;
  std::vector<ListCtrlUI>& layouts = user_cfg_.Record<ZelUserCfg>()->vec_list_ctrl;
  for (ListCtrlUI& layout : layouts) {
    // The comparison leaves out the field's last byte, so a name too long for the field still
    // finds the layout stored under its shortened form.
    if (std::strncmp(layout.list_ctr.name, name, sizeof(layout.list_ctr.name) - 1) == 0) {
      // The caller receives a pointer into the settings, not a copy. It can edit the layout
      // directly, but must not release it.
      args->result = reinterpret_cast<intptr_t>(&layout);
      return 0;
    }
  }
  return 0;
}

// The five management views: the whole record copied in one batch of its own.
int32_t CZELUserImpl::set_view_mgr_act(BizFAArgs* args) {
  const auto* call = static_cast<UserViewArgs*>(args);
  CGuiDataPool* pool = GetDataPool();
  // The checks come before the batch is opened, so an early return never leaves one open.
  if (pool == nullptr || call->view == nullptr || call->name == nullptr) return 0;
  const int32_t batch = pool->BeginUpdate();
  void* item = pool->ModifyData(batch, call->type, call->name, nullptr);
  // A caller may pass the pool's own record back, and it is then not assigned to itself. Otherwise
  // the type's own assign copies the record, which needs both pointers to be of call->type.
  if (item != nullptr && item != call->view) call->type->assign(item, call->view);
  pool->EndUpdate(batch);
  return 0;
}

int32_t CZELUserImpl::save_user_cfg_global_act(BizFAArgs* /*args*/) {
  // The setting holds in memory either way; an unsaved file keeps the old one.
  if (!user_cfg_.GetPath().empty()) (void)user_cfg_.Save(kVexoXmlAttributeForm);
  return 0;
}

// This one save writes the element form; every other save of the settings
// writes the attribute form.
int32_t CZELUserImpl::set_br_show_color_act(BizFAArgs* args) {
  const bool flag = static_cast<UserFlagArgs*>(args)->flag != 0;
  ZelUserCfg* cfg = user_cfg_.Record<ZelUserCfg>();
  // An unchanged flag ends the call here, which spares both the file write and the refresh of the
  // bill views.
  if (cfg->b_br_show_color == flag) return 0;
  cfg->b_br_show_color = flag;
  // The setting holds in memory either way; an unsaved file keeps the old one.
  if (!user_cfg_.GetPath().empty()) (void)user_cfg_.Save(kVexoXmlElementForm);
  // The refresh comes after the flag is set, so the views are rebuilt under the new setting, even
  // if the save failed.
  RefreshBillRecordViews();
  return 0;
}

int32_t CZELUserImpl::save_gui_xml_act(BizFAArgs* args) {
  // The old folder is cleared first, so files of items that have since left the pool do not mix
  // with the new dump.
  base::DeleteDirTree(kGuiXmlFolder, 1);
  CFileSysUtil().CreateDirectoryChain(kGuiXmlFolder);
  CHalcorModule* module = root_ != nullptr ? root_->GetXmlModule() : nullptr;
  auto* xml =
      module != nullptr ? static_cast<CVexoXML*>(module->Create(reinterpret_cast<intptr_t>("CZELUser"))) : nullptr;
  CGuiDataPool* pool = GetDataPool();
  if (pool != nullptr && xml != nullptr) pool->SaveAllToDir(xml, kGuiXmlFolder);
  // The XML object is created for this one dump and released even when there was no pool to save.
  if (xml != nullptr) xml->Release();
  // Only the value 1 opens the folder; any other flag just writes the files. The folder opens even
  // when nothing could be saved.
  if (static_cast<UserFlagArgs*>(args)->flag == 1) platform::ShellOpen("./gui_xml/", nullptr);
  return 0;
}
