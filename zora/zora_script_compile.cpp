// The compile step of the table script.

#include "zora/zora_script_compile.h"

#include <new>

#include "base/lr/lr_parser.h"
#include "zora/zora_grammar.h"
#include "zora/zora_script_lexer.h"
#include "zora/zora_types.h"

namespace {

using namespace zora_script_codes;

// The action of codes that append one instruction; -1 for the others.
int32_t SingleInstruction(int code) {
  // Several codes may share one opcode. Codes that need more than one item, a marker, a type or
  // the token's text fall through to -1 and are handled in RunAction.
  switch (code) {
    case CREATE_EMPTY_TABLE:
    case CREATE_TABLE: return OP_MD_CREATE_TABLE;
    case DEF_FIXED_FIELD: return OP_MD_DEF_FIXED_FIELD;
    case DEF_DYNAMIC_FIELD: return OP_MD_DEF_DYNAMIC_FIELD;
    case DESTROY_TABLE: return OP_MD_DESTROY_TABLE;
    case BACKUP_TABLE: return OP_MD_BACKUP_TABLE;
    case APPEND_FIELD_TABLE:
    case INSERT_FIELD_TABLE:
    case UPDATE_FIELD_TABLE:
    case DELETE_FIELD_TABLE:
    case ADD_ENTITY_TABLE:
    case UPDATE_AT_TABLE:
    case UPDATE_ALL_TABLE:
    case DELETE_AT_TABLE:
    case SELECT_TABLE:
    case SELECT_WHERE_TABLE: return OP_DIRECT_TO_TABLE;
    case APPEND_FIELD: return OP_MD_APPEND_FIELD;
    case INSERT_FIELD: return OP_MD_INSERT_FIELD;
    case UPDATE_FIELD: return OP_MD_SET_FIELD_NAME;
    case DELETE_FIELD: return OP_MD_DEL_FIELD;
    case ASSIGN_FIELD: return OP_ASS_FIELD;
    case DELETE_AT: return OP_DEL_ET_AT;
    case SAVE_QUERY: return OP_SAVE_QUERY_RESULT;
    case COND_NOT: return OP_NOT;
    case COND_FIELD: return OP_GET_FIELD_VAL;
    case COND_LENGTH: return OP_LENGTH;
    default: break;
  }
  // Both ranges map by distance from their first member, so the codes and the opcodes must keep
  // the same order: the code four after COND_OR gives the opcode four after OP_OR. Inserting a
  // member in one list alone would shift the ones behind it.
  if (code >= COND_OR && code <= COND_GREATER_EQUAL) return OP_OR + (code - COND_OR);
  if (code >= COND_CONTAIN && code <= COND_END_WITH) return OP_CONTAIN + (code - COND_CONTAIN);
  return -1;
}

// Turns one action code into items. Operands are appended by their own codes when their tokens
// complete, so an instruction comes after the items it works on.
void RunAction(int code, const char* text, const CLRToken& token, zora::ScriptProgram* program) {
  // The bound token's text: a terminal carries a view into the script.
  const char* begin = text + token.tk_text.offset;
  const char* end = begin + token.tk_text.length;
  // Must come before the append: the mark is the current list length, which is the index the
  // OP_DIRECT_TO_TABLE below is about to get.
  if (code == SELECT_TABLE || code == SELECT_WHERE_TABLE) program->MarkSelect();
  int32_t single = SingleInstruction(code);
  if (single >= 0) {
    program->AddIns(single);
    return;
  }
  if (code >= TYPE_BOOL && code <= TYPE_MEMORY) {
    // Relies on the TYPE_ codes and the ZORA_ types running in the same order from bool to memory.
    program->AddFieldType(ZORA_BOOL + (code - TYPE_BOOL));
    return;
  }
  switch (code) {
    case ADD_ENTITY:
      program->AddIns(OP_ADD_ENTITY);
      // Appended for each record, so in an add of several records the fields of one are cleared
      // before those of the next are assigned.
      program->AddIns(OP_CLEAN_BUFFER);
      break;
    case UPDATE_AT:
      program->AddIns(OP_UPDATE_ET_AT);
      program->AddIns(OP_CLEAN_BUFFER);
      break;
    case UPDATE_ALL:
      program->AddIns(OP_UPDATE_ET_ALL);
      program->AddIns(OP_CLEAN_BUFFER);
      break;
    case UPDATE_WHERE_TABLE:
      program->AddIns(OP_DIRECT_TO_TABLE);
      // The markers note where the parts of the statement begin, for BuildUpdateWhere to work from
      // once the condition is complete. They remain in the finished program.
      program->AddFlag(FLAG_BEG_UPDATE_ENTITY);
      break;
    case UPDATE_WHERE_COND: program->AddFlag(FLAG_BEG_CONDITION); break;
    case UPDATE_WHERE:
      program->BuildUpdateWhere();
      // Has to follow the loop directly: the loop's exit jump lands one past its last item, which
      // is this instruction.
      program->AddIns(OP_CLEAN_BUFFER);
      break;
    case DELETE_ALL:
      program->AddIns(OP_DIRECT_TO_TABLE);
      program->AddIns(OP_DEL_ET_ALL);
      break;
    case DELETE_WHERE_TABLE:
      program->AddIns(OP_DIRECT_TO_TABLE);
      program->AddFlag(FLAG_BEG_DEL_ENTITY);
      break;
    // With no assigned fields there is no buffer to clean, so the exit jump leads to whatever the
    // next statement appends, or to the program's end.
    case DELETE_WHERE: program->BuildDeleteWhere(); break;
    case VALUE_IDENTITY: program->AddIdentity(begin, end); break;
    case VALUE_STRING: program->AddString(begin, end); break;
    case VALUE_INT: program->AddInt(begin, end); break;
    default: break;
  }
}

// Carries out the actions of each piece of tokens as the parse hands it over.
class ActionRunner final : public CLRTokenSink {
 public:
  ActionRunner(const char* text, zora::ScriptProgram* program) : text_(text), program_(program) {}
  void OnTokens(const CLRToken* begin, const CLRToken* end) override {
    for (const CLRToken* token = begin; token != end; ++token) {
      // A negative code marks a token without an action.
      if (token->tk_code >= 0) RunAction(token->tk_code, text_, *token, program_);
    }
  }

