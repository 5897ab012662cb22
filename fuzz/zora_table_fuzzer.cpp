// The text table reader over any text: the scanner's entries lie inside the
// text and in order, and splitting each indexed line (raw and unescaped)
// gives as many values as the scanner counted, all inside the line.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "zora/zora_table_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 20)) return 0;
  std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<ZORAFieldEntry> fields;
  std::vector<ZORAIndexEntry> index;
  ScanZORATableFile(text.data(), static_cast<int32_t>(text.size()), &fields, &index);
  int32_t previous_end = 0;
  std::vector<ZORAValueSlice> values;
  for (const ZORAIndexEntry& entry : index) {
    zel_fuzz::Check(entry.line_start >= previous_end && entry.line_end > entry.line_start &&
                        entry.line_end <= static_cast<int32_t>(size),
                    "index entries lie inside the text, in order");
    previous_end = entry.line_end;
    for (bool unescape : {false, true}) {
      std::string line = text.substr(entry.line_start, entry.line_end - entry.line_start);
      bool whole = SplitZORARecordLine(line.data(), static_cast<int32_t>(line.size()), &values, unescape);
      zel_fuzz::Check(whole && static_cast<int32_t>(values.size()) == entry.column_count,
                      "an indexed line splits whole into its counted values");
      for (const ZORAValueSlice& v : values) {
        zel_fuzz::Check(v.start >= 0 && v.length >= 0 && v.start + v.length <= static_cast<int32_t>(line.size()),
                        "values lie inside the line");
      }
    }
  }
  return 0;
}
