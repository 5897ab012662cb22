// The emitters of the table script compiler.

#include "zora/script_program.h"

#include <cstdlib>
#include <cstring>

namespace zora {

void ScriptProgram::Add(int32_t value, int32_t kind) { instructions_.Append(ProgramItem{value, kind}); }

void ScriptProgram::AddIdentity(const char* begin, const char* end) {
  texts_.Add(begin, end);
  Add(static_cast<int32_t>(texts_.size() - 1), VAL_IDENTITY);
}

void ScriptProgram::AddString(const char* begin, const char* end) {
  texts_.Add(begin, end);
  Add(static_cast<int32_t>(texts_.size() - 1), VAL_STRING);
}

void ScriptProgram::AddInt(const char* begin, const char* end) {
  char digits[64] = {};
  size_t length = static_cast<size_t>(end - begin);
  memcpy(digits, begin, length < 63 ? length : 63);
  Add(atoi(digits), VAL_INT);
}

int32_t ScriptProgram::AddText(const char* begin, const char* end) {
  texts_.AddWhole(begin, end);
  return static_cast<int32_t>(texts_.size() - 1);
}

bool ScriptProgram::StartsSelect(size_t position) const {
  for (size_t start : selects_) {
    if (start == position) return true;
  }
  return false;
}

void ScriptProgram::Reserve(size_t text_length) {
  instructions_.Reserve(instructions_.size() + text_length / 2 + 16);
  texts_.Reserve(texts_.size() + text_length / 8 + 16);
}

void ScriptProgram::Clear() {
  instructions_.Clear();
  texts_.Clear();
  selects_.clear();
}

void ScriptProgram::TruncateTo(const Mark& mark) {
  instructions_.Truncate(mark.instructions);
  texts_.Truncate(mark.texts);
  while (!selects_.empty() && selects_.back() >= mark.instructions) selects_.pop_back();
}

// The loop, with C the first item of the condition's code and N the number
// of items after it is built:
//   C FIRST_ENTITY, C+1 HAS_ENTITY, C+2 N (N-C-3), C+3 JUMP_IF_FALSE,
//   condition..., action, NEXT_ENTITY, B: N (C-B), B+1 JUMP
// A jump moves by its operand counted from the jump instruction itself, so
// JUMP_IF_FALSE leads past the loop and JUMP back to HAS_ENTITY.
void ScriptProgram::BuildLoop(size_t condition, int32_t action) {
  const ProgramItem head[4] = {
      {OP_FIRST_ENTITY, VAL_INS}, {OP_HAS_ENTITY, VAL_INS}, {0, VAL_INT}, {OP_JUMP_IF_FALSE, VAL_INS}};
  instructions_.Insert(condition, head, head + 4);
  AddIns(action);
  AddIns(OP_NEXT_ENTITY);
  Add(0, VAL_INT);
  size_t back = instructions_.size() - 1;
  AddIns(OP_JUMP);
  int64_t after = static_cast<int64_t>(instructions_.size());
  instructions_.SetValue(condition + 2, static_cast<int32_t>(after - static_cast<int64_t>(condition) - 3));
  instructions_.SetValue(back, static_cast<int32_t>(static_cast<int64_t>(condition) - static_cast<int64_t>(back)));
}

void ScriptProgram::BuildUpdateWhere() {
  size_t condition = instructions_.size();
  for (size_t i = instructions_.size(); i-- > 0;) {
    const ProgramItem item = instructions_[i];
    if (item.kind != VAL_FLAG) continue;
    if (item.value == FLAG_BEG_UPDATE_ENTITY) break;
    if (item.value == FLAG_BEG_CONDITION) condition = i;
  }
  if (condition < instructions_.size()) BuildLoop(condition, OP_UPDATE_ET_CUR);
}

void ScriptProgram::BuildDeleteWhere() {
  for (size_t i = instructions_.size(); i-- > 0;) {
    const ProgramItem item = instructions_[i];
    if (item.kind == VAL_FLAG && item.value == FLAG_BEG_DEL_ENTITY) {
      BuildLoop(i + 1, OP_DEL_ET_WHERE);
      return;
    }
  }
}

}  // namespace zora
