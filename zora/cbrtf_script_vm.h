#pragma once
// The table script engine: compiles a script into an instruction list and
// runs it as a stack machine whose instructions create, copy and delete
// table files, change field lists and change records through text tables.
//
// Each Run starts from an empty program, stack, assignment list and field
// definition list; the tables opened by earlier runs stay open (cached by
// path) until the engine is destroyed. A run stops with false at the first
// instruction that fails: a table operation that fails, a table that cannot
// be opened, a missing or wrongly typed operand, an unknown field in a
// condition, delete all and select (which the tables do not offer).
// Statements before it stay done. Not thread-safe.

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/lr/lr_infos.h"
#include "zora/cbrtf_table_base.h"
#include "zora/script_program.h"

class CHalcorRoot;

// A field definition collected for the next create, append or insert.
struct ZORAFieldDef {
  int32_t type;
  char name[128];
  int32_t size;  // 0 for a fixed type
};

class CBRTFScriptVM {
 public:
  // Loads the grammar's tables and prints "generate engine meta data from
  // buffer, ok\n" (or "failed"). `root` is handed to every table.
  explicit CBRTFScriptVM(CHalcorRoot* root);
  // Closes and frees every cached table.
  ~CBRTFScriptVM();
  CBRTFScriptVM(const CBRTFScriptVM&) = delete;
  CBRTFScriptVM& operator=(const CBRTFScriptVM&) = delete;

  // Compiles and runs `length` bytes of `text` (copied; paths in it are
  // used as given). A script that does not compile prints "syntax error\n"
  // and runs nothing. True when every statement ran.
  bool Run(const char* text, int length);
  // The open table of that path, opened writable on first use; null when it
  // cannot be opened (nothing is cached then).
  CBRTFTableBase* GetTable(const char* name);

  // An instruction handler that does nothing and answers false (in a run it
  // would stop the run); no opcode names it, so no script reaches it.
  bool OpNothing();

 private:
  using Handler = bool (CBRTFScriptVM::*)();
  static const Handler kHandlers[40];

  void Reset();
  bool Step();
  void Push(int32_t kind, int32_t value);
  bool Pop(int32_t kind, ZORAScriptItem* item);
  bool PopAny(ZORAScriptItem* item);
  bool PopTable(CBRTFTableBase** table);
  bool PeekTable(CBRTFTableBase** table);
  std::string TextOf(const ZORAScriptItem& item, size_t limit) const;
  int32_t PushString(const std::string& text);
  // The current record's value of field `name` as text; false when the
  // field is unknown or the value cannot be read.
  bool FieldText(const std::string& name, std::string* text);
  // A condition operand that may name a field: its text.
  bool OperandText(const ZORAScriptItem& item, std::string* text);
  bool Truth(const ZORAScriptItem& item) const;
  bool Compare(int opcode, const ZORAScriptItem& l, const ZORAScriptItem& r) const;
  bool ApplyFieldDefs(CBRTFTableBase* table, const char* before);

  bool OpJump();
  bool OpJumpIfFalse();
  bool OpDirectToTable();
  bool OpCreateTable();
  bool OpDestroyTable();
  bool OpBackupTable();
  bool OpAppendField();
  bool OpInsertField();
  bool OpDeleteField();
  bool OpSetFieldName();
  bool OpDefFixedField();
  bool OpDefDynamicField();
  bool OpFirstEntity();
  bool OpNextEntity();
  bool OpHasEntity();
  bool OpAssignField();
  bool OpGetFieldValue();
  bool OpAddEntity();
  bool OpUpdateAt();
  bool OpUpdateAll();
  bool OpUpdateCurrent();
  bool OpDeleteAt();
  bool OpDeleteAll();
  bool OpDeleteWhere();
  bool OpCleanBuffer();
  bool OpSaveQueryResult();
  bool OpLogic();
  bool OpCompare();
  bool OpNot();
  bool OpStringTest();
  bool OpLength();

  zora::ScriptProgram program_;
  size_t pc_ = 0;
  std::deque<ZORAScriptItem> stack_;
  CLRInfos infos_;
  const LRTableImage* tables_ = nullptr;
  std::string script_;
  std::deque<std::string> made_texts_;  // texts pushed while running
  std::vector<std::string> ass_names_;
  std::vector<std::string> ass_values_;
  CBRTFTableBase* cur_table_ = nullptr;
  int32_t cur_entity_id_ = 0;
  std::vector<ZORAFieldDef> field_defs_;
  std::map<std::string, std::unique_ptr<CBRTFTableBase>> table_cache_;
  CHalcorRoot* root_;
};
