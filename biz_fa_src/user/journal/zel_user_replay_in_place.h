#pragma once
// The journal replay that leaves bill_record.dat where it lies. A bill file
// the replay itself wrote holds live bills with ids strictly ascending; when
// the journals only change bills it holds and add bills after its last one,
// the changed rows are rewritten in place and the added ones appended, then
// the file is synced once. Replaying the same journals again writes the
// same bytes over themselves, so a kill at any point leaves a file that the
// next replay completes (a row cut short at the end makes that replay
// rebuild the file whole).
//
// What a failure leaves, step by step. Every journal stays pending until
// the bill file holds it (ReplayAndRetireJournals), and the next login
// replays them all again over whatever the file then holds: an addition
// replaces a bill with its id and a change rewrites the whole row, so each
// acknowledged bill ends in the file once, with its last values.
// - Reading a journal (opening, mapping it): nothing is written; the login
//   answers false and every journal stays. A failed trim is harmless: the
//   replay stops at the writer's zeros anyway.
// - Opening the bill file to write, writing a changed row or the added
//   rows, the sync, the close: the rows written are put back from copies
//   taken before and the file cut to its old length and synced; the caller
//   then replaces the file whole through a safe replacement, and the
//   journals retire once it is in place.
// - That safe replacement failing too: the old file stays whole (its
//   temporary copy goes); the login answers false and the journals stay.
// - The undo failing as well (a disk that stays broken): the file may hold
//   some changed rows, the added rows or the start of one; the journals
//   stay. The next login reads that file as it is, a trailing part row
//   dropped (which makes it rebuild the file whole), and completes it.
// - A kill anywhere (nothing undone): as the line before.
// - Retiring a journal: it and every later one stay, the file already
//   holds them; replaying them again rewrites the same bytes.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "biz_fa_src/user/journal/replayed_journals.h"
#include "md/accounting_db_def.h"
#include "metadata/codecs/vexo_action_segment_interface.h"

class CHalcorRoot;

// Trims the journal at `path` and replays it into `callback` with
// `context`, adding the changes it could not read to *lost_lines
// (CVexoActionSegment::LostChanges). False when
// the journal holds bytes that could not be read (not opened or mapped):
// none of its changes reached `context`, so no bill file may be written
// from it. A missing or empty journal holds no change and answers true.
bool ReplayPendingJournal(CHalcorRoot* root, const std::string& path, ActionReplayCallback callback, void* context,
                          int32_t* lost_lines);

enum class InPlaceReplayResult {
  kDone,         // the file holds the replay's bills
  kNotApplied,   // the file is not one the replay wrote; nothing was read
  kRebuilt,      // the journals delete or insert bills: *bills holds the
                 // whole result for a safe replacement
  kWriteFailed,  // the in-place write failed part-way: *bills holds the
                 // whole result for a safe replacement
  kReadFailed,   // a journal could not be read: nothing was written
};

// Replays `journals` in order into the bill file at `bill_path` in place
// where it can (see above), adding the changes that could not be read to
// *lost_lines and raising *highest_added to the largest id a journal added
// (unless kNotApplied or kReadFailed). For kRebuilt and kWriteFailed, *bills gets the live
// bills ascending by id that the caller writes in the file's place; a
// kWriteFailed file is as it was before, unless undoing the write failed
// too. For kReadFailed, *unreadable (when given) gets the journal's path.
// For kDone, `replayed` (when given) is handed the file's bills, ascending
// by id, in blocks valid during each call (ReplayedBillsVisit of
// zel_user_replay.h). With `plan` each change is taken as planned (a
// journal whose changes are not those planned is kReadFailed), and a file
// the plan found in a replay's order is not checked again.
InPlaceReplayResult ReplayJournalsInPlace(
    CHalcorRoot* root, const std::string& bill_path, const std::vector<std::string>& journals, int32_t* lost_lines,
    std::vector<TB_BillRecord>* bills, int32_t* highest_added, std::string* unreadable = nullptr,
    const std::function<void(const TB_BillRecord* bills, size_t count)>& replayed = {},
    const ReplayPlan* plan = nullptr);
