#pragma once
// What the login's replay needs to tell a damaged bill_record.dat from one
// its own write left part-way, and to keep new bill ids clear of the bills
// of a file that is gone (a damaged one is kept by base::KeepDamagedCopy).

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "biz_fa_src/user/journal/account_sums.h"
#include "md/accounting_db_def.h"
#include "tables/bill_file/bill_record_file.h"

class CHalcorRoot;

// True when the bytes after the file's last whole row (`end`) are the start
// of the row an in-place append was writing when it stopped: the first
// bytes of the first of `bills` (the replay's whole result, ascending by
// id) above that row's id. The journals that wrote it are still pending
// then, and the row is in `bills` whole: nothing was lost.
bool IsCutAppend(const tables::BillFileEnd& end, const std::vector<TB_BillRecord>& bills);

// The largest bill id any of the journals at `paths` names, added, changed
// or deleted; 0 when none does. Journals that cannot be read name none.
int32_t HighestBillIdIn(CHalcorRoot* root, const std::vector<std::string>& paths);

// Whether the account totals in the account file at `account_path` count
// bills that `bills` (live ones) lack: an account whose income or expense
// total passes what `bills` give it by more than half a cent, unless the
// totals are exactly what `bills` give without what some of `journals`
// add (journals whose changes the totals never took: brought back by the
// person). A file that cannot be read counts nothing.
bool AccountTotalsCountMore(CHalcorRoot* root, const std::string& account_path, const std::vector<TB_BillRecord>& bills,
                            const std::vector<JournalAccountSums>& journals = {});
