// Creating a finance set: its folder, its default data and its first user.

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "base/files/dir_tree.h"
#include "base/files/file_path.h"
#include "base/files/file_sys_util.h"
#include "base/files/folder_sync.h"
#include "base/text/fixed_field.h"
#include "base/time/local_now.h"
#include "biz_fa_src/admin/login_password.h"
#include "biz_fa_src/finace/finace_set_files.h"
#include "biz_fa_src/finace/zel_finace.h"
#include "biz_fa_src/finace/zel_finace_ids.h"
#include "biz_fa_src/runtime/biz_local_now.h"
#include "biz_fa_src/runtime/system_context.h"
#include "biz_fa_src/runtime/zel_system_hooks.h"
#include "md/accounting_db_def.h"
#include "md/accounting_dto.h"
#include "platform/disk_calls.h"
#include "platform/sys_calls.h"
#include "tables/bill_file/bill_file_record.h"
#include "tables/config/data_set_file_name.h"
#include "tables/config/finace_book_name.h"
#include "tables/xml_table/table_document.h"
#include "tables/xml_table/table_result.h"

namespace {

struct TextArgs : BizFAArgs {
  const char* text = nullptr;
};

const ZelInitRoot& StartData() {
  static const ZelInitRoot empty;
  return g_sysContext != nullptr && g_sysContext->init_root != nullptr ? *g_sysContext->init_root : empty;
}

// Writes one table file: its root record {total, records}.
template <class Root>
bool WriteRoot(CTableDocument* document, const char* path, const Root& root) {
  return document->Save(path, MdClassOf<Root>(), &root, kVexoXmlAttributeForm);
}

// The user's settings of a new set: the default bill book open and the
// form's last bill made of the default entities. The set's person is named
// after its first user, so the form names that person.
ZelUserCfg NewUserCfg(const DefEntity& defaults, const std::string& user_name) {
  ZelUserCfg cfg;
  base::CopyToField(cfg.bill_book_last_open, defaults.def_bill_book.name);
  cfg.b_br_show_color = true;
  const int32_t now = BizUtcNow();
  BillRecord& last = cfg.last_br;
  base::CopyToField(last.person, user_name);
  base::CopyToField(last.accounting_account, defaults.def_account_ac.name);
  base::CopyToField(last.project, defaults.def_prj.name);
  if (!defaults.vec_def_expense.empty()) base::CopyToField(last.bill_type, defaults.vec_def_expense.front().name);
  last.color = -1;
  last.t_time = now;
  base::CopyToField(last.creator, user_name);
  base::CopyToField(last.modifier, user_name);
  last.type = 65;
  last.t_create = now;
  last.t_last_modify = now;
  return cfg;
}

// The start data's records are stored as made at `now`, the set's creation.
template <class Record>
Record MadeAt(Record record, int32_t now) {
  record.t_create = record.t_last_modify = now;
  return record;
}

template <class Record>
std::vector<Record> MadeAt(std::vector<Record> records, int32_t now) {
  for (Record& record : records) record = MadeAt(record, now);
  return records;
}

}  // namespace

// The new set is made whole in a folder of its own beside the sets
// (MakeNewSetFolder) and takes its name only once complete
// (create_def_finace_data): a creation cut short never leaves a half set
// under the name, and what it left goes at the next creation.
int32_t CZELFinace::create_finace_act(BizFAArgs* args) {
  const char* set = static_cast<TextArgs*>(args)->text;
  paths_.Set(books_->GetRoot(), set);
  if (*set == '\0' || new_login_.empty() || new_user_name_.empty() || !IsSafeFinaceBookName(set) ||
      !FitsItsFields(set)) {
    args->result = kTableBadParam;
    return kOperFail;
  }
  // A set that lost its list entry or its marker is still a set: nothing of
  // it is written over.
  if (books_->Find(set) != nullptr || books_->HasMarker(set) || HoldsFinaceSetFiles(&paths_)) {
    args->result = kTableNameTaken;
    return kOperFail;
  }
  const std::string dir = DataSetFolder(books_->GetRoot(), set);
  // Anything else of that name (a person's folder, a file) is not a set:
  // no set is made in it or beside it.
  struct stat info {};
  if (platform::LstatPath(dir.c_str(), &info) == 0) {
    TellNameTakenByNoSet(dir);
    args->result = kTableNameTaken;
    return kOperFail;
  }
  ForgetPreviousSet();
  RemoveHalfMadeSets(books_->GetRoot());
  making_ = MakeNewSetFolder(books_->GetRoot(), set);
  if (making_.empty()) {
    args->result = kTableFileError;
    return kOperFail;
  }
  base::CopyToField(current_.name, set);
  base::CopyToField(current_.dir, dir);
  paths_.Set(books_->GetRoot(), making_.c_str());
  args->result = kBizResultOk;
  return kOperOk;
}

