// CZELUser: a bill file that does not hold what the set says it held, found
// at a login whether or not journals wait. One with bytes after its last
// whole row is kept beside itself and rebuilt from its whole rows and the
// journals, which stay until the next login. An empty or missing one beside
// account totals that count bills stays as it is and so do the journals:
// the login shows their bills from memory, and the first login after the
// file is restored replays them into it. Either way the box names the two
// ways on: restore the file from a backup, or accept the bills that are left
// by recounting the account totals (fix_acc_balance), which the journals
// kept for the file do not hold up.

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "biz_fa_src/user/journal/change_journal.h"
#include "biz_fa_src/user/journal/zel_user_bill_file_damage.h"
#include "biz_fa_src/user/journal/zel_user_journal_name.h"
#include "biz_fa_src/user/object/user_error_log.h"
#include "biz_fa_src/user/object/zel_user_impl.h"
#include "host/api/halcor_root.h"
#include "platform/message_box.h"
#include "tables/bill_file/bill_record_file.h"

namespace {

void ShowWarning(const char* text) {
  platform::ShowMessageBox(text, nullptr, platform::MB_OK | platform::MB_ICONWARNING);
}

}  // namespace

// Totals short of exactly what some of the journals replayed change never
// took those journals (the person brought them back): the bills lack
// nothing for that.
bool CZELUserImpl::AccountsCountMoreBills(const std::vector<TB_BillRecord>& bills) {
  return AccountTotalsCountMore(root_, paths_.GetAccountingAccountFile(), bills, replay_plan_.journal_sums);
}

void CZELUserImpl::TakeBillFileFinding(BillFileFinding* finding) {
  bill_file_damaged_ = finding->fault != BillFileFault::kNone;
  switch (finding->fault) {
    case BillFileFault::kNone: return;
    case BillFileFault::kPartRow: TellBillFileCutShort(*finding); return;
    case BillFileFault::kEmpty:
    case BillFileFault::kMissing: KeepBillFileIncomplete(finding); return;
  }
}

// Bytes after the last whole row, or no bytes beside totals that count
// bills. A file that cannot be read is left to the tables' load.
bool CZELUserImpl::BillFileNeedsReplay() {
  tables::BillFileEnd end;
  if (!tables::ReadBillFileEnd(paths_.GetBillRecordFile(), &end)) return false;
  if (!end.tail.empty()) return true;
  return end.size == 0 && AccountsCountMoreBills({});
}

// A bill file put back alone lacks what the journals retired since its
// backup gave it: they go back with it, every one of them, and the
// judgement of the next login takes only what the file lacks.
std::string CZELUserImpl::RestoreFromBackupAdvice() const {
  const std::string history = journal_.Place().history;
  std::vector<std::string> retired;
  if (!history.empty()) ListJournalFiles(history, &retired);
  if (retired.empty()) return "用保存的副本（备份）恢复该文件，";
  std::vector<std::string> names;
  for (const std::string& path : retired) names.push_back(SetFileNameOf(path));
  std::sort(names.begin(), names.end());
  // Each by name, up to a screenful; beyond, the first and the last.
  constexpr size_t kListed = 12;
  std::string listed;
  for (size_t at = 0; at < names.size(); ++at) {
    if (names.size() > kListed && at >= kListed - 2 && at + 1 < names.size()) {
      if (at == kListed - 2) listed += "……\n";
      continue;
    }
    listed += "“" + names[at] + "”\n";
  }
  char count[32];
  std::snprintf(count, sizeof(count), "%zu", names.size());
  return "用保存的副本（备份）恢复该文件，再把历史文件夹“" + history + "”中的全部 " + count +
         " 个变更日志复制回账套文件夹（账单文件中已有的变更会略过，不会重复记入）：\n" + listed;
}

bool CZELUserImpl::BillFileEndsInsideARow() {
  tables::BillFileEnd end;
  return tables::ReadBillFileEnd(paths_.GetBillRecordFile(), &end) && !end.tail.empty();
}

void CZELUserImpl::TellBillFileCutShort(const BillFileFinding& finding) {
  const std::string path = paths_.GetBillRecordFile();
  LogUserError(root_, "bill file ends inside a row, rebuilt from its whole rows, kept as %s: %s",
               finding.kept_copy.c_str(), path.c_str());
  char rebuilt[384];
  if (pending_journals_.empty()) {
    std::snprintf(rebuilt, sizeof(rebuilt), "账单文件已按其中完整的 %zu 条账单重建", finding.whole_rows);
  } else {
    std::snprintf(rebuilt, sizeof(rebuilt),
                  "账单文件已按其中完整的 %zu 条账单重建，并补入尚未存入的变更中的 %zu 条账单", finding.whole_rows,
                  finding.journal_bills);
  }
  char text[4096];
  std::snprintf(text, sizeof(text),
                "账单文件“%s”已损坏：最后 %zu 个字节不是一条完整的账单（文件被截断，或末尾多了别的数据）。"
                "原文件已原样保存为“%s”。%s，本次登录显示的就是这些账单；账户资金没有改动。\n\n"
                "如要从备份中恢复该文件，请在下次登录之前%s%s会在下次登录时补入恢复的文件。\n\n"
                "如要接受剩下的这些账单，请在账户管理中点击“有误?  重算资金!”，按它们重算账户资金；"
                "本次登录有了更改之后，要到下次登录才能重算。",
                path.c_str(), finding.tail_bytes, finding.kept_copy.c_str(), rebuilt, RestoreFromBackupAdvice().c_str(),
                pending_journals_.empty() ? "本次登录的更改" : "这些变更保留到下次登录，连同本次登录的更改都");
  ShowWarning(text);
}

// The bills of the journals are shown from memory and checked as this
// login's own when a master record is deleted; the journals stay for the
// restored file, and new bills take ids above every bill a journal of the
// set ever named, so that none takes the id of a bill of that file.
void CZELUserImpl::KeepBillFileIncomplete(BillFileFinding* finding) {
  const std::string path = paths_.GetBillRecordFile();
  const bool missing = finding->fault == BillFileFault::kMissing;
  bill_file_incomplete_ = true;
  // A missing file had no bytes to keep; an empty one lets the books open.
  if (missing && !tables::WriteBillFile(path, {})) LogUserError(root_, "empty bill file not made: %s", path.c_str());
  bill_memory_.RaiseIdFloor(journal_.HighestBillIdNamed());
  unwritten_bills_ = std::move(finding->unwritten);
  bill_records_.KeepUnwrittenBills(path, unwritten_bills_);
  LogUserError(root_, "bill file %s while the account totals count bills, journals kept: %s",
               missing ? "missing" : "empty", path.c_str());
  char text[4096];
  std::snprintf(text, sizeof(text),
                "账单文件“%s”%s，但账户的收支合计表明账套中还有账单，该文件可能被清空或删除了。"
                "本次登录只显示尚未存入该文件的变更中的 %zu 条账单，这些变更全部保留，不会移入历史目录；"
                "账户资金没有改动。\n\n"
                "如要从备份中恢复该文件，请%s然后重新登录，这些账单会补入恢复的文件。\n\n"
                "如要接受现有的这 %zu 条账单，请在账户管理中点击“有误?  重算资金!”，按它们重算账户资金，"
                "它们会在下次登录时存入该文件；本次登录有了更改之后，要到下次登录才能重算。",
                path.c_str(), missing ? "不存在" : "是空的", unwritten_bills_.size(), RestoreFromBackupAdvice().c_str(),
                unwritten_bills_.size());
  ShowWarning(text);
}
