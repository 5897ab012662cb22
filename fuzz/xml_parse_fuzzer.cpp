// The XML scanner over any text, token by token, then the LR parser with the
// XML grammar's tables over the same text. Every token the scanner reports
// is a known terminal that lies inside what is left of the text and moves
// the cursor on; the parse ends either way.

#include <cstddef>
#include <cstdint>

#include "base/lr/lr_infos.h"
#include "base/lr/lr_parser.h"
#include "fuzz/fuzz_check.h"
#include "host/xml/xml_grammar.h"
#include "host/xml/xml_scanner.h"

namespace {

using zel_fuzz::Check;

const LRTableImage* XmlTables() {
  static CLRInfos infos;
  static const LRTableImage* tables = infos.LoadFromBuffer(kXmlGrammarInfos, kXmlGrammarInfosSize);
  return tables;
}

void CheckScanner(const char* text, int length) {
  bool prolog = true;
  CLRScanState state{text, length, 0, 0, reinterpret_cast<intptr_t>(&prolog)};
  while (state.scan_remaining > 0) {
    state.token_length = 0;
    state.skip_token = 0;
    const int id = XmlScan(&state);
    if (id < 0) return;
    Check(id < xml_tk::END_OF_FILE, "the scanner answers a terminal of the grammar");
    Check(state.token_length > 0 && state.token_length <= state.scan_remaining,
          "a token is not empty and lies inside the text");
    Check(state.skip_token <= 1, "skip_token is 0 or 1");
    state.scan_cursor += state.token_length;
    state.scan_remaining -= state.token_length;
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Check(XmlTables() != nullptr, "the XML grammar's tables load");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1 << 20) return 0;
  const char* text = reinterpret_cast<const char*>(data);
  const int length = static_cast<int>(size);
  CheckScanner(text, length);
  bool prolog = true;
  CLRParser parser(XmlTables(), XmlScan, reinterpret_cast<intptr_t>(&prolog), false);
  parser.ParseWithReduce(text, length, XmlReduceCallback, false);
  return 0;
}
