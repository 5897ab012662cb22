#pragma once
// The changes of bills one journal holds, read without touching it: what
// the login judges before anything is replayed (replayed_journals.h).

#include <cstdint>
#include <string>
#include <vector>

#include "md/accounting_db_def.h"

class CHalcorRoot;

// One journalled change of one bill: an addition or a change carries the
// bill as it was written; a deletion names the bill's id.
struct JournalBillChange {
  int code = 0;          // kTableChangeAdd, kTableChangeModify or kTableChangeDelete
  TB_BillRecord bill{};  // the bill (a deletion: only its id)
};

struct JournalReading {
  bool read = false;                     // false: the file could not be read at all
  int changes = 0;                       // the lines that hold a change, of any table
  int lost = 0;                          // the changes that could not be read (CVexoActionSegment::LostChanges)
  std::vector<JournalBillChange> bills;  // in file order; a deletion of several bills is one change each
};

// Reads the journal at `path` as it is: nothing is trimmed or written, and
// nothing it skips is named in the error log (its replay names that).
JournalReading ReadJournalBillChanges(CHalcorRoot* root, const std::string& path);
