// The JSON codec's load over any text, as one of three record types picked
// by the first byte (fixed texts, nested records, fixed arrays of records,
// vectors of records, strings, char vectors, enumerations). A record it
// makes is written, and what it writes reads back and writes the same
// bytes again. The direct walk the codec loads through accepts only what
// the table-driven parse accepts, with the same codes.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/lr/lr_infos.h"
#include "base/lr/lr_parser.h"
#include "fuzz/fuzz_check.h"
#include "host/api/halcor_root.h"
#include "host/api/metadata_manager.h"
#include "host/testing/test_root.h"
#include "md/accounting_cfg.h"
#include "md/accounting_db_def.h"
#include "md/accounting_dl.h"
#include "md/accounting_dto.h"
#include "md/gui_src.h"
#include "metadata/codecs/json_grammar.h"
#include "metadata/codecs/json_lexer.h"
#include "metadata/codecs/json_walk.h"
#include "metadata/codecs/md_json_codec.h"

namespace {

using zel_fuzz::Check;

CMdJsonCodec* g_codec = nullptr;
CLRInfos* g_infos = nullptr;
const LRTableImage* g_tables = nullptr;
const char* const kTypes[] = {"ZelUserCfg", "DL_BillBook", "Vec_UpdateIns"};

// The text of the codec's result record, which it then frees.
std::string WriteResult() {
  JsonLoadResult result = g_codec->GetResult();
  std::string text;
  g_codec->WriteFields(&text, 1, result.md_class, result.object);
  g_codec->FreeResult();
  return text;
}

// The codes a parse hands on, as "code:offset:length" joined by blanks.
class CodeRecorder : public CLRCodeSink {
 public:
  void OnCode(int code, LRTextView view) override {
    codes += std::to_string(code) + ":" + std::to_string(view.offset) + ":" + std::to_string(view.length) + " ";
  }
  std::string codes;
};

void CheckWalkAgainstTables(const std::string& text) {
  CodeRecorder walk;
  if (!json_walk::WalkJsonText(text.data(), static_cast<int>(text.size()), &walk)) return;
  CodeRecorder table;
  CLRParser parser(g_tables, JsonLexer, 0, false);
  Check(parser.ParseStreaming(text.data(), static_cast<int>(text.size()), nullptr, &table, false),
        "a text the walk takes parses with the tables");
  Check(walk.codes == table.codes, "the walk hands on the codes of the tables");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("TZ", "Asia/Shanghai", 1);
  CHalcorRoot* root = zel_test::TestRoot();
  Check(root != nullptr, "the root starts");
  CMetaDataManager* manager = root->GetMetaDataManager();
  for (const MdPackageDef* package : {&md_package_accounting_db_def, &md_package_accounting_dto,
                                      &md_package_accounting_cfg, &md_package_gui_src, &md_package_accounting_dl}) {
    manager->RegisterPackage(package);
  }
  g_codec = new CMdJsonCodec(manager);
  g_infos = new CLRInfos;
  g_tables = g_infos->LoadFromBuffer(kJsonGrammarInfos, kJsonGrammarInfosSize);
  Check(g_tables != nullptr, "the tables load");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > 1 << 20) return 0;
  const char* type = kTypes[data[0] % 3];
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  CheckWalkAgainstTables(text);
  g_codec->LoadBuffer(nullptr, 0, type);
  if (!g_codec->Parse(text.data(), static_cast<int>(text.size()))) return 0;
  Check(g_codec->GetResult().object != nullptr, "a known type gives a record");
  const std::string first = "{\r\n" + WriteResult() + "\r\n}\r\n";
  // Infinity and NaN too are written in a form that reads back.
  Check(g_codec->Parse(first.data(), static_cast<int>(first.size())), "a written record parses");
  const std::string second = "{\r\n" + WriteResult() + "\r\n}\r\n";
  if (first != second) std::fprintf(stderr, "first text:\n%s\nsecond text:\n%s\n", first.c_str(), second.c_str());
  Check(first == second, "a written record reads back and writes the same text");
  return 0;
}