void CZELFinace::TellNameTakenByNoSet(const std::string& dir) {
  extend_err_ = "“" + dir + "”已经存在，但它不是账套，账务没有创建。请换一个账务名称，或先把它移走。";
}

// The set's name goes into the finance-set list, the login name and the
// user's own name into the user table (the name also names the person).
// A text longer than its field would be kept cut, and never found again as
// typed.
bool CZELFinace::FitsItsFields(const char* set) const {
  return std::strlen(set) < sizeof(FinaceFile::name) && new_login_.size() < sizeof(TB_User::login_name) &&
         new_user_name_.size() < sizeof(TB_User::name) && new_user_name_.size() < sizeof(TB_AccPerson::name);
}

int32_t CZELFinace::create_def_finace_data(BizFAArgs* args) {
  const std::string made = DataSetFolder(books_->GetRoot(), making_);
  const int32_t code = WriteDefaultData() != 0 ? kTableFileError : TakeTheSetsName(made);
  if (code != kBizResultOk) {
    (void)base::DeleteDirTree(made.c_str(), 1);
    making_.clear();
    current_ = FinaceFile();
    args->result = code;
    return kOperFail;
  }
  making_.clear();
  SetCurrent(*books_->GetCurrent());
  paths_.Set(books_->GetRoot(), current_.name);
  // Later changes of the new set's configuration (account types, the action
  // counter) are saved into the file just written, as for an opened set.
  finace_cfg_.SetPath(paths_.GetFinaceCfgFile());
  open_ = true;
  return kOperOk;
}

// The set's files are all in `made`; its marker goes in last, the folder is
// synced and renamed to the set's name, which nothing may hold by then,
// the creation's mark is removed and the set is listed.
int32_t CZELFinace::TakeTheSetsName(const std::string& made) {
  const std::string dir = current_.dir;
  if (!CFilePath(DataSetFilePath(made, DataSetFileType::kSetMarker)).CreateEmpty() || !base::SyncFolder(made)) {
    return kTableFileError;
  }
  if (platform::Sys().rename_new(made.c_str(), dir.c_str()) != 0) {
    // Something took the name meanwhile: it stays as it is.
    return errno == EEXIST ? kTableNameTaken : kTableFileError;
  }
  // Unsynced, a crash may take the name back: the set is made again then.
  (void)base::SyncFolder(books_->GetRoot());
  // A mark left by a kill just here lies in a whole set, which nothing
  // removes: it only tells a folder of the creation's name shape.
  (void)platform::Sys().unlink(DataSetFilePath(dir, DataSetFileType::kMakingMark).c_str());
  return books_->ListBook(current_.name) == kTableOk && books_->GetCurrent() != nullptr ? kBizResultOk
                                                                                        : kTableFileError;
}

