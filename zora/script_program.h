#pragma once
// A compiled table script: the instruction list and the text table, with
// the emitters the compile step calls. Text-table entries point into the
// script text, which must outlive the program's use.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "zora/zora_script_item.h"

namespace zora {

// One item of the instruction list: an opcode, marker or operand (a text
// index, an integer, a field type) and its kind, VAL_INS ... VAL_INT. Eight
// bytes: a large script compiles to millions of them.
struct ProgramItem {
  int32_t value;
  int32_t kind;
};

// One text of the script: [begin, end). A literal's slice keeps its quotes.
struct ScriptText {
  const char* begin;
  const char* end;
};

class ScriptProgram {
 public:
  // Appends {opcode, VAL_INS}.
  void AddIns(int32_t opcode) { Add(opcode, VAL_INS); }
  // Appends {marker, VAL_FLAG}.
  void AddFlag(int32_t marker) { Add(marker, VAL_FLAG); }
  // Appends {type, VAL_FIELD_TYPE}.
  void AddFieldType(int32_t type) { Add(type, VAL_FIELD_TYPE); }
  // Appends the text [begin, end) to the text table and its index as an
  // identifier item.
  void AddIdentity(const char* begin, const char* end);
  // The same for a literal (with its quotes), as a string item.
  void AddString(const char* begin, const char* end);
  // Appends the decimal value of the text's first 63 bytes as an integer.
  void AddInt(const char* begin, const char* end);
  // Turns the update-where statement compiled last into a loop over the
  // records of its table (see the .cpp).
  void BuildUpdateWhere();
  // The same for delete-where: the loop starts right after the statement's
  // FLAG_BEG_DEL_ENTITY marker and deletes the matching record.
  void BuildDeleteWhere();

  // Adds a text made while running (it must outlive the program's use)
  // and answers its index in the text table.
  int32_t AddText(const char* begin, const char* end);
  // Records that the item about to be appended starts a select statement.
  void MarkSelect() { selects_.push_back(instructions_.size()); }
  // Whether a select statement starts at `position`.
  bool StartsSelect(size_t position) const;

  // Makes room for the program of a script of `text_length` bytes (about
  // one item per two bytes and one text per eight at most, as dense
  // scripts make), so the lists do not grow by copying; the pages a script
  // does not fill are never touched.
  void Reserve(size_t text_length);

  // Empties the lists.
  void Clear();

  // The lists' lengths, to go back to with TruncateTo.
  struct Mark {
    size_t instructions;
    size_t texts;
  };
  Mark GetMark() const { return {instructions_.size(), texts_.size()}; }
  // Drops what was appended since `mark` was taken.
  void TruncateTo(const Mark& mark);

  const std::vector<ProgramItem>& instructions() const { return instructions_; }
  const std::vector<ScriptText>& texts() const { return texts_; }

 private:
  void Add(int32_t value, int32_t kind);
  // Wraps the items from `condition` on in the record loop, with `action`
  // as the instruction that handles a record.
  void BuildLoop(size_t condition, int32_t action);

  std::vector<ProgramItem> instructions_;
  std::vector<ScriptText> texts_;
  std::vector<size_t> selects_;
};

}  // namespace zora
