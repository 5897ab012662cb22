#include "biz_fa_src/user/journal/journal_bill_changes.h"

#include <sys/stat.h>

#include <cstring>

#include "metadata/codecs/vexo_action_segment.h"
#include "platform/sys_calls.h"
#include "tables/xml_table/table_change_callback.h"

namespace {

bool Collect(int ins_code, const MdClassDef* type, void* record, void* context) {
  auto* reading = static_cast<JournalReading*>(context);
  ++reading->changes;
  if (type == MdClassOf<TB_BillRecord>() && (ins_code == kTableChangeAdd || ins_code == kTableChangeModify)) {
    JournalBillChange change;
    change.code = ins_code;
    std::memcpy(&change.bill, record, sizeof(change.bill));
    reading->bills.push_back(change);
    return true;
  }
  if (type != MdClassOf<DelEntity>() || ins_code != kTableChangeDelete) return false;
  const auto* deleted = static_cast<const DelEntity*>(record);
  if (deleted->et_type != kEntityBillRecord) return false;
  for (int32_t id : deleted->vec_id) {
    JournalBillChange change;
    change.code = kTableChangeDelete;
    change.bill.id = id;
    reading->bills.push_back(change);
  }
  return true;
}

}  // namespace

JournalReading ReadJournalBillChanges(CHalcorRoot* root, const std::string& path) {
  JournalReading reading;
  struct stat info {};
  if (platform::Sys().stat_path(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_size == 0) {
    reading.read = true;  // an empty journal holds no change
    return reading;
  }
  CVexoActionSegment journal(root, path.c_str());
  journal.LogSkips(false);
  reading.read = journal.Replay(&Collect, &reading);
  reading.lost = journal.LostChanges();
  return reading;
}