 private:
  const char* text_;
  zora::ScriptProgram* program_;
};

}  // namespace

bool ParseZORAScript(const LRTableImage* tables, LRLexer lexer, const char* text, int length,
                     zora::ScriptProgram* program, bool print_tokens) {
  // Checked before the program is touched, so these refusals leave it unchanged.
  if (tables == nullptr || lexer == nullptr || text == nullptr || program == nullptr) return false;
  zora::ScriptLexResult lexed;
  // The lexer gets `lexed` through this integer argument, so it has to live until the parse is
  // over.
  CLRParser parser(tables, lexer, reinterpret_cast<intptr_t>(&lexed), false);
  // The actions run statement by statement while the parse goes on, so no
  // token list of the whole script is kept; a failure drops what they built.
  const zora::ScriptProgram::Mark mark = program->GetMark();
  // Comes after the mark, so a failure can drop this source too, and before the parse, whose texts
  // are kept as offsets within it. A negative length counts as 0, as the cast would make it a huge
  // size.
  program->BeginScript(text, length > 0 ? static_cast<size_t>(length) : 0);
  ActionRunner runner(text, program);
  try {
    program->Reserve(length > 0 ? static_cast<size_t>(length) : 0);
  } catch (const std::bad_alloc&) {  // the lists grow as they go instead
  }
  // The lexer's flag is tested besides the parser's answer, so a script that could not be read to
  // its end fails even if the part before that point parsed.
  if (!parser.ParseInPieces(text, length, nullptr, &runner, print_tokens) || lexed.lexical_error) {
    program->TruncateTo(mark);
    return false;
  }
  return true;
}
