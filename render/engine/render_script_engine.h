#pragma once
// The render engine: compiles a render script, lays its tables out in the
// owner's rectangle and runs it as a small stack machine that draws every
// PRINT through the owner, records the printed elements and indexes them for
// the hit test.
//
// States: empty (after construction, Clear or a failed Compile) -> compiled
// and laid out (Compile; FitToWindow lays out again for a new size) -> drawn
// (Relayout that ran to its end: printed elements and hot index). A Relayout
// that stops early leaves an empty hot index. A new Compile replaces all.

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/lr/lr_parser.h"
#include "render/engine/printed_element.h"
#include "render/engine/render_context.h"
#include "render/engine/render_format.h"
#include "render/engine/render_hot_index.h"
#include "render/engine/render_owner.h"
#include "render/engine/render_table_def.h"
#include "render/script/render_instruction.h"
#include "render/script/render_script_lex.h"

class CRenderScriptEngine {
 public:
  // Builds the render grammar's tables when no engine has yet.
  CRenderScriptEngine();
  ~CRenderScriptEngine();
  CRenderScriptEngine(const CRenderScriptEngine&) = delete;
  CRenderScriptEngine& operator=(const CRenderScriptEngine&) = delete;

  // The owner whose rectangle, back buffer and drawings the engine uses; not
  // owned, it must outlive its use.
  void SetOwner(CRenderOwner* owner) { owner_ = owner; }
  // With `on`, Compile writes each script to standard output (off by
  // default: pages hold names and money totals).
  void SetDebug(bool on) { debug_ = on; }

  // Compiles `length` bytes of `text`, defines the tables and lays them out.
  // False without text, grammar tables or owner or with a negative length
  // (nothing changes) or when the text does not compile (the engine is then
  // empty).
  bool Compile(const char* text, int length);
  // Compiles the file at `path`; false, keeping the previous script, when it
  // cannot be read or is empty, or is 2 GiB or more (refused unread, with
  // "render script too large" on standard output).
  bool LoadFile(const std::string& path);
  // Compiles the file at `path` filled with `values` (render_format.h);
  // false, keeping the previous script, when the file cannot be read, is
  // empty or too large, or the values do not fit the format (a result of
  // 2 GiB or more among them).
  bool LoadFormatted(const std::string& path, const std::vector<RenderFormatValue>& values);
  // LoadFormatted with the format given as text.
  bool LoadFormattedText(const std::string& format, const std::vector<RenderFormatValue>& values);
  // Forgets the compiled script, the tables, the styles, the elements and
  // the context; the element number is kept.
  void Clear();

  // Takes the table definitions out of the instruction list into the table
  // map. Always true.
  bool DefineTables();
  // Lays every table out again in the owner's rectangle. Always true.
  bool FitToWindow();
  // Lays `table` out, its parents first, unless it is laid out already. A
  // table whose parent chain leads back to itself is placed in the window.
  void LayoutTable(RenderTableDef& table);
  // Runs the instructions into a fresh back buffer, the elements to be
  // indexed at the first hit test; false when the list is empty or the run stopped (a RENDER
  // statement, a table missing from the map).
  bool Relayout();
  // Applies a style operand of kind 2 to 8 to the context; false for any
  // other kind.
  bool ApplyStyle(int32_t kind, const RenderInstruction& operand);

  // Indexes the printed elements for HitTest. After a run that went to its
  // end, Relayout leaves this to the first hit test (or hot_index()): the
  // page shows sooner, and a page is redrawn more often than pointed at.
  void BuildHotIndex() {
    hot_index_.Build(printed_);
    hot_index_pending_ = false;
  }
  // The element under (x, y) after the last Relayout, or null.
  const PrintedElement* HitTest(int32_t x, int32_t y) const { return IndexedElements().HitTest(x, y); }

  RenderInstructionList& instructions() { return instructions_; }
  const std::map<std::string, RenderTableDef>& tables() const { return tables_; }
  const std::vector<PrintedElement>& printed_elements() const { return printed_; }
  const RenderHotIndex& hot_index() const { return IndexedElements(); }
  const RenderContext& context() const { return context_; }

 private:
  struct RegisteredStyle {
    int32_t kind = -1;
    RenderInstruction payload;
  };
  // The current table and cell saved when a table is entered.
  struct EnteredTable {
    const RenderTableDef* table;
    int32_t row, col;
    RenderRect rect;
  };
  using Handler = bool (CRenderScriptEngine::*)();

  bool LoadText(const std::string& text);
  // The table named as `table`'s parent, or null.
  RenderTableDef* ParentOf(const RenderTableDef& table);
  // The rectangle `table` is placed in: its parent cell (the parent laid
  // out), or the window for a table without a parent.
  RenderRect ParentRect(const RenderTableDef& table);
  // Places `table` and its rows and cells in `rect`.
  void PlaceTable(RenderTableDef& table, const RenderRect& rect);
  void ResetStyles();
  bool RunInstructions();
  std::string TextOf(const RenderInstruction& operand) const;
  // The action text of `operand` (of the instruction list) as elements keep it.
  const char* ActionText(const RenderInstruction& operand);
  // The rectangle of the cell (row, col) of `table`, empty when it has none.
  RenderRect GeometryOf(const RenderTableDef* table, int32_t row, int32_t col);
  // Pops the top operand; null when the stack is empty.
  const RenderInstruction* PopTop();

  bool OpPop();
  bool OpEntryTable();
  bool OpSetRow();
  bool OpSetCol();
  bool OpUpdateStyle();
  bool OpRegisterStyle();
  bool OpPrint();
  bool OpRender();
  bool OpApply();
  bool OpLeaveTable();
  // Draws one PRINT of `kind` through the owner; `data` is its text operand or null.
  void DrawPrint(int32_t kind, const RenderInstruction* data);

  static const Handler kHandlers[];

  CRenderOwner* owner_ = nullptr;
  RenderInstructionList instructions_;
  // Operands of the running list, pointing into instructions_.
  std::vector<const RenderInstruction*> stack_;
  std::map<std::string, RenderTableDef> tables_;
  std::map<std::string, RegisteredStyle> styles_;
  RenderContext context_;
  std::string script_;
  RenderLexResult lex_result_;
  std::unique_ptr<CLRParser> parser_;
  std::vector<PrintedElement> printed_;
  // The action texts of the compiled script, each cut once for every run:
  // action_slots_[i] numbers the text of instruction i in action_texts_ (-1
  // before its first use); a deque, so the elements' pointers stay valid.
  std::vector<int32_t> action_slots_;
  std::deque<std::string> action_texts_;
  int32_t element_number_ = 0;
  // The index of printed_, built when first asked for after a Relayout
  // (hot_index_pending_ until then).
  const RenderHotIndex& IndexedElements() const;
  mutable RenderHotIndex hot_index_;
  mutable bool hot_index_pending_ = false;
  std::vector<EnteredTable> entered_;
  // The last cell GeometryOf found in the run, and its table.
  const RenderTableDef* geometry_hint_table_ = nullptr;
  size_t geometry_hint_ = 0;
  bool debug_ = false;
};
