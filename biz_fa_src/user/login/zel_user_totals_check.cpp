// CZELUser: every login holds the stored account totals against what the
// bills and transfers give them (what 有误?  重算资金! would store). While they
// differ, the login says so in a box and in the error log, whatever made
// them differ (a bill file rebuilt from what was left of it, a journal that
// held nothing, a run killed before it could say so): a difference may be
// bills that are gone, and only the person may accept that. Totals that
// lack only changes they never took are brought in silently: those of the
// journals the person brought back, or of every journal this login
// replayed where the totals are the bill file's before it.

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "base/files/file_sys_util.h"
#include "base/text/fixed_field.h"
#include "biz_fa_src/user/login/zel_user_unclean_end.h"
#include "biz_fa_src/user/object/user_error_log.h"
#include "biz_fa_src/user/object/zel_user_impl.h"
#include "host/api/halcor_root.h"
#include "platform/message_box.h"
#include "tables/config/data_set_file_name.h"

namespace {

// The accounts the box names; the rest it counts.
constexpr size_t kAccountsNamed = 3;

// "收入合计 1200.00，按账单应为 1000.00" for each total of `account` that
// its bills and transfers `sums` do not give, joined by "；".
std::string DifferingTotals(const TB_AccountingAccount& account, const AccountSums& sums) {
  const struct {
    const char* name;
    const char* source;
    double stored;
    double counted;
  } totals[] = {{"收入", "账单", account.total_income, sums.income},
                {"支出", "账单", account.total_expense, sums.expense},
                {"转入", "转账记录", account.transfer_in, sums.transfer_in},
                {"转出", "转账记录", account.transfer_out, sums.transfer_out}};
  std::string text;
  for (const auto& total : totals) {
    if (!TotalDiffers(total.stored, total.counted)) continue;
    char part[160];
    std::snprintf(part, sizeof(part), "%s%s合计 %.2f，按%s应为 %.2f", text.empty() ? "" : "；", total.name,
                  total.stored, total.source, total.counted);
    text += part;
  }
  return text;
}

// The newest copy a damaged bill file was kept as, beside it; "" for none.
std::string NewestDamagedCopy(const std::string& folder) {
  const std::string pattern = DataSetFileName(DataSetFileType::kBillRecord) + ".damaged-*";
  std::vector<std::string> copies;
  CFileSysUtil().EnumFiles(folder.c_str(), pattern.c_str(), copies, false, 0);
  // Named after the date and time they were made: the last name is the newest.
  return copies.empty() ? std::string() : copies.back();
}

}  // namespace

// The sums come from the replay's walk over the bills when it ran, else
// from one pass over the bill file.
void CZELUserImpl::CheckAccountTotals() {
  const std::string bill_file = paths_.GetBillRecordFile();
  if (!login_sums_ready_ && !login_sums_.AddBillFile(bill_file)) {
    LogUserError(root_, "bill file not read, account totals not compared: %s", bill_file.c_str());
    return;
  }
  AddTransfersTo(&login_sums_);
  // A run that ended unclean after its totals were found in agreement
  // left only its own journalled changes out of them, and the bills hold
  // those now. What is left of a damaged bill file is the person's to
  // accept, and so are the bills of a file put back from a backup, and any
  // other difference.
  if (recount_totals_ && !bill_file_damaged_ && bill_file_as_left_) {
    if (SetAccountTotals(login_sums_) == 0) {
      recount_totals_ = false;
    } else {
      LogUserError(root_, "account totals not recounted: %s", paths_.GetAccountingAccountFile());
    }
  }
  std::vector<TB_AccountingAccount> accounts;
  accounts_.GetAll(accounts);
  std::vector<TB_AccountingAccount> differing;
  for (const TB_AccountingAccount& account : accounts) {
    if (AccountTotalsDiffer(account, login_sums_.Of(account.id))) differing.push_back(account);
  }
  // Bills the person brought back (a journal set aside and renamed back,
  // or answered 是) were never booked on these totals: where that is all
  // they lack, they are brought in. So are the changes of journals the
  // totals never took that the set cannot name (one set aside, then a copy
  // of the set put back over its record, then the journal renamed back):
  // where the totals lack exactly the changes of some of the journals
  // replayed.
  if (!differing.empty() && !bill_file_damaged_ && (TotalsLackOnly(brought_back_) || TotalsLackOnlySomeReplayed())) {
    if (SetAccountTotals(login_sums_) == 0) {
      LogUserError(root_, "account totals recounted over the bills this login brought in: %s",
                   paths_.GetAccountingAccountFile());
      differing.clear();
    } else {
      LogUserError(root_, "account totals not recounted: %s", paths_.GetAccountingAccountFile());
    }
  }
  brought_back_.clear();
  replayed_sums_.clear();
  if (differing.empty()) {
    SettleAccountTotals();
  } else {
    account_totals_differ_ = true;
    recount_totals_ = false;
    LogUserError(root_, "account totals differ from the bills (%zu accounts): %s", differing.size(),
                 paths_.GetAccountingAccountFile());
    // A damaged bill file's own box said it already, with the same two ways on.
    if (!bill_file_damaged_) TellAccountTotalsDiffer(differing);
  }
  login_sums_.Clear();
}

