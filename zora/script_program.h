#pragma once
// A compiled table script: the instruction list and the text table, with
// the emitters the compile step calls. Text-table entries point into the
// script text, which must outlive the program's use.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "zora/program_items.h"
#include "zora/script_texts.h"
#include "zora/zora_script_item.h"

namespace zora {

class ScriptProgram {
 public:
  // The script whose texts the next AddIdentity and AddString calls take:
  // they are kept as offsets within it. A literal's text keeps its quotes.
  void BeginScript(const char* text, size_t length) { texts_.BeginSource(text, length); }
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

  const ProgramItems& instructions() const { return instructions_; }
  const ScriptTexts& texts() const { return texts_; }

 private:
  void Add(int32_t value, int32_t kind);
  // Wraps the items from `condition` on in the record loop, with `action`
  // as the instruction that handles a record.
  void BuildLoop(size_t condition, int32_t action);

  ProgramItems instructions_;
  ScriptTexts texts_;
  std::vector<size_t> selects_;
};

}  // namespace zora
