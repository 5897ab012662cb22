#pragma once
// The frame's dump file: a BizFADump record of package "biz_fa_frame". The
// package lies above the host and is registered by the program, so the
// record is made and filled through its descriptors, found by name in the
// metadata manager.

#include <cstdint>
#include <string>
#include <vector>

class CMetaDataManager;
class CVexoXML;

// What the dump shows of one live business object (one BizAlive).
struct BizAliveValues {
  int32_t biz_id = 0;
  int32_t parent_id = 0;  // 0 when the object has no parent
  std::string class_name;
  int32_t type = 0;
  int32_t ref_cnt = 0;
  uint32_t biz_st = 0;
  int32_t state = 0;
  std::string event_running;  // "id - name" of the running method, or empty
  int64_t t_start = 0;
  int64_t t_stop = 0;
  uintptr_t address = 0;  // kept to its low 32 bits: a diagnostic
};

// Writes to `file` through `engine`, in attribute form, a BizFADump with one
// BizAlive per entry of `alive` (in order) and an empty history. Texts longer
// than their fields are cut. False when the package's types are not
// registered, a record cannot be made or the file cannot be written (the
// old file is then as it was).
bool SaveBizFADump(CMetaDataManager* manager, CVexoXML* engine, const char* file,
                   const std::vector<BizAliveValues>& alive);
