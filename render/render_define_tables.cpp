// The table pass: takes each table's structure out of the instruction list
// into the table map, innermost tables first.

#include <algorithm>
#include <cstdio>
#include <string>

#include "render/render_script_engine.h"

namespace {

// The kind is tested as well as the value, because an integer operand can hold the same number as
// an opcode.
bool IsOpcode(const RenderInstruction& entry, int32_t opcode) {
  return entry.kind == ins_Opcode && entry.value == opcode;
}

// The first opcode `opcode` at or after `from`, or `end`.
size_t FindOpcode(const std::vector<RenderInstruction>& list, size_t from, size_t end, int32_t opcode) {
  for (size_t i = from; i < end; ++i) {
    if (IsOpcode(list[i], opcode)) return i;
  }
  // Returning `end` lets DefineOneTable chain its searches: a missing section gives an empty
  // range, and the next search starts where nothing is left.
  return end;
}

// Cuts to 31 bytes, the same length Cut31 gives a name before a lookup in a run.
void CopyName(char (&to)[32], const std::string& name) { std::snprintf(to, sizeof(to), "%s", name.c_str()); }

bool CellBefore(const Oper_Cell& a, const Oper_Cell& b) { return a.row != b.row ? a.row < b.row : a.col < b.col; }

}  // namespace

bool CRenderScriptEngine::DefineTables() {
  std::vector<RenderInstruction>& list = instructions_.entries();
  for (;;) {
    // The first end flag in the list closes a table with no unfinished table inside it. The search
    // restarts at 0 because DefineOneTable erases entries, and it ends because each pass rewrites
    // one end flag.
    size_t table_end = FindOpcode(list, 0, list.size(), OP_FLAG_TABLE_END);
    if (table_end == list.size()) return true;
    DefineOneTable(table_end);
  }
}

// Walks back from the table's begin flag until one begin flag is left unmatched; that one opens
// the enclosing table, and the string after it is the parent's name.
void CRenderScriptEngine::FindParent(size_t table_begin, RenderTableDef* table) const {
  const std::vector<RenderInstruction>& list = instructions_.entries();
  bool cell_found = false;
  int depth = 0;
  for (size_t i = table_begin; i-- > 0;) {
    const RenderInstruction& entry = list[i];
    // Finished tables have lost their cell records, so the nearest record still standing before
    // the table is taken as the cell that holds it.
    if (entry.kind == ins_Oper_Cell && !cell_found) {
      cell_found = true;
      table->parent_row = entry.cell.row;
      table->parent_col = entry.cell.col;
    }
    if (IsOpcode(entry, OP_FLAG_TABLE_BEG)) ++depth;
    if (IsOpcode(entry, OP_FLAG_TABLE_END)) --depth;
    if (depth == 1) {
      if (i + 1 < list.size() && list[i + 1].kind == ins_Oper_String) CopyName(table->parent_name, TextOf(list[i + 1]));
      return;
    }
  }
  table->parent_name[0] = '\0';
  table->parent_row = 0;
  table->parent_col = 0;
}

void CRenderScriptEngine::DefineOneTable(size_t table_end) {
  std::vector<RenderInstruction>& list = instructions_.entries();
  size_t table_begin = table_end;
  while (table_begin > 0 && !IsOpcode(list[table_begin], OP_FLAG_TABLE_BEG)) --table_begin;
  // The table end stays as the run's signal that the table is left.
  list[table_end].value = OP_LEAVE_TABLE;
  // The end flag is already rewritten here, so DefineTables does not find it again and its loop
  // still ends.
  if (!IsOpcode(list[table_begin], OP_FLAG_TABLE_BEG)) return;  // not emitted by the compiler

  RenderTableDef table;
  FindParent(table_begin, &table);
  if (table_begin + 1 < table_end) CopyName(table.name, TextOf(list[table_begin + 1]));
  // The compiler writes begin flag, name, OP_ENTRY_TABLE and style record, so the style is at
  // offset 3. Name and OP_ENTRY_TABLE stay, since the run enters the table through them.
  if (table_begin + 3 < table_end && list[table_begin + 3].kind == ins_Oper_StyleTable) {
    table.style = list[table_begin + 3].table.style;
  }
  // Entries are only marked until the end of the method, so the positions found here stay valid.
  list[table_begin].removed = true;

  size_t rows_begin = FindOpcode(list, table_begin, table_end, OP_FLAG_ROW_BEG);
  size_t rows_end = FindOpcode(list, rows_begin, table_end, OP_FLAG_ROW_END);
  for (size_t i = rows_begin; i < rows_end; ++i) {
    if (list[i].kind == ins_Oper_Row) table.rows.push_back(list[i].row);
    list[i].removed = true;
  }
  if (rows_end < table_end) list[rows_end].removed = true;

  size_t cells_begin = FindOpcode(list, rows_end, table_end, OP_FLAG_CELLS_BEG);
  size_t cells_end = FindOpcode(list, cells_begin, table_end, OP_FLAG_CELLS_END);
  if (cells_begin < table_end) list[cells_begin].removed = true;
  // Only the cell records go. The row and column settings, prints and nested tables between them
  // stay for the run.
  for (size_t i = cells_begin; i < cells_end; ++i) {
    if (list[i].kind != ins_Oper_Cell) continue;
    table.cells.push_back(list[i].cell);
    list[i].removed = true;
  }
  if (cells_end < table_end) list[cells_end].removed = true;
  // A stable sort keeps cells with the same row and column in script order.
  std::stable_sort(table.cells.begin(), table.cells.end(), CellBefore);

  // The first definition of a name is kept. A later one prints the message, and its entries leave
  // the list all the same.
  auto [place, inserted] = tables_.try_emplace(table.name, std::move(table));
  if (!inserted) std::printf("table redefine: %s\n", place->first.c_str());
  // With this begin flag gone, the backward search from the enclosing table's end reaches that
  // table's own begin flag.
  std::erase_if(list, [](const RenderInstruction& entry) { return entry.removed; });
}
