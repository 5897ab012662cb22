// CZELUser: the login and log-out chains, and what the change journal
// asks of the set.

#include <limits.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "base/files/file_sys_util.h"
#include "base/text/fixed_field.h"
#include "biz_fa_src/admin/login_password.h"
#include "biz_fa_src/admin/zel_admin.h"
#include "biz_fa_src/finace/zel_finace.h"
#include "biz_fa_src/net_user/zel_net_user.h"
#include "biz_fa_src/runtime/system_context.h"
#include "biz_fa_src/user/journal/change_journal.h"
#include "biz_fa_src/user/login/user_password_check.h"
#include "biz_fa_src/user/login/zel_user_unclean_end.h"
#include "biz_fa_src/user/object/user_error_log.h"
#include "biz_fa_src/user/object/zel_user_args.h"
#include "biz_fa_src/user/object/zel_user_ids.h"
#include "biz_fa_src/user/object/zel_user_impl.h"
#include "biz_fa_src/user/publish/zel_user_publish.h"
#include "biz_fa_src/user/records/zel_user_refusal_texts.h"
#include "host/api/halcor_root.h"
#include "platform/disk_calls.h"
#include "platform/message_box.h"
#include "platform/sys_calls.h"
#include "tables/config/data_set_file_name.h"
#include "tables/xml_table/table_document.h"

namespace {

const ZelInitRoot* InitRoot() { return g_sysContext != nullptr ? g_sysContext->init_root : nullptr; }

// What a table file that does not load stops, as its box says it.
constexpr char kLoginStopped[] = "登录没有完成";

// The mount point of the file system holding `folder` (the folder itself
// when it cannot be resolved): the disk a user must make room on.
std::string DiskOf(const std::string& folder) {
  std::string disk = platform::ResolvedPath(folder.c_str());
  if (disk.empty()) return folder;
  struct stat info {};
  if (platform::Sys().stat_path(disk.c_str(), &info) != 0) return disk;
  while (disk != "/") {
    const size_t slash = disk.find_last_of('/');
    const std::string parent = slash == 0 ? std::string("/") : disk.substr(0, slash);
    struct stat above {};
    if (platform::Sys().stat_path(parent.c_str(), &above) != 0 || above.st_dev != info.st_dev) break;
    disk = parent;
  }
  return disk;
}

// The first of the bill file and the journals whose place holds something
// that is no file (a FIFO, a folder); "" when none does.
std::string FirstThatIsNoFile(const std::string& bill_file, const std::vector<std::string>& journals) {
  auto no_file = [](const std::string& path) {
    struct stat info {};
    return platform::StatPath(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode);
  };
  if (no_file(bill_file)) return bill_file;
  for (const std::string& journal : journals) {
    if (no_file(journal)) return journal;
  }
  return "";
}

bool ByClassThenList(const BRMaxCnt& a, const BRMaxCnt& b) {
  const int by_class = std::strncmp(a.class_name, b.class_name, sizeof(a.class_name));
  return by_class != 0 ? by_class < 0 : std::strncmp(a.ui_name, b.ui_name, sizeof(a.ui_name)) < 0;
}

}  // namespace

std::string CZELUserImpl::SetFolder() const { return DataSetFolder(context_.set_root, context_.set_folder); }

JournalPlace CZELUserImpl::JournalPlaceNow() const {
  JournalPlace place;
  place.folder = SetFolder();
  const ZelInitRoot* init = InitRoot();
  if (init == nullptr) return place;
  place.name_format = init->fmt_act_file.format;
  place.history = DataSetFilePath(place.folder, DataSetFileType::kHistoryFolder);
  return place;
}

ActionCounter CZELUserImpl::SetActionCounter() {
  ActionCounter counter;
  counter.last = [this](int32_t* last) {
    const ZelFinaceCfg* cfg = finace_ != nullptr ? finace_->get_finace_cfg() : nullptr;
    if (cfg == nullptr) return false;
    *last = cfg->n_last_action_id;
    return true;
  };
  counter.take = [this](int32_t number) {
    // The set's counter then names this journal's number.
    finace_->get_finace_cfg()->n_last_action_id = number - 1;
    return finace_->increment_act_id();
  };
  counter.file = [this] { return std::string(paths_.GetFinaceCfgFile()); };
  return counter;
}

int32_t CZELUserImpl::biz_fa_start(BizFAArgs* /*args*/) { return 0; }

// The object is ending with its set: the current-user reference goes too.
int32_t CZELUserImpl::biz_fa_end(BizFAArgs* /*args*/) {
  if (g_curUser == this) {
    WithdrawDataTables();
    g_curUser = nullptr;
    Release();  // the finance-set object still holds its own reference
  }
  return 0;
}

