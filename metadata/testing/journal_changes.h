#pragma once
// Changes for the journal tests and benchmarks: change `i` of a numbered
// series of additions, modifications and deletions of bill records (every
// third one a deletion notice of kind 10), made the same way in every
// process.

#include <cstdio>
#include <cstring>
#include <string>

#include "md/__dat_act_segment.h"
#include "md/accounting_db_def.h"
#include "metadata/testing/package_xml.h"

namespace zel_test {

struct JournalChange {
  int ins_code = 0;
  const MdClassDef* type = nullptr;
  TB_BillRecord bill{};
  DelEntity deleted;
  const void* record() const { return type == MdClassOf<DelEntity>() ? static_cast<const void*>(&deleted) : &bill; }
};

// Registers the packages a journal writes and reads.
inline void RegisterJournalPackages() {
  EnsureRegistered({&md_package_accounting_db_def, &md_package_dat_act_segment});
}

inline JournalChange MakeJournalChange(int i) {
  JournalChange change;
  change.ins_code = i % 3;
  if (change.ins_code == 2) {
    change.type = MdClassOf<DelEntity>();
    change.deleted.et_type = 10;
    change.deleted.vec_id = {i, i + 1, i * 7};
    return change;
  }
  change.type = MdClassOf<TB_BillRecord>();
  TB_BillRecord& r = change.bill;
  r.id = i;
  r.day_idx = static_cast<int16_t>(i % 366);
  r.project = i % 5;
  r.person = i % 7;
  r.accounting_account = i % 11;
  r.bill_type = i % 13;
  r.money = i * 1.25 - 300;
  r.color = 0x00FF8000 + i;
  r.t_time = 1300000000 + i;
  std::snprintf(r.comment, sizeof(r.comment), "\xbc\xc7 <%d> & \"x\"'s", i);
  r.t_create = 1300000000;
  r.create_by = 1;
  r.t_last_modify = 1300000000 + i;
  r.last_modify_by = 2;
  return change;
}

}  // namespace zel_test
