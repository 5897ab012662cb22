/*
 * Keeps a byte-for-byte copy of a damaged bill file and gathers the evidence needed to judge what
 * the damage cost. One check compares the bytes left after the last whole row with the bills at
 * hand, another compares the account totals with those bills, and a journal replay finds the
 * highest bill id ever named. The functions share no state: each works from the paths and bills
 * passed in. The copy has to be taken before the bill file is rewritten, because it is read from
 * the file itself.
 */
#include "biz_fa_src/user/login/zel_user_bill_file_damage.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <map>

#include "base/files/file_data.h"
#include "base/files/file_replace.h"
#include "base/files/file_sys_util.h"
#include "base/time/local_now.h"
#include "metadata/codecs/vexo_action_segment.h"
#include "platform/sys_calls.h"
#include "tables/pattern/table_change_callback.h"
#include "tables/pattern/table_document.h"

namespace {

// A copy's name: the file's own with ".damaged-" and the local date and time.
std::string CopyName(const std::string& path, int number) {
  const std::time_t now = base::LocalNow();
  // gmtime_r applies no time zone, so the value from LocalNow must already be shifted to local
  // time.
  std::tm local{};
  gmtime_r(&now, &local);
  char stamp[48];
  std::snprintf(stamp, sizeof(stamp), ".damaged-%04d%02d%02d-%02d%02d%02d", local.tm_year + 1900, local.tm_mon + 1,
                local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
  std::string name = path + stamp;
  // The first try has no suffix; the second within the same second ends in "-2".
  if (number > 1) name += "-" + std::to_string(number);
  return name;
}

// Any stat failure other than ENOENT counts as existing, so a name that cannot be checked is
// passed over.
bool Exists(const std::string& path) {
  struct stat info {};
  return platform::Sys().stat_path(path.c_str(), &info) == 0 || errno != ENOENT;
}

bool NamesBill(int32_t id, int32_t* highest) {
  *highest = std::max(*highest, id);
  return true;
}

// Replay callback; context is the int32_t maximum. Deleted ids count as well, so the result also
// covers bills that are gone.
bool NoteHighestBillId(int ins_code, const MdClassDef* type, void* record, void* context) {
  auto* highest = static_cast<int32_t*>(context);
  if (type == MdClassOf<TB_BillRecord>()) return NamesBill(static_cast<const TB_BillRecord*>(record)->id, highest);
  if (type != MdClassOf<DelEntity>() || ins_code != kTableChangeDelete) return false;
  const auto* deleted = static_cast<const DelEntity*>(record);
  if (deleted->et_type != kEntityBillRecord) return false;
  for (int32_t id : deleted->vec_id) NamesBill(id, highest);
  return true;
}

// A copy of `bytes` kept beside the file at `path` before, or "".
std::string EarlierCopyOf(const std::string& path, const std::vector<char>& bytes) {
  const size_t slash = path.find_last_of('/');
  const std::string folder = slash == std::string::npos ? std::string(".") : path.substr(0, slash);
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  std::vector<std::string> copies;
  CFileSysUtil().EnumFiles(folder.c_str(), (name + ".damaged-*").c_str(), copies, false, 0);
  std::vector<char> kept;
  for (const std::string& copy : copies) {
    struct stat info {};
    // Comparing sizes first avoids loading copies that cannot match.
    if (platform::Sys().stat_path(copy.c_str(), &info) != 0 || static_cast<size_t>(info.st_size) != bytes.size()) {
      continue;
    }
    if (base::LoadFileData(copy.c_str(), kept) && kept == bytes) return copy;
  }
  return "";
}

// Sums for one account; expense is held as a positive amount.
struct Totals {
  double income = 0;
  double expense = 0;
};

}  // namespace

// Returns "" when the file cannot be read, the write fails or all 99 names are taken, so a caller
// must check it before relying on a copy.
std::string KeepDamagedCopy(const std::string& path) {
  std::vector<char> bytes;
  if (!base::LoadFileData(path.c_str(), bytes)) return "";
  // The same damage met again (a login that could not rebuild the file, or
  // the damaged file put back) is not kept twice.
  std::string earlier = EarlierCopyOf(path, bytes);
  if (!earlier.empty()) return earlier;
  // A name of its own, never one a person or an earlier copy holds.
  for (int number = 1; number < 100; ++number) {
    const std::string copy = CopyName(path, number);
    if (Exists(copy)) continue;
    return base::ReplaceFileSafely(copy, bytes.data(), bytes.size()) ? copy : std::string();
  }
  return "";
}

// Needs bills in ascending id order for the binary search, and a tail no longer than one record
// for memcmp. With last_id 7 and a 50-byte tail, the first bill above 7 must begin with those 50
// bytes.
bool IsCutAppend(const tables::BillFileEnd& end, const std::vector<TB_BillRecord>& bills) {
  if (end.tail.empty()) return false;
  const auto above = std::partition_point(bills.begin(), bills.end(),
                                          [&end](const TB_BillRecord& bill) { return bill.id <= end.last_id; });
  return above != bills.end() && std::memcmp(&*above, end.tail.data(), end.tail.size()) == 0;
}

int32_t HighestBillIdIn(CHalcorRoot* root, const std::vector<std::string>& paths) {
  int32_t highest = 0;
  for (const std::string& path : paths) {
    CVexoActionSegment journal(root, path.c_str());
    journal.Replay(&NoteHighestBillId, &highest);  // an unreadable journal names nothing
  }
  return highest;
}

// True when at least one account's stored income or expense exceeds its bills' sum; totals that
// fall short are not reported, and an unreadable account file gives false. Bills of 30 and -20
// give income 30 and expense 20, so a stored income of 40 is true.
bool AccountTotalsCountMore(CHalcorRoot* root, const std::string& account_path,
                            const std::vector<TB_BillRecord>& bills) {
  rt_TB_AccountingAccount accounts;
  CTableDocument document(root, "CZELUser");
  if (!document.Load(account_path.c_str(), MdClassOf<rt_TB_AccountingAccount>(), &accounts)) return false;
  std::map<int32_t, Totals> sums;
  for (const TB_BillRecord& bill : bills) {
    Totals& totals = sums[bill.accounting_account];
    if (bill.money > 0) {
      totals.income += bill.money;
    } else {
      totals.expense -= bill.money;
    }
  }
  // Absorbs rounding in sums of doubles: 30.004 against 30 still agrees.
  constexpr double kHalfCent = 0.005;
  return std::any_of(accounts.vec_acc.begin(), accounts.vec_acc.end(), [&sums](const TB_AccountingAccount& account) {
    const auto found = sums.find(account.id);
    // An account without bills is held against zero, so an empty bill list exposes any total above
    // the tolerance.
    const Totals given = found != sums.end() ? found->second : Totals();
    return account.total_income - given.income > kHalfCent || account.total_expense - given.expense > kHalfCent;
  });
}
