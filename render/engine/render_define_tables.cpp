// The table pass: takes each table's structure out of the instruction list
// into the table map, innermost tables first (in the order the tables end),
// in one walk over the list.

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <string>

#include "base/text/fixed_field.h"
#include "render/engine/render_script_engine.h"

namespace {

constexpr size_t kNone = static_cast<size_t>(-1);

bool IsOpcode(const RenderInstruction& entry, int32_t opcode) {
  return entry.kind == ins_Opcode && entry.value == opcode;
}

void CopyName(char (&to)[32], const std::string& name) { base::CopyToField(to, name); }

bool CellBefore(const Oper_Cell& a, const Oper_Cell& b) { return a.row != b.row ? a.row < b.row : a.col < b.col; }

// Where the walk is inside a table: its rows come between the row markers,
// its cells between the cell markers that follow them.
enum class Stage { kBeforeRows, kRows, kBetween, kCells, kAfterCells };

// A table the walk has entered and not yet left.
struct OpenTable {
  size_t begin;
  Stage stage = Stage::kBeforeRows;
  RenderTableDef def;
  std::vector<size_t> taken;  // entries taken out of the list when it is left
  size_t last_cell = kNone;   // the latest cell entry inside it still in the list
  size_t kept_cell = kNone;   // the latest of those it leaves in the list
};

class TablePass {
 public:
  using TextOf = std::function<std::string(const RenderInstruction&)>;
  TablePass(std::vector<RenderInstruction>& list, std::map<std::string, RenderTableDef>& tables, TextOf text_of)
      : list_(list), tables_(tables), text_of_(std::move(text_of)) {}

  void Run() {
    for (size_t i = 0; i < list_.size(); ++i) {
      RenderInstruction& entry = list_[i];
      if (IsOpcode(entry, OP_FLAG_TABLE_BEG)) {
        Enter(i);
      } else if (IsOpcode(entry, OP_FLAG_TABLE_END)) {
        // The table end stays as the run's signal that the table is left.
        entry.value = OP_LEAVE_TABLE;
        if (!open_.empty()) Leave(i);  // else not emitted by the compiler
      } else if (!open_.empty()) {
        Take(i, open_.back());
      }
    }
    std::erase_if(list_, [](const RenderInstruction& entry) { return entry.removed; });
  }

 private:
  // A table begins: its parent is the innermost open table, its parent cell
  // the latest cell entry before it.
  void Enter(size_t begin) {
    OpenTable table;
    table.begin = begin;
    if (!open_.empty()) {
      const OpenTable& parent = open_.back();
      if (parent.begin + 1 < list_.size() && list_[parent.begin + 1].kind == ins_Oper_String) {
        CopyName(table.def.parent_name, text_of_(list_[parent.begin + 1]));
      }
      if (parent.last_cell != kNone) {
        table.def.parent_row = list_[parent.last_cell].cell.row;
        table.def.parent_col = list_[parent.last_cell].cell.col;
      }
    }
    open_.push_back(std::move(table));
  }

  // Sorts entry `i` of the innermost open table into its structure.
  void Take(size_t i, OpenTable& table) {
    const RenderInstruction& entry = list_[i];
    switch (table.stage) {
      case Stage::kBeforeRows:
        if (IsOpcode(entry, OP_FLAG_ROW_BEG)) Advance(i, table, Stage::kRows);
        break;
      case Stage::kRows:
        if (IsOpcode(entry, OP_FLAG_ROW_END)) {
          Advance(i, table, Stage::kBetween);
          return;
        }
        if (entry.kind == ins_Oper_Row) table.def.rows.push_back(entry.row);
        if (entry.kind != ins_Oper_Cell) table.taken.push_back(i);
        break;
      case Stage::kBetween:
        if (IsOpcode(entry, OP_FLAG_CELLS_BEG)) Advance(i, table, Stage::kCells);
        break;
      case Stage::kCells:
        if (IsOpcode(entry, OP_FLAG_CELLS_END)) Advance(i, table, Stage::kAfterCells);
        break;
      case Stage::kAfterCells: break;
    }
    if (entry.kind == ins_Oper_Cell) NoteCell(i, table);
  }

  void Advance(size_t marker, OpenTable& table, Stage stage) {
    table.taken.push_back(marker);
    table.stage = stage;
  }

  // A cell entry inside `table`: one of its own cells between the cell
  // markers, taken out with its rows between the row markers, else kept.
  void NoteCell(size_t i, OpenTable& table) {
    table.last_cell = i;
    if (table.stage == Stage::kCells) table.def.cells.push_back(list_[i].cell);
    if (table.stage == Stage::kCells || table.stage == Stage::kRows) {
      table.taken.push_back(i);
    } else {
      table.kept_cell = i;
    }
  }

  void Leave(size_t end) {
    OpenTable table = std::move(open_.back());
    open_.pop_back();
    list_[table.begin].removed = true;
    for (size_t i : table.taken) list_[i].removed = true;
    if (table.begin + 1 < end) CopyName(table.def.name, text_of_(list_[table.begin + 1]));
    if (table.begin + 3 < end && list_[table.begin + 3].kind == ins_Oper_StyleTable) {
      table.def.style = list_[table.begin + 3].table.style;
    }
    std::stable_sort(table.def.cells.begin(), table.def.cells.end(), CellBefore);
    auto [place, inserted] = tables_.try_emplace(table.def.name, std::move(table.def));
    if (!inserted) std::printf("table redefine: %s\n", place->first.c_str());
    // A cell entry it left in the list now lies inside its parent.
    if (table.kept_cell != kNone && !open_.empty()) NoteCell(table.kept_cell, open_.back());
  }

  std::vector<RenderInstruction>& list_;
  std::map<std::string, RenderTableDef>& tables_;
  TextOf text_of_;
  std::vector<OpenTable> open_;
};

}  // namespace

bool CRenderScriptEngine::DefineTables() {
  TablePass(instructions_.entries(), tables_, [this](const RenderInstruction& entry) { return TextOf(entry); }).Run();
  return true;
}
