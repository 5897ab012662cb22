#pragma once
// The data-link builder configuration: for which finance sets data links
// are built, of which kinds, and whether the builder shows a window. Kept
// as a plain XML file:
//
//   <?xml version="1.0" encoding="GB2312" standalone="yes"?>
//   <dl_builder_cfg>
//     <b_show_window>false</b_show_window>
//     <DLFinace>
//       <data_dir>...</data_dir><finace_file>...</finace_file>
//       <data_link>DL_ACC</data_link>...
//     </DLFinace>...
//   </dl_builder_cfg>

#include <cstdint>
#include <vector>

#include "tables/views/dl_builder_cfg_kinds.h"

// One finance set of the configuration.
struct DLFinace {
  char data_dir[256] = {};         // folder of the set's data files
  char finace_file[256] = {};      // the set's file name
  std::vector<int32_t> data_link;  // DLKind values, in file order, duplicates kept
};

class CDLBuilderCfg {
 public:
  // Appends the finance sets of the file at `path` to the entries and takes
  // its window flag when the file states one. False when the file cannot be
  // read or parsed; nothing is changed then. Unknown kind names are dropped.
  bool Load(const char* path);
  // Replaces the file at `path` with this configuration (kinds outside
  // DL_BILL_BOOK..DL_YEAR_STATISTIC are left out). False when it was not
  // written; the old file is then whole.
  [[nodiscard]] bool Save(const char* path) const;

  bool b_show_window = false;
  std::vector<DLFinace> entries;
};