bool CZELUserImpl::TotalsLackOnlySomeReplayed() {
  return SomeGroupOfJournals(replayed_sums_,
                             [this](const JournalAccountSums& unbooked) { return TotalsLackOnly(unbooked); });
}

bool CZELUserImpl::TotalsLackOnly(const std::map<int32_t, AccountSums>& unbooked) {
  if (unbooked.empty()) return false;
  std::vector<TB_AccountingAccount> accounts;
  accounts_.GetAll(accounts);
  return std::all_of(accounts.begin(), accounts.end(), [this, &unbooked](const TB_AccountingAccount& account) {
    AccountSums without = login_sums_.Of(account.id);
    const auto found = unbooked.find(account.id);
    if (found != unbooked.end()) {
      without.income -= found->second.income;
      without.expense -= found->second.expense;
    }
    return !AccountTotalsDiffer(account, without);
  });
}

// Unmarked, a kill later in this run would make the next login tell the
// person once more where it may recount.
void CZELUserImpl::SettleAccountTotals() {
  account_totals_differ_ = false;
  (void)MarkTotalsSettled(SetFolder());
}

namespace {

// Whether any of `differing` holds an income or expense total its bills do
// not give (and not only transfer totals).
bool BillTotalsDiffer(const std::vector<TB_AccountingAccount>& differing, const CAccountSums& sums) {
  return std::any_of(differing.begin(), differing.end(), [&sums](const TB_AccountingAccount& account) {
    const AccountSums counted = sums.Of(account.id);
    return TotalDiffers(account.total_income, counted.income) || TotalDiffers(account.total_expense, counted.expense);
  });
}

}  // namespace

// Only transfer totals differing say nothing of the bill file: the box then
// speaks of the transfer file, and offers no restore of the bills.
void CZELUserImpl::TellAccountTotalsDiffer(const std::vector<TB_AccountingAccount>& differing) {
  std::string listed;
  for (size_t at = 0; at < differing.size() && at < kAccountsNamed; ++at) {
    const TB_AccountingAccount& account = differing[at];
    listed +=
        "账户“" + base::FieldText(account.name) + "”：" + DifferingTotals(account, login_sums_.Of(account.id)) + "\n";
  }
  if (differing.size() > kAccountsNamed) {
    char more[96];
    std::snprintf(more, sizeof(more), "另有 %zu 个账户不符。\n", differing.size() - kAccountsNamed);
    listed += more;
  }
  if (!BillTotalsDiffer(differing, login_sums_)) {
    TellTransferTotalsDiffer(listed);
    return;
  }
  const std::string copy = NewestDamagedCopy(SetFolder());
  const std::string copy_told = copy.empty() ? std::string() : "账单文件损坏时的原文件保存在“" + copy + "”。";
  char text[4096];
  std::snprintf(text, sizeof(text),
                "账户资金与账单不符：\n%s\n"
                "账户资金是按账单文件“%s”中的账单和转账记录记下的，现在与它们不符，可能有账单丢失了"
                "（例如账单文件损坏后按剩下的账单重建过，或者有尚未存入的变更丢失了）。%s\n\n"
                "如要找回丢失的账单，请退出程序，%s然后重新登录。\n\n"
                "如要接受现有的账单，请在账户管理中点击“有误?  重算资金!”，按它们重算账户资金；"
                "本次登录有了更改之后，要到下次登录才能重算。\n\n"
                "在账户资金与账单相符之前，每次登录都会这样提示。",
                listed.c_str(), paths_.GetBillRecordFile(), copy_told.c_str(), RestoreFromBackupAdvice().c_str());
  platform::ShowMessageBox(text, nullptr, platform::MB_OK | platform::MB_ICONWARNING);
}

void CZELUserImpl::TellTransferTotalsDiffer(const std::string& listed) {
  char text[4096];
  std::snprintf(text, sizeof(text),
                "账户的转账合计与转账记录不符：\n%s\n"
                "账户的转入、转出合计是按转账记录文件“%s”中的转账记录记下的，现在与它们不符"
                "（例如该文件从备份中恢复过）；账单与账户资金相符。\n\n"
                "如要按现有的转账记录重算，请在账户管理中点击“有误?  重算资金!”；"
                "本次登录有了更改之后，要到下次登录才能重算。\n\n"
                "在它们相符之前，每次登录都会这样提示。",
                listed.c_str(), paths_.GetAccTransferFile());
  platform::ShowMessageBox(text, nullptr, platform::MB_OK | platform::MB_ICONWARNING);
}
