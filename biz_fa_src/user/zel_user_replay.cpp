#include "biz_fa_src/user/zel_user_replay.h"

#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include "base/files/file_replace.h"
#include "base/files/file_sys_util.h"
#include "biz_fa_src/user/zel_user_replay_in_place.h"
#include "metadata/codecs/vexo_action_segment.h"
#include "platform/disk_calls.h"
#include "platform/disk_path.h"
#include "platform/sys_calls.h"
#include "tables/bill_record_file.h"
#include "tables/table_change_callback.h"

namespace {

bool ById(const TB_BillRecord& a, const TB_BillRecord& b) { return a.id < b.id; }

std::vector<TB_BillRecord>::iterator Find(std::vector<TB_BillRecord>* bills, int32_t id) {
  TB_BillRecord key{};
  key.id = id;
  auto at = std::lower_bound(bills->begin(), bills->end(), key, ById);
  return at != bills->end() && at->id == id ? at : bills->end();
}

void Add(std::vector<TB_BillRecord>* bills, const TB_BillRecord& bill) {
  auto at = std::lower_bound(bills->begin(), bills->end(), bill, ById);
  // A journal replayed a second time adds its bills again: the same id
  // replaces the bill instead of doubling it.
  if (at != bills->end() && at->id == bill.id) {
    *at = bill;
  } else {
    bills->insert(at, bill);
  }
}

bool IsDeleted(const TB_BillRecord& bill) { return (bill.entity_flag & FLAG_IS_DELETED) != 0; }

// Deleted bills are only flagged here and dropped in one pass before the
// file is written: erasing each from a million-row vector would move the
// whole tail once per deleted bill.
void Remove(std::vector<TB_BillRecord>* bills, const std::vector<int32_t>& ids) {
  for (int32_t id : ids) {
    auto at = Find(bills, id);
    if (at != bills->end()) at->entity_flag |= FLAG_IS_DELETED;
  }
}

bool ReadAll(const std::string& path, std::string* bytes) {
  std::ifstream in(platform::ToDiskPath(path), std::ios::binary);
  if (!in) return false;
  bytes->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

}  // namespace

bool ReplayBillRecordAction(int ins_code, const MdClassDef* type, void* record, void* context) {
  auto* replay = static_cast<BillReplayContext*>(context);
  auto* bills = replay->bills;
  if (type == MdClassOf<TB_BillRecord>()) {
    TB_BillRecord bill;
    std::memcpy(&bill, record, sizeof(bill));
    if (ins_code == kTableChangeAdd) {
      Add(bills, bill);
      replay->highest_added = std::max(replay->highest_added, bill.id);
      return true;
    }
    if (ins_code != kTableChangeModify) return false;
    auto at = Find(bills, bill.id);
    if (at != bills->end() && !IsDeleted(*at)) *at = bill;
    return true;
  }
  if (type == MdClassOf<DelEntity>()) {
    const auto* deleted = static_cast<const DelEntity*>(record);
    if (deleted->et_type != kEntityBillRecord || ins_code != kTableChangeDelete) return false;
    Remove(bills, deleted->vec_id);
    return true;
  }
  return false;
}

bool ReplayJournals(CHalcorRoot* root, const std::string& bill_path, const std::vector<std::string>& journals,
                    int32_t* lost_lines, int32_t* highest_added, std::string* unreadable) {
  int32_t highest = 0;
  if (highest_added == nullptr) highest_added = &highest;
  std::string unread;
  if (unreadable == nullptr) unreadable = &unread;
  std::vector<TB_BillRecord> bills;
  switch (ReplayJournalsInPlace(root, bill_path, journals, lost_lines, &bills, highest_added, unreadable)) {
    case InPlaceReplayResult::kDone: return true;
    case InPlaceReplayResult::kRebuilt:
    case InPlaceReplayResult::kWriteFailed: return tables::WriteBillFile(bill_path, bills);
    case InPlaceReplayResult::kReadFailed: return false;
    case InPlaceReplayResult::kNotApplied: break;
  }
  if (!ReadBillFile(bill_path, &bills)) {
    *unreadable = bill_path;
    return false;
  }
  BillReplayContext context{&bills, 0};
  for (const std::string& path : journals) {
    if (!ReplayPendingJournal(root, path, &ReplayBillRecordAction, &context, lost_lines)) {
      *unreadable = path;
      return false;
    }
  }
  *highest_added = std::max(*highest_added, context.highest_added);
  std::erase_if(bills, IsDeleted);
  return tables::WriteBillFile(bill_path, bills);
}

namespace {

// Copies the journal into `target` whole, checks the copy, then deletes
// the journal: for a history folder on another file system.
bool CopyThenDelete(const std::string& journal, const char* target) {
  std::string bytes;
  std::string copy;
  return ReadAll(journal, &bytes) && base::ReplaceFileSafely(target, bytes.data(), bytes.size()) &&
         ReadAll(target, &copy) && copy == bytes && platform::Sys().unlink(journal.c_str()) == 0;
}

// Syncs the folder `path`, so a rename into or out of it lasts.
bool SyncFolder(const std::string& path) {
  const platform::SysCalls& sys = platform::Sys();
  const int fd = sys.open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
  if (fd < 0) return false;
  const bool synced = sys.fsync(fd) == 0;
  return sys.close(fd) == 0 && synced;
}

std::string FolderOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

}  // namespace

// One rename where the history folder is on the journal's file system; a
// copy only across file systems.
std::string RetireJournal(const std::string& journal, const std::string& history_folder) {
  const size_t slash = journal.find_last_of('/');
  const std::string name = slash == std::string::npos ? journal : journal.substr(slash + 1);
  char target[512];
  const int length = std::snprintf(target, sizeof(target), "%s/%s", history_folder.c_str(), name.c_str());
  if (length < 0 || static_cast<size_t>(length) >= sizeof(target)) return "";
  if (!CFileSysUtil().CreateDirectoryChain(history_folder)) return "";
  if (platform::Sys().rename(journal.c_str(), target) == 0) {
    // Where the folders cannot be synced the journal is in the history all
    // the same; a crash may at worst bring it back, and replaying it again
    // gives the same bill file.
    SyncFolder(history_folder);
    SyncFolder(FolderOf(journal));
    return target;
  }
  if (errno != EXDEV) return "";
  return CopyThenDelete(journal, target) ? std::string(target) : std::string();
}

bool ReplayAndRetireJournals(CHalcorRoot* root, const std::string& bill_path, const std::vector<std::string>& journals,
                             const std::string& history_folder, int32_t* lost_lines, std::vector<std::string>* retired,
                             int32_t* highest_added, std::string* unreadable) {
  if (!ReplayJournals(root, bill_path, journals, lost_lines, highest_added, unreadable)) return false;
  if (history_folder.empty()) return true;
  // A journal retires only after every older one did: the next login must
  // replay every journal that stays, or none of them.
  for (const std::string& journal : journals) {
    const std::string copy = RetireJournal(journal, history_folder);
    if (copy.empty()) break;
    retired->push_back(copy);
  }
  return true;
}
