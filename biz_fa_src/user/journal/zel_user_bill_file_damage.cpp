/*
 * Works out from the bill rows, the journals and the account file what state a bill file was left
 * in. One check compares leftover bytes at the file's end with the next expected row, one replays
 * journals through a callback to find the highest bill id, and one sets account totals against
 * sums made from the bills. They keep no state between calls; the id search carries its running
 * maximum through the callback's context pointer.
 */
#include "biz_fa_src/user/journal/zel_user_bill_file_damage.h"

#include <algorithm>
#include <cstring>

#include "biz_fa_src/user/journal/account_sums.h"
#include "metadata/codecs/vexo_action_segment.h"
#include "tables/xml_table/table_change_callback.h"
#include "tables/xml_table/table_document.h"

namespace {

bool NamesBill(int32_t id, int32_t* highest) {
  *highest = std::max(*highest, id);
  return true;
}

bool NoteHighestBillId(int ins_code, const MdClassDef* type, void* record, void* context) {
  auto* highest = static_cast<int32_t*>(context);
  if (type == MdClassOf<TB_BillRecord>()) return NamesBill(static_cast<const TB_BillRecord*>(record)->id, highest);
  if (type != MdClassOf<DelEntity>() || ins_code != kTableChangeDelete) return false;
  const auto* deleted = static_cast<const DelEntity*>(record);
  // A DelEntity holds bare ids whose meaning depends on et_type; without this test, deleted ids of
  // other entities would raise the highest bill id.
  if (deleted->et_type != kEntityBillRecord) return false;
  for (int32_t id : deleted->vec_id) NamesBill(id, highest);
  return true;
}

}  // namespace

bool IsCutAppend(const tables::BillFileEnd& end, const std::vector<TB_BillRecord>& bills) {
  if (end.tail.empty()) return false;
  // The binary search needs `bills` ascending by id. With last_id 5 and bills 3, 5, 8, 9 it stops
  // at 8, whose leading bytes the tail must equal.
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

bool AccountTotalsCountMore(CHalcorRoot* root, const std::string& account_path, const std::vector<TB_BillRecord>& bills,
                            const std::vector<JournalAccountSums>& journals) {
  rt_TB_AccountingAccount accounts;
  CTableDocument document(root, "CZELUser");
  if (!document.Load(account_path.c_str(), MdClassOf<rt_TB_AccountingAccount>(), &accounts)) return false;
  CAccountSums sums;
  sums.AddBills(bills);
  const std::vector<TB_AccountingAccount>& all = accounts.vec_acc;
  const bool counts_more = std::any_of(all.begin(), all.end(), [&sums](const TB_AccountingAccount& account) {
    const AccountSums given = sums.Of(account.id);
    return TotalCountsMore(account.total_income, given.income) || TotalCountsMore(account.total_expense, given.expense);
  });
  // Subtracting a journal's sums undoes its effect. If it deleted an income of 30, its sum is -30:
  // bills giving 70 become 100, matching a total still at 100. Both totals of every account must
  // agree, not just the one that was too high.
  const auto lack_only = [&](const JournalAccountSums& never_booked) {
    return std::none_of(all.begin(), all.end(), [&](const TB_AccountingAccount& account) {
      AccountSums given = sums.Of(account.id);
      const auto found = never_booked.find(account.id);
      if (found != never_booked.end()) {
        given.income -= found->second.income;
        given.expense -= found->second.expense;
      }
      return TotalDiffers(account.total_income, given.income) || TotalDiffers(account.total_expense, given.expense);
    });
  };
  // Groups of journals are tried only once some total is too high; totals that are merely too low
  // give false.
  return counts_more && !SomeGroupOfJournals(journals, lack_only);
}
