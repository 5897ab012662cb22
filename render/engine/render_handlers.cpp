// The opcode handlers of a render run and the style application.

#include <algorithm>
#include <cstring>
#include <string>

#include "base/text/fixed_field.h"
#include "render/engine/render_script_engine.h"

namespace {

// `text` up to its first NUL, at most kMaxActionBytes bytes (what "%s"
// through snprintf into a 128-byte field gives).
std::string CutAction(const std::string& text) {
  size_t length = 0;
  while (length < kMaxActionBytes && length < text.size() && text[length] != '\0') ++length;
  return text.substr(0, length);
}

// Table and style names count by their first 31 bytes. Every lookup and registration here cuts the
// name this way, so the keys of tables_ must be cut alike or a longer name is not found.
std::string Cut31(const std::string& name) { return name.substr(0, 31); }

// Row first, then column: (1, 9) comes before (2, 0). The binary search in GeometryOf needs a
// table's geometry sorted in this order.
bool GeometryBefore(const CellGeometry& a, const CellGeometry& b) {
  return a.row != b.row ? a.row < b.row : a.col < b.col;
}

}  // namespace

// The handlers share one operand stack and one context. OpSetRow, OpSetCol and OpUpdateStyle read
// the top operand and leave it in place, whereas OpEntryTable, OpRegisterStyle and OpApply take
// theirs off.
const CRenderScriptEngine::Handler CRenderScriptEngine::kHandlers[] = {
    &CRenderScriptEngine::OpPop,        &CRenderScriptEngine::OpEntryTable,  &CRenderScriptEngine::OpSetRow,
    &CRenderScriptEngine::OpSetCol,     &CRenderScriptEngine::OpUpdateStyle, &CRenderScriptEngine::OpRegisterStyle,
    &CRenderScriptEngine::OpPrint,      &CRenderScriptEngine::OpRender,      &CRenderScriptEngine::OpApply,
    &CRenderScriptEngine::OpLeaveTable,
};

// Hands out the stacked pointer itself, so the result stays usable after the pop. Null means an
// empty stack, and callers must check for it.
const RenderInstruction* CRenderScriptEngine::PopTop() {
  if (stack_.empty()) return nullptr;
  const RenderInstruction* top = stack_.back();
  stack_.pop_back();
  return top;
}

bool CRenderScriptEngine::OpPop() {
  if (!stack_.empty()) stack_.pop_back();
  return true;
}

// Returns an empty rectangle without a table or for a cell the table lacks; OpPrint then drops
// what would be printed there.
RenderRect CRenderScriptEngine::GeometryOf(const RenderTableDef* table, int32_t row, int32_t col) {
  if (table == nullptr) return RenderRect();
  const std::vector<CellGeometry>& cells = table->geometry;
  // A run mostly walks a table's cells in order: try the one after the last
  // found before searching.
  const size_t next = geometry_hint_ + 1;
  // After cell (0, 0) at index 0, a request for (0, 1) is answered from index 1 at once. Row and
  // column are compared as well, so an outdated hint costs a search but cannot give a wrong
  // rectangle.
  if (table == geometry_hint_table_ && next < cells.size() && cells[next].row == row && cells[next].col == col) {
    geometry_hint_ = next;
    return cells[next].rect;
  }
  CellGeometry key{row, col, {}};
  auto cell = std::lower_bound(cells.begin(), cells.end(), key, GeometryBefore);
  // lower_bound stops at the first cell not before the key, which may be a later cell, so a match
  // has to be confirmed.
  if (cell == cells.end() || cell->row != row || cell->col != col) return RenderRect();
  geometry_hint_table_ = table;
  geometry_hint_ = static_cast<size_t>(cell - cells.begin());
  return cell->rect;
}

bool CRenderScriptEngine::OpEntryTable() {
  const RenderInstruction* name = PopTop();
  if (name == nullptr) return false;
  // Saved before the lookup, so an unknown table also leaves an entry for OpLeaveTable to take
  // back.
  entered_.push_back({context_.current_table, context_.current_row, context_.current_col, context_.current_rect});
  auto found = tables_.find(Cut31(TextOf(*name)));
  if (found == tables_.end()) {
    context_.current_table = nullptr;
    context_.current_rect = RenderRect();
    return false;
  }
  context_.current_table = &found->second;
  // Until a column is set, prints go to the rectangle of the whole table.
  context_.current_rect = found->second.rect;
  return true;
}

