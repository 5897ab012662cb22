#pragma once
// For the tests of the system, finance-set and administration objects: a
// program folder made in the test's working folder with the start data
// ("./static"), the root those objects use, and recording stand-ins for the
// windows, the updater and the end of the process, so that the start and
// shut-down chains run headless and return.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/files/file_sys_util.h"
#include "biz_fa_src/net_user/net_scramble.h"
#include "biz_fa_src/runtime/zel_system_hooks.h"
#include "biz_fa_src/testing/biz_fa_test_env.h"
#include "host/api/metadata_manager.h"
#include "host/api/vexo_xml.h"
#include "md/accounting_cfg.h"
#include "md/accounting_db_def.h"
#include "md/accounting_dto.h"
#include "tables/testing/table_test_root.h"
#include "tables/xml_table/table_document.h"

namespace zel_test {

// The mask the tests scramble network passwords with.
constexpr uint32_t kTestScrambleMask = 0x5E7A3C91;

// What the stand-ins saw.
struct ZelSystemRecord {
  std::vector<std::string> windows;  // "login", "demo", "hide", "nav -87", ...
  int exits = 0;
  int exit_code = -1;
  int updaters = 0;
  bool login_answer = true;
};

inline ZelSystemRecord& SystemRecord() {
  static ZelSystemRecord record;
  return record;
}

class RecordingWindows final : public CZELSystemWindows {
 public:
  bool RunLoginWindow() override {
    SystemRecord().windows.push_back("login");
    return SystemRecord().login_answer;
  }
  void RunDemoWindow() override { SystemRecord().windows.push_back("demo"); }
  void PostNavAction(int32_t code, int32_t /*argument*/) override {
    SystemRecord().windows.push_back("nav " + std::to_string(code));
  }
  void HideMainWindow() override { SystemRecord().windows.push_back("hide"); }
  void ShowLiveUpdateWindow() override { SystemRecord().windows.push_back("update"); }
};

// Registers the stand-ins (the end of the process only records) and
// clears the record.
inline void UseRecordingHooks() {
  static RecordingWindows windows;
  SystemRecord() = ZelSystemRecord();
  ZelSystemHooks hooks;
  hooks.windows = &windows;
  hooks.end_process = [](int code) {
    SystemRecord().exits += 1;
    SystemRecord().exit_code = code;
  };
  SetZelSystemHooks(hooks);
}

// The start data of the test program folder: three folders to make, the
// version file, the program log, and a small set of default entities.
inline ZelInitRoot FixtureInitRoot() {
  ZelInitRoot root;
  root.vec_mk_dir = {"./system", "./acc_data", "./log"};
  root.sta_version.file = "./static/zel_version.xml";
  root.sys_program_log.file = "./system/zel_program_log.xml";
  root.sta_sync_resource.file = "./static/zel_resource.xml";
  root.fmt_act_seg_xml.format = "%s/local_actions.xml";
  root.vec_def_acc_type = {"现金", "银行卡"};
  DefEntity& d = root.default_entity;
  d.def_company.id = 1;
  std::snprintf(d.def_company.name, sizeof(d.def_company.name), "%s", "我的公司");
  d.def_user.id = 1;
  d.def_user.role = 1;
  d.def_user.data_profile = 1;
  d.def_user.entity_flag = FLAG_DEFAULT_ENTITY | FLAG_FORBID_UPDATE | FLAG_FORBID_DELETE;
  d.def_person.id = 1;
  d.def_role.id = 1;
  std::snprintf(d.def_role.name, sizeof(d.def_role.name), "%s", "管理员");
  d.def_role.entity_flag = FLAG_DEFAULT_ENTITY | FLAG_FORBID_DELETE;
  d.def_data_profile.id = 1;
  std::snprintf(d.def_data_profile.name, sizeof(d.def_data_profile.name), "%s", "全部权限");
  d.def_data_profile.b_is_admin = true;
  d.def_data_profile.entity_flag = FLAG_DEFAULT_ENTITY | FLAG_FORBID_DELETE;
  d.def_account_ac.id = 1;
  std::snprintf(d.def_account_ac.name, sizeof(d.def_account_ac.name), "%s", "现金账户");
  d.def_bill_book.id = 1;
  std::snprintf(d.def_bill_book.name, sizeof(d.def_bill_book.name), "%s", "日常账本");
  d.def_prj.id = 1;
  std::snprintf(d.def_prj.name, sizeof(d.def_prj.name), "%s", "日常项目");
  TB_BillType income;
  income.id = 1;
  income.type = 64;
  std::snprintf(income.name, sizeof(income.name), "%s", "工资");
  TB_BillType expense;
  expense.id = 2;
  expense.type = 65;
  std::snprintf(expense.name, sizeof(expense.name), "%s", "餐饮");
  d.vec_def_income = {income};
  d.vec_def_expense = {expense};
  return root;
}

// Writes "./static" with the start data and the version file.
inline bool WriteStaticFixture(const ZelInitRoot& root = FixtureInitRoot()) {
  CFileSysUtil().CreateDirectoryChain("./static");
  CTableDocument document(TablesRoot(), "test");
  ZelVersion version;
  version.project = "zel";
  version.ver_num = "1.0.0";
  return document.Save("./static/zel_init_root.xml", MdClassOf<ZelInitRoot>(), &root, kVexoXmlAttributeForm) &&
         document.Save(root.sta_version.file.c_str(), MdClassOf<ZelVersion>(), &version, kVexoXmlAttributeForm);
}

// What a process that starts a system under test sets first: the recording
// stand-ins, the test mask, and the views (the program log), which are read
// before any system registers them.
inline void PrepareSystemUnderTest() {
  UseRecordingHooks();
  SetNetScrambleMask(kTestScrambleMask);
  CMetaDataManager* manager = TablesRoot()->GetMetaDataManager();
  if (manager->FindPackage(md_package_accounting_dto.name) == nullptr) {
    manager->RegisterPackage(&md_package_accounting_dto);
  }
}

// A business-object test in a program folder of its own: its own
// single-instance lock folder, the recording stand-ins, the test mask.
class ZelSystemTestEnv : public BizFATestEnv {
 public:
  ZelSystemTestEnv() {
    // Both single-instance locks, the per-user and the machine-wide one.
    setenv("XDG_RUNTIME_DIR", dir().path().c_str(), 1);
    setenv("ZEL_INSTANCE_LOCK_DIR", dir().path().c_str(), 1);
    PrepareSystemUnderTest();
  }
  ~ZelSystemTestEnv() { SetZelSystemHooks(ZelSystemHooks()); }
  CHalcorRoot* root() const { return TablesRoot(); }
};

}  // namespace zel_test