int32_t CZELUserImpl::login_act(BizFAArgs* /*args*/) { return kUserLoginCheck; }

// Users are found by their login name, else by their name (registration
// keeps the two apart, and older sets were logged into by the name). The
// password hash stays salted with the found user's login name.
int32_t CZELUserImpl::login_check(BizFAArgs* args) {
  const auto* call = static_cast<UserLoginArgs*>(args);
  // A user file that does not load is no wrong account: the person is told
  // which file stops the login.
  if (!users_.Open(paths_.GetUserFile())) {
    TellTableNotLoaded(paths_.GetUserFile(), kLoginStopped, "login refused");
    return Conclude(kTableFileError);
  }
  std::vector<TB_User> all;
  users_.GetAll(all);
  const std::string typed = call->login_name;
  auto found = std::find_if(all.begin(), all.end(),
                            [&typed](const TB_User& user) { return typed == base::FieldText(user.login_name); });
  if (found == all.end()) {
    found = std::find_if(all.begin(), all.end(),
                         [&typed](const TB_User& user) { return typed == base::FieldText(user.name); });
  }
  const bool accepted =
      found != all.end() && (call->password_hash != nullptr
                                 ? CheckLoginPasswordHash(users_.FindById(found->id)->password, call->password_hash)
                                 : CheckUserPassword(&users_, context_.set_folder, found->id, call->password));
  if (!accepted) return ConcludeWithReason(kBizResultWrongAccount, WrongLoginText());
  // A second login on this object starts from a cleared configuration.
  ZelUserCfg* cfg = user_cfg_.Record<ZelUserCfg>();
  *cfg = ZelUserCfg();
  user_cfg_.SetPath("");
  const std::string cfg_path = paths_.GetUserCfgFile(found->id);
  if (CFileSysUtil::FileExists(cfg_path) && user_cfg_.LoadKeepingDamaged(cfg_path.c_str())) {
    std::sort(cfg->vec_max_cnt.begin(), cfg->vec_max_cnt.end(), ByClassThenList);
  }
  const int32_t now = static_cast<int32_t>(std::time(nullptr));
  if (cfg->t_first_try_login == 0) cfg->t_first_try_login = now;
  cfg->t_last_try_login = now;
  cfg->login_times += 1;
  cur_user_ = *users_.FindById(found->id);
  return Conclude(kBizResultOk);
}

// A run that did not log out left its marker: its account totals may be
// behind its bills, which a recount from the bills puts right only where
// the run had found them in agreement (zel_user_unclean_end.h). That word
// stays until this login has made the recount; a run that left none gets
// this run's marker before anything of the set changes. Its leftover
// temporary files go, those of a journal copied into the history folder
// included.
int32_t CZELUserImpl::has_data_action(BizFAArgs* /*args*/) {
  const std::string folder = SetFolder();
  TakeUncleanEndMarker(folder);
  login_sums_.Clear();
  login_sums_ready_ = false;
  account_totals_differ_ = false;
  brought_back_.clear();
  replayed_sums_.clear();
  const std::vector<std::string> kept = SetFileNames(&paths_, InitRoot());
  const JournalPlace place = journal_.Place();
  RemoveLeftoverTempFiles(folder, kept, place.name_format);
  if (!place.history.empty()) RemoveLeftoverTempFiles(place.history, kept, place.name_format);
  bills_file_current_ = true;
  bill_file_damaged_ = false;
  bill_file_incomplete_ = false;
  unwritten_bills_.clear();
  journals_kept_for_bill_file_.clear();
  pending_journals_ = journal_.Pending();
  replay_plan_ = ReplayPlan();
  // What is no file in the place of the bill file or of a journal is never
  // read: the login stops with the damaged file's box, and every file of
  // the set stays as it is.
  const std::string no_file = FirstThatIsNoFile(paths_.GetBillRecordFile(), pending_journals_);
  if (!no_file.empty()) {
    TellTableNotLoaded(no_file, kLoginStopped, "login refused");
    bills_file_current_ = false;
    pending_journals_.clear();
    return kUserAnswerNo;
  }
  journal_.LoadMemory(paths_.GetBillRecordFile());
  bill_file_as_left_ = bill_memory_.Describes() || !pending_journals_.empty();
  SortOutPendingJournals();
  // A damaged bill file is judged and told by the replay, journals or none.
  if (!pending_journals_.empty() || BillFileNeedsReplay()) return kUserAnswerYes;
  journal_.NoteBillFile();
  journal_.KeepCounterAtRecord();
  return kUserAnswerNo;
}