bool CRenderScriptEngine::OpLeaveTable() {
  if (entered_.empty()) return true;
  EnteredTable outer = entered_.back();
  entered_.pop_back();
  // Only a nested table hands its enclosing table and cell back; after a
  // top-level table the state stays as its last cell left it.
  if (entered_.empty()) return true;
  // If table b was entered from cell (2, 1) of table a, the popped entry holds a, row 2, column 1
  // and that cell's rectangle, and all four return together.
  context_.current_table = outer.table;
  context_.current_row = outer.row;
  context_.current_col = outer.col;
  context_.current_rect = outer.rect;
  return true;
}

// Leaves the current rectangle as it is: OpSetCol looks it up, so the row has to be set before the
// column.
bool CRenderScriptEngine::OpSetRow() {
  if (!stack_.empty() && stack_.back()->kind == ins_Oper_Int) context_.current_row = stack_.back()->value;
  return true;
}

bool CRenderScriptEngine::OpSetCol() {
  if (!stack_.empty() && stack_.back()->kind == ins_Oper_Int) context_.current_col = stack_.back()->value;
  context_.current_rect = GeometryOf(context_.current_table, context_.current_row, context_.current_col);
  return true;
}

bool CRenderScriptEngine::OpUpdateStyle() {
  if (stack_.empty()) return false;
  return ApplyStyle(stack_.back()->kind, *stack_.back());
}

bool CRenderScriptEngine::OpRegisterStyle() {
  const RenderInstruction* name = PopTop();
  // The name lies on top of the style, so the style must be pushed first.
  const RenderInstruction* style = name != nullptr ? PopTop() : nullptr;
  if (style == nullptr) return false;
  // A range test, which holds only while the style kinds are consecutive in their enumeration.
  if (style->kind < ins_Oper_StyleFont || style->kind > ins_Oper_StyleElement) return false;
  RegisteredStyle& entry = styles_[Cut31(TextOf(*name))];
  entry.kind = style->kind;
  entry.payload = *style;
  // Changes the stored copy alone. A table style of 3 takes effect through the call below, while a
  // later OpApply of this name sets 0.
  if (style->kind == ins_Oper_StyleTable) entry.payload.table.style = 0;
  return ApplyStyle(style->kind, *style);
}

bool CRenderScriptEngine::OpRender() { return false; }

bool CRenderScriptEngine::OpApply() {
  const RenderInstruction* name = PopTop();
  if (name == nullptr) return true;
  auto found = styles_.find(Cut31(TextOf(*name)));
  // An unknown name changes nothing and is not a failure.
  if (found != styles_.end()) ApplyStyle(found->second.kind, found->second.payload);
  return true;
}

bool CRenderScriptEngine::OpPrint() {
  // Searches down from the top for the nearest begin marker; above it lie the kind, the data and
  // then pairs of flag and action. Operands below the marker belong to others and survive the
  // print.
  size_t marker = stack_.size();
  while (marker > 0) {
    const RenderInstruction& entry = *stack_[--marker];
    if (entry.kind == ins_Oper_Int && entry.value == PRINT_FLAG_BEG) break;
  }
  // The search also ends at 0 when no marker exists, so the entry is tested again; the empty check
  // comes first because stack_[0] would not exist.
  if (stack_.empty() || stack_[marker]->kind != ins_Oper_Int || stack_[marker]->value != PRINT_FLAG_BEG) return true;
  // The arguments point into the instruction list, which outlives the run.
  const RenderInstruction* const* args = stack_.data() + marker + 1;
  const size_t count = stack_.size() - marker - 1;
  // A dropped print still clears its operands and marker, but adds no element and uses up no
  // number.
  if (context_.current_rect.IsEmpty() || count == 0 || args[0]->kind != ins_Oper_Int) {
    stack_.resize(marker);
    return true;
  }
  PrintedElement& element = printed_.emplace_back();
  // With five arguments, i = 2 takes the pair at 2 and 3, and the single argument at 4 is ignored.
  for (size_t i = 2; i + 1 < count; i += 2) {
    if (args[i]->kind != ins_Oper_Int) continue;
    const int32_t flag = args[i]->value;
    const char** action = flag == PRINT_FLAG_CLICK     ? &element.onclick
                          : flag == PRINT_FLAG_D_CLICK ? &element.ondclick
                          : flag == PRINT_FLAG_R_CLICK ? &element.onrclick
                                                       : nullptr;
    if (action != nullptr) *action = ActionText(*args[i + 1]);
  }
  const int32_t kind = args[0]->value;
  const RenderInstruction* data = count > 1 ? args[1] : nullptr;
  // Kind and data are read out before this, since args points into the stack's storage.
  stack_.resize(marker);
  DrawPrint(kind, data);
  element.number = element_number_++;
  // Must follow DrawPrint: before it, the last drawn bounds are those of an earlier element.
  element.bounds = context_.last_drawn_bounds;
  element.element_style = context_.element_style;
  return true;
}

