#pragma once
// Helpers for the table tests: a process-wide root and whole-file reads.

#include <string>
#include <vector>

#include "host/testing/test_root.h"
#include "tools/testing/test_support.h"
#include "zora/cbrtf_table_base.h"

namespace zora_test {

inline CHalcorRoot* Root() {
  static CHalcorRoot* root = zel_test::TestRoot();
  return root;
}

// Adds one record from name/value pairs; answers its id.
inline int32_t Add(CBRTFTableInterface* table, const std::vector<const char*>& names,
                   const std::vector<const char*>& values) {
  return table->AddRecord(names.data(), values.data(), static_cast<int32_t>(names.size()));
}

// A table file's text without the zero bytes an open table keeps in
// reserve at its end.
inline std::string UsedText(const std::string& path) {
  std::string text = zel_test::ReadTextFile(path);
  text.erase(text.find_last_not_of('\0') + 1);
  return text;
}

// The text of a table file after the header and column line.
inline std::string RecordLines(const std::string& text) {
  size_t columns = text.find("version\tflag\tid");
  if (columns == std::string::npos) return "";
  return text.substr(text.find("\r\n", columns) + 2);
}

}  // namespace zora_test
