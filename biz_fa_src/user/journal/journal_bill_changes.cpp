/*
 * Runs the replay's own rules over one journal but lets them fill a list, so the login judges the
 * same changes a replay would make. The codec hands each change to Collect, which passes it
 * through ApplyBillChange to CollectedChanges.
 */
#include "biz_fa_src/user/journal/journal_bill_changes.h"

#include <sys/stat.h>

#include "biz_fa_src/user/journal/zel_user_replay_rules.h"
#include "metadata/codecs/vexo_action_segment.h"
#include "platform/sys_calls.h"
#include "tables/xml_table/table_change_callback.h"

namespace {

// The replay's store of bills turned into a list: each change the replay
// would make is noted in file order instead.
class CollectedChanges {
 public:
  explicit CollectedChanges(JournalReading* reading) : reading_(reading) {}
  void Put(const TB_BillRecord& bill) { Note(kTableChangeAdd, bill); }
  void Change(const TB_BillRecord& bill) { Note(kTableChangeModify, bill); }
  void Flag(int32_t id) {
    // Zeroed but for the id, so no other field of a deletion may be read as the bill's state.
    TB_BillRecord bill{};
    bill.id = id;
    Note(kTableChangeDelete, bill);
  }

 private:
  void Note(int code, const TB_BillRecord& bill) {
    JournalBillChange change;
    change.code = code;
    change.bill = bill;
    reading_->bills.push_back(change);
  }

  JournalReading* reading_;
};

bool Collect(int ins_code, const MdClassDef* type, void* record, void* context) {
  auto* reading = static_cast<JournalReading*>(context);
  // Counted before the rules look at the table, so changes of other tables count too.
  ++reading->changes;
  CollectedChanges changes(reading);
  int32_t highest_added = 0;  // not wanted here
  return bill_replay::ApplyBillChange(ins_code, type, record, &changes, &highest_added);
}

}  // namespace

JournalReading ReadJournalBillChanges(CHalcorRoot* root, const std::string& path) {
  JournalReading reading;
  struct stat info {};
  // Only an empty regular file ends here; a missing path goes on to the codec.
  if (platform::Sys().stat_path(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_size == 0) {
    reading.read = true;  // an empty journal holds no change
    return reading;
  }
  CVexoActionSegment journal(root, path.c_str());
  journal.LogSkips(false);
  // Bills collected before a failure stay in the list even when read is false.
  reading.read = journal.Replay(&Collect, &reading);
  reading.lost = journal.LostChanges();
  return reading;
}