// Makes an operand's text once and reuses it in later prints. The operand must be an element of
// the instruction list itself, not a copy, because its address gives the slot index.
const char* CRenderScriptEngine::ActionText(const RenderInstruction& operand) {
  const size_t at = static_cast<size_t>(&operand - instructions_.entries().data());
  if (action_slots_.size() <= at) action_slots_.resize(instructions_.entries().size(), -1);
  int32_t& slot = action_slots_[at];
  if (slot < 0) {
    slot = static_cast<int32_t>(action_texts_.size());
    action_texts_.push_back(CutAction(TextOf(operand)));
  }
  // Printed elements keep this pointer, so action_texts_ must not move or drop its strings while
  // they are in use.
  return action_texts_[static_cast<size_t>(slot)].c_str();
}

void CRenderScriptEngine::DrawPrint(int32_t kind, const RenderInstruction* data) {
  // A rectangle takes no text: its operand is never turned into one.
  auto text = [&] { return data != nullptr ? TextOf(*data) : std::string(); };
  // An unknown kind draws nothing, yet OpPrint has already added its element.
  switch (kind) {
    case PRINT_TEXT: owner_->DrawRenderText(context_, text()); break;
    case PRINT_IMAGE: owner_->DrawRenderImage(context_, text()); break;
    case PRINT_RECT: owner_->DrawRenderRectangle(context_); break;
    case PRINT_LINE: owner_->DrawRenderLine(context_, text()); break;
    default: break;
  }
}

// Changes just the settings the operand gives: -1, or an empty font name, keeps the current one. A
// font with size 12 and style -1 changes the size and leaves the text style.
bool CRenderScriptEngine::ApplyStyle(int32_t kind, const RenderInstruction& operand) {
  RenderContext& c = context_;
  switch (kind) {
    case ins_Oper_StyleFont: {
      const Oper_StyleFont& font = instructions_.Font(operand);
      if (font.font[0] != '\0') base::CopyToField(c.font, font.font);
      if (font.size != -1) c.font_size = font.size;
      if (font.style != -1) c.text_style = font.style;
      return true;
    }
    case ins_Oper_StyleColor: {
      const Oper_StyleColor& color = instructions_.Color(operand);
      // The count is capped so that a larger total cannot read past the binds. Where two binds
      // have the same type, the later one wins.
      for (int i = 0; i < std::min(color.total, kMaxColorBinds); ++i) {
        const ColorBind& bind = color.color_bind[i];
        if (bind.type == ColorBind::TEXT) c.text_color = bind.color, c.text_alpha = bind.alpha;
        if (bind.type == ColorBind::PEN) c.pen_color = bind.color, c.pen_alpha = bind.alpha;
        if (bind.type == ColorBind::RECTANGLE) c.fill_color = bind.color, c.fill_alpha = bind.alpha;
        if (bind.type == ColorBind::RECT_BORDER) c.border_color = bind.color, c.border_alpha = bind.alpha;
      }
      return true;
    }
    case ins_Oper_StylePen:
      if (operand.pen.width != -1) c.pen_width = operand.pen.width;
      if (operand.pen.style != -1) c.pen_style = operand.pen.style;
      return true;
    case ins_Oper_StyleImage:
      if (operand.image.style != -1) c.image_style = operand.image.style;
      return true;
    case ins_Oper_StyleRect:
      if (operand.rect.style != -1) c.rect_style = operand.rect.style;
      if (operand.rect.boder_width != -1) c.border_width = operand.rect.boder_width;
      return true;
    case ins_Oper_StyleTable:
      if (operand.table.style != -1) c.table_style = operand.table.style;
      return true;
    case ins_Oper_StyleElement:
      if (operand.element.style != -1) c.element_style = operand.element.style;
      return true;
    // OpUpdateStyle passes on the top operand's kind unchecked, so an operand that is no style
    // ends here as a failure.
    default: return false;
  }
}
