// The table script lexer and compiler over any text: every token lies inside
// what is left of the text, and a compile either fails having appended
// nothing or leaves only well-formed items (text indexes inside the text
// table, texts inside the script, jumps inside the list).

#include <cstddef>
#include <cstdint>
#include <string>

#include "base/lr/lr_infos.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_lexer.h"
#include "zora/zora_grammar.h"
#include "zora/zora_script_compile.h"
#include "zora/zora_script_lexer.h"

namespace {

using zel_fuzz::Check;

const LRTableImage* ScriptTables() {
  static CLRInfos infos;
  static const LRTableImage* tables = infos.LoadFromBuffer(ZORAGrammarText, ZORAGrammarTextSize);
  return tables;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 16)) return 0;
  std::string text(reinterpret_cast<const char*>(data), size);
  zel_fuzz::CheckLexerTokens<zora::ScriptLexResult>(ZORAScriptLexer, zora::END_OF_FILE, text.data(),
                                                    static_cast<int>(text.size()));
  zora::ScriptProgram program;
  bool ok =
      ParseZORAScript(ScriptTables(), ZORAScriptLexer, text.data(), static_cast<int>(text.size()), &program, false);
  if (!ok) Check(program.instructions().empty(), "a failed compile appends nothing");
  const auto& items = program.instructions();
  for (size_t i = 0; i < items.size(); ++i) {
    if (items[i].kind == VAL_STRING || items[i].kind == VAL_IDENTITY) {
      Check(items[i].value >= 0 && static_cast<size_t>(items[i].value) < program.texts().size(),
            "text items index the text table");
    }
    if (items[i].kind == VAL_INS && (items[i].value == OP_JUMP || items[i].value == OP_JUMP_IF_FALSE)) {
      Check(i > 0 && items[i - 1].kind == VAL_INT, "a jump follows its operand");
      int64_t target = static_cast<int64_t>(i) + items[i - 1].value;
      Check(target >= 0 && target <= static_cast<int64_t>(items.size()), "jumps stay inside the list");
    }
  }
  // Every text read back is a slice of the script.
  const auto script_begin = reinterpret_cast<uintptr_t>(text.data());
  for (size_t i = 0; i < program.texts().size(); ++i) {
    const zora::ScriptText t = program.texts()[i];
    const auto begin = reinterpret_cast<uintptr_t>(t.begin);
    const auto end = reinterpret_cast<uintptr_t>(t.end);
    Check(begin >= script_begin && begin <= end && end <= script_begin + text.size(), "texts lie inside the script");
  }
  return 0;
}
