#pragma once
// The journal replay that leaves bill_record.dat where it lies. A bill file
// the replay itself wrote holds live bills with ids strictly ascending; when
// the journals only change bills it holds and add bills after its last one,
// the changed rows are rewritten in place and the added ones appended, then
// the file is synced once. Replaying the same journals again writes the
// same bytes over themselves, so a kill at any point leaves a file that the
// next replay completes (a row cut short at the end makes that replay
// rebuild the file whole).

#include <cstdint>
#include <string>
#include <vector>

#include "md/accounting_db_def.h"

class CHalcorRoot;

enum class InPlaceReplayResult {
  kDone,         // the file holds the replay's bills
  kNotApplied,   // the file is not one the replay wrote; nothing was read
  kRebuilt,      // the journals delete or insert bills: *bills holds the
                 // whole result for a safe replacement
  kWriteFailed,  // the in-place write failed part-way: *bills holds the
                 // whole result for a safe replacement
};

// Replays `journals` in order into the bill file at `bill_path` in place
// where it can (see above), adding the lines that could not be read to
// *lost_lines and raising *highest_added to the largest id a journal added
// (unless kNotApplied). For kRebuilt and kWriteFailed, *bills gets the live
// bills ascending by id that the caller writes in the file's place; a
// kWriteFailed file is as it was before, unless undoing the write failed
// too.
InPlaceReplayResult ReplayJournalsInPlace(CHalcorRoot* root, const std::string& bill_path,
                                          const std::vector<std::string>& journals, int32_t* lost_lines,
                                          std::vector<TB_BillRecord>* bills, int32_t* highest_added);