// A marker that says "settled" stays until the recount is made (or a
// damaged bill file, whose box tells the person, makes it the person's to
// accept instead); any other run's marker stays as it is.
void CZELUserImpl::TakeUncleanEndMarker(const std::string& folder) {
  UncleanEnd left = ReadUncleanEndMarker(folder);
  recount_totals_ = left == UncleanEnd::kTotalsSettled;
  if (recount_totals_ && BillFileEndsInsideARow()) {
    recount_totals_ = false;
    left = UncleanEnd::kNone;
  }
  if (left == UncleanEnd::kNone && !WriteUncleanEndMarker(folder)) {
    LogUserError(root_, "run marker not written: %s", folder.c_str());
  }
}

// The bill file is rebuilt first; only once it is in place are the
// journals moved to the history folder, so a crash in between replays
// them again, which gives the same file.
int32_t CZELUserImpl::execute_pending_act(BizFAArgs* /*args*/) {
  const std::string bill_file = paths_.GetBillRecordFile();
  const std::string history = journal_.Place().history;
  const MissingBillsCheck missing_bills = [this](const std::vector<TB_BillRecord>& bills) {
    return AccountsCountMoreBills(bills);
  };
  // The replay walks every bill: the account totals are summed on the way.
  const ReplayedBillsVisit sum_bills = [this](const TB_BillRecord* bills, size_t count) {
    login_sums_.AddBills(bills, count);
  };
  CChangeJournal::Replayed replayed = journal_.ReplayAndRetire(bill_file, replay_plan_, missing_bills, sum_bills);
  login_sums_ready_ = replayed.rebuilt;
  lost_journal_lines_ = replayed.lost_lines;
  if (replayed.rebuilt) {
    brought_back_ = std::move(replay_plan_.brought_back);
    replayed_sums_ = std::move(replay_plan_.journal_sums);
  }
  const std::vector<std::string>& retired = replayed.retired;
  BillFileFinding& finding = replayed.finding;
  if (!replayed.rebuilt) {
    bills_file_current_ = false;
    if (finding.unreadable.empty()) {
      LogUserError(root_, "bill file not rebuilt, journals kept: %s", bill_file.c_str());
    } else {
      LogUserError(root_, "file not read, bill file not rebuilt, journals kept: %s", finding.unreadable.c_str());
    }
    TellBillFileNotRebuilt(finding.unreadable);
  } else {
    // The file now holds what earlier logins of this process changed.
    bill_records_.ForgetKeptChanges();
    // A damaged bill file keeps its journals on purpose (its own box says so).
    if (finding.fault == BillFileFault::kNone && retired.size() != pending_journals_.size()) {
      LogUserError(root_, "journals not moved to history: %s", history.c_str());
      if (!history.empty()) TellJournalsNotRetired(pending_journals_.size() - retired.size(), history);
    }
  }
  for (const std::string& copy : retired) {
    if (finace_ != nullptr) finace_->add_history_act_seg(copy.c_str());
  }
  if (lost_journal_lines_ > 0) {
    LogUserError(root_, "journal lines lost in replay: %d", lost_journal_lines_);
  }
  if (bills_file_current_) TakeBillFileFinding(&finding);
  if (bill_file_damaged_) journals_kept_for_bill_file_ = pending_journals_;
  journal_.KeepCounterAtRecord();
  pending_journals_.clear();
  replay_plan_ = ReplayPlan();
  return kUserLoadBaseData;
}

// Only a failed write may mean a full disk; a file that could not be read
// is named instead.
void CZELUserImpl::TellBillFileNotRebuilt(const std::string& unreadable) {
  const FinaceFile* set = finace_ != nullptr ? finace_->get_cur_finace() : nullptr;
  const std::string name = set != nullptr ? base::FieldText(set->name) : context_.set_folder;
  char text[2048];
  if (unreadable.empty()) {
    std::snprintf(text, sizeof(text),
                  "账套“%s”的账单无法写入磁盘 %s（磁盘可能已满），登录没有完成。"
                  "所有记录都原样保留着，请腾出磁盘空间后重新登录。",
                  name.c_str(), DiskOf(SetFolder()).c_str());
  } else {
    std::snprintf(text, sizeof(text),
                  "账套“%s”的文件 %s 无法读取，登录没有完成。"
                  "所有记录都原样保留着，请检查这个文件后重新登录。",
                  name.c_str(), unreadable.c_str());
  }
  platform::ShowMessageBox(text, nullptr, platform::MB_OK | platform::MB_ICONERROR);
}

