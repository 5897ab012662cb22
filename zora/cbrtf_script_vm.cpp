// The table script engine: compile, run loop and the table instructions.

#include "zora/cbrtf_script_vm.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "base/text/fixed_field.h"
#include "platform/disk_calls.h"
#include "zora/zora_grammar.h"
#include "zora/zora_script_compile.h"
#include "zora/zora_script_lexer.h"

namespace {

// Copies `from` to a new file `to`; fails when `to` exists. A failed copy
// removes what it made.
bool CopyToNewFile(const std::string& from, const std::string& to) {
  int in = platform::OpenPath(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return false;
  // O_EXCL makes the open fail when `to` exists. `out` is then negative, which also skips the
  // unlink below, so the file already there is kept.
  int out = platform::OpenPath(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  bool ok = out >= 0;
  char buffer[65536];
  while (ok) {
    ssize_t got = read(in, buffer, sizeof(buffer));
    // 0 is the end of the file and a success; a negative count is a read error.
    if (got <= 0) {
      ok = got == 0;
      break;
    }
    ok = write(out, buffer, got) == got;
  }
  ok = ok && fsync(out) == 0;
  if (out >= 0 && close(out) != 0) ok = false;
  close(in);
  if (!ok && out >= 0) platform::UnlinkPath(to.c_str());
  return ok;
}

}  // namespace

// Indexed by the opcode of a VAL_INS item, so the order must follow the opcode numbers and the
// length must match the bound of 40 in Step. A handler listed more than once serves several
// opcodes. One that answers false ends the run.
const CBRTFScriptVM::Handler CBRTFScriptVM::kHandlers[40] = {
    &CBRTFScriptVM::OpJump,          &CBRTFScriptVM::OpJumpIfFalse,
    &CBRTFScriptVM::OpDirectToTable, &CBRTFScriptVM::OpCreateTable,
    &CBRTFScriptVM::OpDestroyTable,  &CBRTFScriptVM::OpBackupTable,
    &CBRTFScriptVM::OpAppendField,   &CBRTFScriptVM::OpInsertField,
    &CBRTFScriptVM::OpDeleteField,   &CBRTFScriptVM::OpSetFieldName,
    &CBRTFScriptVM::OpDefFixedField, &CBRTFScriptVM::OpDefDynamicField,
    &CBRTFScriptVM::OpFirstEntity,   &CBRTFScriptVM::OpNextEntity,
    &CBRTFScriptVM::OpHasEntity,     &CBRTFScriptVM::OpAssignField,
    &CBRTFScriptVM::OpGetFieldValue, &CBRTFScriptVM::OpAddEntity,
    &CBRTFScriptVM::OpUpdateAt,      &CBRTFScriptVM::OpUpdateAll,
    &CBRTFScriptVM::OpUpdateCurrent, &CBRTFScriptVM::OpDeleteAt,
    &CBRTFScriptVM::OpDeleteAll,     &CBRTFScriptVM::OpDeleteWhere,
    &CBRTFScriptVM::OpCleanBuffer,   &CBRTFScriptVM::OpSaveQueryResult,
    &CBRTFScriptVM::OpLogic,         &CBRTFScriptVM::OpLogic,
    &CBRTFScriptVM::OpCompare,       &CBRTFScriptVM::OpCompare,
    &CBRTFScriptVM::OpCompare,       &CBRTFScriptVM::OpCompare,
    &CBRTFScriptVM::OpCompare,       &CBRTFScriptVM::OpCompare,
    &CBRTFScriptVM::OpNot,           &CBRTFScriptVM::OpStringTest,
    &CBRTFScriptVM::OpStringTest,    &CBRTFScriptVM::OpStringTest,
    &CBRTFScriptVM::OpStringTest,    &CBRTFScriptVM::OpLength,
};

bool CBRTFScriptVM::OpNothing() { return false; }

CBRTFScriptVM::CBRTFScriptVM(CHalcorRoot* root) : root_(root) {
  // A failed load leaves tables_ null, and Run then answers false for any script.
  tables_ = infos_.LoadFromImage(ZORAGrammarTextImage, ZORAGrammarTextImageSize);
  printf("generate engine meta data from buffer, %s\n", tables_ != nullptr ? "ok" : "failed");
}

CBRTFScriptVM::~CBRTFScriptVM() {
  for (auto& entry : table_cache_) entry.second->Close();
}

// Clears what one script leaves behind but not table_cache_, so the next script finds its tables
// already open.
void CBRTFScriptVM::Reset() {
  program_.Clear();
  pc_ = 0;
  stack_.clear();
  made_texts_.clear();
  ass_names_.clear();
  ass_values_.clear();
  field_defs_.clear();
  cur_table_ = nullptr;
  cur_entity_id_ = 0;
}

// Compiles the script, then steps until pc_ reaches the end. A failing step stops the run, and
// what earlier instructions did to the tables is not undone. The stack and pending lists of a
// failed run stay until the next call resets them.
bool CBRTFScriptVM::Run(const char* text, int length) {
  if (tables_ == nullptr || text == nullptr || length < 0) return false;
  Reset();
  // The parser reads this copy, so nothing in the program can point into the caller's buffer.
  script_.assign(text, length);
  if (!ParseZORAScript(tables_, ZORAScriptLexer, script_.data(), length, &program_, false)) {
    program_.Clear();
    printf("syntax error\n");
    return false;
  }
  while (pc_ < program_.instructions().size()) {
    if (!Step()) return false;
  }
  return true;
}

bool CBRTFScriptVM::Step() {
  // The tables offer no query: a select statement cannot be carried out.
  if (program_.StartsSelect(pc_)) return false;
  const zora::ProgramItem item = program_.instructions()[pc_];
  if (item.kind == VAL_FLAG) {
    ++pc_;
  } else if (item.kind != VAL_INS) {
    Push(item.kind, item.value);
    ++pc_;
  } else {
    if (item.value < 0 || item.value >= 40 || !(this->*kHandlers[item.value])()) return false;
    // The two jump handlers set pc_ themselves.
    if (item.value != OP_JUMP && item.value != OP_JUMP_IF_FALSE) ++pc_;
  }
  return true;
}

// The cache owns the table; the pointer is good until OpDestroyTable removes it or the engine is
// destroyed. A failed open is not cached, so a later call tries again.
CBRTFTableBase* CBRTFScriptVM::GetTable(const char* name) {
  if (name == nullptr) return nullptr;
  auto it = table_cache_.find(name);
  if (it != table_cache_.end()) return it->second.get();
  auto table = std::make_unique<CBRTFTableBase>(root_);
  if (!table->Open(name, ZORA_OPEN_WRITE)) return nullptr;
  CBRTFTableBase* opened = table.get();
  table_cache_.emplace(name, std::move(table));
  return opened;
}

void CBRTFScriptVM::Push(int32_t kind, int32_t value) {
  ZORAScriptItem item{};
  item.value.i = value;
  item.kind = kind;
  stack_.push_back(item);
}

bool CBRTFScriptVM::PopAny(ZORAScriptItem* item) {
  if (stack_.empty()) return false;
  *item = stack_.back();
  stack_.pop_back();
  return true;
}

// On a wrong kind the stack is left as it was. Operands a handler popped before that are gone,
// which is harmless because its false answer ends the run.
bool CBRTFScriptVM::Pop(int32_t kind, ZORAScriptItem* item) {
  if (stack_.empty() || stack_.back().kind != kind) return false;
  return PopAny(item);
}

bool CBRTFScriptVM::PeekTable(CBRTFTableBase** table) {
  if (stack_.empty() || stack_.back().kind != VAL_TABLE || stack_.back().value.p == nullptr) return false;
  *table = static_cast<CBRTFTableBase*>(stack_.back().value.p);
  return true;
}

bool CBRTFScriptVM::PopTable(CBRTFTableBase** table) {
  if (!PeekTable(table)) return false;
  stack_.pop_back();
  return true;
}

// Gives the text of a string or identity item; other kinds and bad indexes give an empty string. A
// string loses its outer quotes, the text ends at the first NUL, and then at most `limit` bytes
// are kept: "abcdef" with a limit of 4 gives abcd.
std::string CBRTFScriptVM::TextOf(const ZORAScriptItem& item, size_t limit) const {
  if ((item.kind != VAL_STRING && item.kind != VAL_IDENTITY) || item.value.i < 0 ||
      static_cast<size_t>(item.value.i) >= program_.texts().size()) {
    return "";
  }
  const zora::ScriptText t = program_.texts()[item.value.i];
  const char* begin = t.begin;
  const char* end = t.end;
  if (item.kind == VAL_STRING && end - begin >= 2 && *begin == '"') {
    ++begin;
    --end;
  }
  std::string text(begin, end);
  text = text.substr(0, text.find('\0'));
  return text.substr(0, limit);
}

// Stored with quotes because TextOf takes one pair off, so a text that itself starts with a quote
// comes back whole. The program is handed a range in the stored copy, since the argument may be
// gone after the call.
int32_t CBRTFScriptVM::PushString(const std::string& text) {
  made_texts_.push_back("\"" + text + "\"");
  const std::string& stored = made_texts_.back();
  int32_t index = program_.AddText(stored.data(), stored.data() + stored.size());
  Push(VAL_STRING, index);
  return index;
}

// The offset counts from the jump itself: at index 10 an offset of 3 goes on at 13, and -4 goes
// back to 6. A target equal to the instruction count is allowed and ends the run.
bool CBRTFScriptVM::OpJump() {
  ZORAScriptItem n{};
  if (!Pop(VAL_INT, &n)) return false;
  // Added in 64 bits, so an extreme offset cannot overflow before the range check.
  int64_t target = static_cast<int64_t>(pc_) + n.value.i;
  if (target < 0 || target > static_cast<int64_t>(program_.instructions().size())) return false;
  pc_ = static_cast<size_t>(target);
  return true;
}

bool CBRTFScriptVM::OpJumpIfFalse() {
  ZORAScriptItem n{}, c{};
  if (!Pop(VAL_INT, &n) || !PopAny(&c)) return false;
  // Only the low byte decides: 256 is 0x100 and counts as false.
  if ((c.value.i & 0xFF) != 0) {
    ++pc_;
    return true;
  }
  // Put back for OpJump, which pops it again and does the range check.
  Push(VAL_INT, n.value.i);
  return OpJump();
}

bool CBRTFScriptVM::OpDirectToTable() {
  ZORAScriptItem s{};
  if (!Pop(VAL_STRING, &s)) return false;
  cur_table_ = GetTable(TextOf(s, 255).c_str());
  if (cur_table_ == nullptr) return false;
  ZORAScriptItem t{};
  t.value.p = cur_table_;
  t.kind = VAL_TABLE;
  stack_.push_back(t);
  return true;
}

// Adds the collected definitions in order, before the field `before` or, when that is null, by
// appending. After a failure the rest are not tried and nothing here removes those already added:
// if the second of three is refused, the first stays and the third is skipped. The list is emptied
// either way.
bool CBRTFScriptVM::ApplyFieldDefs(CBRTFTableBase* table, const char* before) {
  bool ok = true;
  for (const ZORAFieldDef& def : field_defs_) {
    if (before != nullptr) {
      ok = ok && (def.size == 0 ? table->InsertFixedField(before, def.type, def.name)
                                : table->InsertDynamicField(before, def.type, def.name, def.size));
    } else {
      ok = ok && (def.size == 0 ? table->AppendFixedField(def.type, def.name)
                                : table->AppendDynamicField(def.type, def.name, def.size));
    }
  }
  field_defs_.clear();
  return ok;
}

bool CBRTFScriptVM::OpCreateTable() {
  ZORAScriptItem s{};
  if (!Pop(VAL_STRING, &s)) return false;
  // A local table, not a cached one: it is closed before returning, and OpDirectToTable later
  // opens the file anew.
  CBRTFTableBase table(root_);
  if (!table.Open(TextOf(s, 255).c_str(), ZORA_OPEN_CREATE | ZORA_OPEN_WRITE)) {
    field_defs_.clear();
    return false;
  }
  bool ok = ApplyFieldDefs(&table, nullptr);
  table.Close();
  return ok;
}

bool CBRTFScriptVM::OpDestroyTable() {
  ZORAScriptItem s{};
  if (!Pop(VAL_STRING, &s)) return false;
  std::string path = TextOf(s, 255);
  // A cached table of that path is closed first: its mapping would keep
  // the removed file alive.
  auto it = table_cache_.find(path);
  if (it != table_cache_.end()) {
    if (cur_table_ == it->second.get()) cur_table_ = nullptr;
    // No item may keep pointing at the table once it is gone.
    std::erase_if(
        stack_, [&](const ZORAScriptItem& item) { return item.kind == VAL_TABLE && item.value.p == it->second.get(); });
    it->second->Close();
    // Frees the table, so it has to come after the steps above that still use its address.
    table_cache_.erase(it);
  }
  return platform::UnlinkPath(path.c_str()) == 0;
}

bool CBRTFScriptVM::OpBackupTable() {
  ZORAScriptItem d{}, s{};
  if (!Pop(VAL_STRING, &d) || !Pop(VAL_STRING, &s)) return false;
  return CopyToNewFile(TextOf(s, 255), TextOf(d, 255));
}

bool CBRTFScriptVM::OpAppendField() {
  CBRTFTableBase* table = nullptr;
  return PopTable(&table) && ApplyFieldDefs(table, nullptr);
}

bool CBRTFScriptVM::OpInsertField() {
  ZORAScriptItem b{};
  CBRTFTableBase* table = nullptr;
  if (!Pop(VAL_IDENTITY, &b) || !PopTable(&table)) return false;
  return ApplyFieldDefs(table, TextOf(b, 127).c_str());
}

bool CBRTFScriptVM::OpDeleteField() {
  ZORAScriptItem f{};
  CBRTFTableBase* table = nullptr;
  if (!Pop(VAL_IDENTITY, &f) || !PopTable(&table)) return false;
  return table->DeleteField(TextOf(f, 63).c_str());
}

bool CBRTFScriptVM::OpSetFieldName() {
  ZORAScriptItem s{}, f{};
  CBRTFTableBase* table = nullptr;
  if (!Pop(VAL_STRING, &s) || !Pop(VAL_IDENTITY, &f) || !PopTable(&table)) return false;
  return table->RenameField(TextOf(f, 63).c_str(), TextOf(s, 63).c_str());
}

bool CBRTFScriptVM::OpDefFixedField() {
  ZORAScriptItem f{}, y{};
  if (!Pop(VAL_IDENTITY, &f) || !Pop(VAL_FIELD_TYPE, &y)) return false;
  // Zeroed, so size stays 0, which ApplyFieldDefs takes as a fixed field.
  ZORAFieldDef def{};
  def.type = y.value.i;
  base::CopyToField(def.name, TextOf(f, 127));
  field_defs_.push_back(def);
  return true;
}

bool CBRTFScriptVM::OpDefDynamicField() {
  ZORAScriptItem f{}, n{}, y{};
  if (!Pop(VAL_IDENTITY, &f) || !Pop(VAL_INT, &n) || !Pop(VAL_FIELD_TYPE, &y)) return false;
  ZORAFieldDef def{};
  def.type = y.value.i;
  base::CopyToField(def.name, TextOf(f, 127));
  def.size = n.value.i;
  // A size of 0 would read as a fixed field: refuse it here.
  if (def.size <= 0) return false;
  field_defs_.push_back(def);
  return true;
}

bool CBRTFScriptVM::OpAssignField() {
  ZORAScriptItem s{}, f{};
  if (!Pop(VAL_STRING, &s) || !Pop(VAL_IDENTITY, &f)) return false;
  // The two lists run in parallel: name i belongs to value i, so they must grow and be cleared
  // together.
  ass_names_.push_back(TextOf(f, std::string::npos));
  ass_values_.push_back(TextOf(s, std::string::npos));
  return true;
}

bool CBRTFScriptVM::OpCleanBuffer() {
  ass_names_.clear();
  ass_values_.clear();
  return true;
}

// Ends the run with false, as a select statement does in Step.
bool CBRTFScriptVM::OpSaveQueryResult() { return false; }