int32_t CZELFinace::WriteDefaultData() {
  const DefEntity& defaults = StartData().default_entity;
  const int32_t now = base::LocalNow();
  CTableDocument document(root_, "CZelFinace");
  rt_TB_Company company;
  company.vec_company.push_back(defaults.def_company);
  company.total = 1;
  rt_TB_User users;
  TB_User user = MadeAt(defaults.def_user, now);
  base::CopyToField(user.login_name, new_login_);
  // The password is kept only as its salted one-way hash.
  const std::string hash = HashLoginPassword(current_.name, new_login_, new_password_);
  if (hash.empty()) return 15;
  base::CopyToField(user.password, hash);
  base::CopyToField(user.name, new_user_name_);
  users.vec_user.push_back(user);
  users.total = 1;
  rt_TB_AccPerson persons;
  TB_AccPerson person = MadeAt(defaults.def_person, now);
  base::CopyToField(person.name, new_user_name_);
  persons.vec_person.push_back(person);
  persons.total = 1;
  rt_TB_Role roles;
  roles.vec_role.push_back(MadeAt(defaults.def_role, now));
  roles.total = 1;
  rt_TB_DataProfile profiles;
  profiles.vec_data_profile.push_back(MadeAt(defaults.def_data_profile, now));
  profiles.total = 1;
  rt_TB_AccountingAccount accounts;
  accounts.vec_acc.push_back(MadeAt(defaults.def_account_ac, now));
  accounts.total = 1;
  rt_TB_AccTransfer transfers;
  rt_TB_BillType bill_types;
  bill_types.vec_income = MadeAt(defaults.vec_def_income, now);
  bill_types.vec_expense = MadeAt(defaults.vec_def_expense, now);
  bill_types.total = static_cast<int32_t>(bill_types.vec_income.size() + bill_types.vec_expense.size());
  rt_TB_BillBook books;
  books.vec_bill_book.push_back(MadeAt(defaults.def_bill_book, now));
  books.total = 1;
  // The default book starts with the default project, as every new book
  // starts with one: without it no bill of the new set could be recorded.
  rt_TB_Project projects;
  TB_Project project = MadeAt(defaults.def_prj, now);
  project.bill_book = defaults.def_bill_book.id;
  projects.vec_project.push_back(project);
  projects.total = 1;
  ZelFinaceCfg* cfg = finace_cfg_.Record<ZelFinaceCfg>();
  cfg->vec_acc_type = StartData().vec_def_acc_type;
  const ZelUserCfg user_cfg = NewUserCfg(defaults, new_user_name_);
  const bool written = WriteNewFile(&document, paths_.GetCompanyFile(), company) &&
                       WriteNewFile(&document, paths_.GetUserFile(), users) &&
                       WriteNewFile(&document, paths_.GetAccPersonFile(), persons) &&
                       WriteNewFile(&document, paths_.GetRoleFile(), roles) &&
                       WriteNewFile(&document, paths_.GetDataProfileFile(), profiles) &&
                       WriteNewFile(&document, paths_.GetAccountingAccountFile(), accounts) &&
                       WriteNewFile(&document, paths_.GetAccTransferFile(), transfers) &&
                       WriteNewFile(&document, paths_.GetBillTypeFile(), bill_types) &&
                       WriteNewFile(&document, paths_.GetBillBookFile(), books) &&
                       WriteNewFile(&document, paths_.GetProjectFile(), projects) &&
                       CreateEmptyFile(paths_.GetBillRecordFile()) &&
                       tables::WriteNewSetBillFileRecord(paths_.GetBillRecordFile()) &&
                       WriteNewFile(&document, paths_.GetFinaceCfgFile(), *cfg) &&
                       WriteNewFile(&document, paths_.GetUserCfgFile(defaults.def_user.id), user_cfg);
  return written ? 0 : 15;
}

template <class Root>
bool CZELFinace::WriteNewFile(CTableDocument* document, const char* path, const Root& root) {
  return WriteRoot(document, path, root);
}

bool CZELFinace::CreateEmptyFile(const char* path) { return CFilePath(path).CreateEmpty(); }

void CZELFinace::ForgetPreviousSet() {
  *finace_cfg_.Record<ZelFinaceCfg>() = ZelFinaceCfg();
  finace_cfg_.SetPath("");
  *local_actions_.Record<ZelLocalActions>() = ZelLocalActions();
  local_actions_.SetPath("");
}

int32_t CZELFinace::create_zel_user(BizFAArgs* /*args*/) {
  const ZelSystemHooks& hooks = GetZelSystemHooks();
  // Until the user object is built in, a set opens without one.
  if (hooks.make_user != nullptr) {
    user_.Assign(hooks.make_user(this));
    if (user_) user_->Start();
  }
  return 0;
}