int32_t CZELUserImpl::load_base_data(BizFAArgs* /*args*/) {
  // A book whose journals were not replayed is never shown: the login
  // fails and every journal stays for the next one.
  if (!bills_file_current_) return Conclude(kTableFileError);
  shown_bills_.Clear();  // the names and colours are read again
  const std::string unloaded = OpenLoginTables();
  if (!unloaded.empty()) {
    TellTableNotLoaded(unloaded, kLoginStopped, "login refused");
    return Conclude(kTableFileError);
  }
  // Templates and rules may be missing or damaged: the login goes on
  // without them, and a damaged file stays as it is for the user to repair.
  OpenTemplates();
  OpenRules(true);
  return Conclude(kBizResultOk);
}

// The kinds whose view right the user's data profile lacks are hidden.
// Then the account totals are held against the bills, which hold every
// journalled change once the replay rebuilt them
// (zel_user_totals_check.cpp).
int32_t CZELUserImpl::filter_base_data(BizFAArgs* /*args*/) {
  HideKindsWithoutViewRight();
  CheckAccountTotals();
  return Conclude(kBizResultOk);
}

int32_t CZELUserImpl::is_admin(BizFAArgs* /*args*/) {
  const TB_DataProfile* profile = profiles_.FindById(cur_user_.data_profile);
  return profile != nullptr && profile->b_is_admin ? kUserAnswerYes : kUserAnswerNo;
}

int32_t CZELUserImpl::is_net_user(BizFAArgs* /*args*/) {
  const TB_DataProfile* profile = profiles_.FindById(cur_user_.data_profile);
  return profile != nullptr && profile->b_is_net_user ? kUserAnswerYes : kUserAnswerNo;
}

int32_t CZELUserImpl::start_admin(BizFAArgs* /*args*/) {
  admin_.Assign(new CZELAdmin(root_, context_.books, this, cur_user_.id, &JournalDataChange));
  admin_->Start();
  return kUserIsNetUser;
}

// Without its route file a network user logs in like a local one, with
// no network-user object.
int32_t CZELUserImpl::start_net_user(BizFAArgs* /*args*/) {
  const ZelInitRoot* init = InitRoot();
  Vec_ZelUrlCall routes;
  CTableDocument document(root_, "CZELUser");
  if (init == nullptr || !document.Load(init->sta_net_url.file.c_str(), MdClassOf<Vec_ZelUrlCall>(), &routes)) {
    return kUserUuLogin;
  }
  auto* net_user = new CZELNetUser(root_, routes, this, SetFolder());
  net_user_.Assign(net_user);
  net_user->Start();
  net_user->StartReportUpload(init->sys_program_log.file);
  return kUserUuLogin;
}

int32_t CZELUserImpl::uu_login(BizFAArgs* /*args*/) {
  ZelUserCfg* cfg = user_cfg_.Record<ZelUserCfg>();
  const int32_t now = static_cast<int32_t>(std::time(nullptr));
  if (cfg->t_first_login_in == 0) cfg->t_first_login_in = now;
  cfg->t_last_login_in = now;
  cfg->login_ok_times += 1;
  PublishLogin(cur_user_.name);
  if (lost_journal_lines_ > 0) {
    char text[160];
    // A hole in a journal may have swallowed whole changes no reading can
    // count: the number is the least that was lost.
    std::snprintf(text, sizeof(text), "上次记录的变更中至少有 %d 条无法读取，已经丢失。", lost_journal_lines_);
    platform::ShowMessageBox(text, nullptr, platform::MB_OK | platform::MB_ICONWARNING);
  }
  return kUserUuCompany;
}

// The chain has no result step: logging out always succeeds.
int32_t CZELUserImpl::log_out_act(BizFAArgs* /*args*/) {
  SetLastResult(kBizResultOk);
  return kUserUuLogout;
}

// The run ends cleanly once the account file holds every booked bill; a
// recount still owed keeps the marker for the next login.
int32_t CZELUserImpl::uu_logout(BizFAArgs* /*args*/) {
  user_cfg_.Record<ZelUserCfg>()->t_last_login_out = static_cast<int32_t>(std::time(nullptr));
  PublishLogout();
  if (accounts_.WaitForSaves() && !recount_totals_) RemoveUncleanEndMarker(SetFolder());
  return kUserSaveUserCfg;
}

int32_t CZELUserImpl::save_user_cfg(BizFAArgs* /*args*/) {
  user_cfg_.SetPath(paths_.GetUserCfgFile(cur_user_.id));
  // Logging out goes on: an unsaved configuration keeps the one on disk.
  (void)user_cfg_.Save(kVexoXmlAttributeForm);
  return kUserCleanBaseData;
}

int32_t CZELUserImpl::clean_base_data(BizFAArgs* /*args*/) {
  shown_bills_.Clear();
  if (admin_) admin_->Stop();
  admin_.Release();
  if (net_user_) net_user_->Stop();
  net_user_.Release();
  journal_.Close();
  cur_user_ = TB_User();
  open_book_ = TB_BillBook();
  return 0;
}
